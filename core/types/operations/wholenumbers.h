#pragma once

#include <norvane/cn.h>

// Whole numbers held in doubles: exact up to 2^53, rounded beyond that, and infinite in the end. Operands
// have no fraction unless stated; a NaN gives NaN.

namespace Norvane::WholeNumbers {

/// A number of format Integer if @p value fits 32 bits, else of format Real.
Cn toNumber(double value);

/// The floor of a / b, for any operands.
double quotient(double a, double b);

/// Never negative; NaN for an infinite operand.
double gcd(double a, double b);
double lcm(double a, double b);

/// The ways to pick @p k of @p n things, in order and regardless of it, correctly rounded. 0 unless
/// 0 <= k <= n.
double permutations(double n, double k);
double combinations(double n, double k);

/// 1 for anything below 2.
double factorial(double n);

} // namespace Norvane::WholeNumbers
