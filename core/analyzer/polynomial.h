#pragma once

#include "analyzer/shape.h"
#include "tree/nodes/nodes.h"

#include <QMultiHash>

#include <functional>
#include <optional>
#include <vector>

namespace Norvane {

/// A term with its coefficient in a sum, or a base with its exponent in a product.
struct Monomial
{
    double multiplicity;
    ObjectPtr term;
    Shape shape = Shape::Number;
};

/// Normalises a sum, difference or product whose arguments are simplified: flattens it, merges like terms or
/// factors in order of first appearance, and folds the numbers into one, which ends a sum and starts a
/// product.
class Polynomial
{
public:
    using ShapeOf = std::function<Shape(const Object*)>;

    /// A product must not be of Shape::Compound.
    Polynomial(std::unique_ptr<Apply> apply, ShapeOf shapeOf);

    /// The normal form. It uses the polynomial up.
    ObjectPtr toObject();

private:
    void collectTerms(std::unique_ptr<Apply> sum, double sign);
    void collectTerm(ObjectPtr term, double sign);
    void collectFactor(ObjectPtr factor);
    bool staysGrouped(const Object* product) const;
    void addNumber(const Cn& number);
    bool addConstant(const Monomial& monomial);
    void add(Monomial monomial);
    bool canMerge(size_t index, const Monomial& monomial) const;

    ObjectPtr sumToObject();
    ObjectPtr productToObject();

    Operator::OperatorType m_operator;
    ShapeOf m_shapeOf;
    std::vector<Monomial> m_terms;
    QMultiHash<uint, size_t> m_termsByHash;
    /// The last factor that is not sure to be a number; no other such factor may move past it.
    size_t m_lastOpenFactor = 0;
    std::optional<Cn> m_number;
    /// The total of the vectors and matrices of numbers in a sum.
    ObjectPtr m_constant;
    bool m_isNegated = false;
};

} // namespace Norvane
