#pragma once

namespace Norvane {

/// What the simplifier may assume of a term. Each shape allows less than the one before.
enum class Shape {
    /// A number, as every unknown name is taken to be.
    Number,
    /// Depends on a parameter that may be given a matrix, so it keeps its order among its like in a product.
    Open,
    /// Involves a vector or a matrix, and must not collapse into a number.
    Compound
};

} // namespace Norvane
