#pragma once

/// How large things may get. Beyond these limits an operation reports an error, so that no input can
/// exhaust the call stack or the memory.
namespace Norvane::Limits {

/// Levels of an expression or a value, counted as nested MathML elements. A chain of one operator, such
/// as a+b+c, is one application and so one level.
constexpr int nesting = 2500;

/// Entries of a list, vector or matrix that a calculation makes.
constexpr int entries = 4'000'000;

/// Operations and calls that may wait for one another's result.
constexpr int recursion = 10'000;

/// Nodes of a formula that is written out symbolically: an expanded sum or call, or a derivative.
constexpr int expansion = 1'000'000;

} // namespace Norvane::Limits
