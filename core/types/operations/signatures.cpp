// The operands that the type checker admits for each operator. The one that takes plain numbers comes first.

#include "types/operations/operationtable.h"
#include "types/typeshapes.h"

namespace Norvane {

using namespace TypeShapes;

// A size below 0 is a variable: where the same number recurs within one signature, the sizes
// belong together. What is admitted here is narrower than what dispatch can calculate; a number
// plus a vector has a routine, for example, but no signature.
QList<ExpressionType> OperationTable::binarySignatures(Operator::OperatorType op)
{
    const ExpressionType num = number();
    const ExpressionType vector = vectorOf(num);
    const ExpressionType matrix = matrixOf(num);
    // Type variables, told apart by their number. A variable that occurs twice in a signature
    // stands for the same type in both places.
    const ExpressionType a(ExpressionType::Any, 1);
    const ExpressionType b(ExpressionType::Any, 2);

    switch (op) {
    case Operator::plus:
    case Operator::minus:
        return {signature({num, num, num}), signature({vector, vector, vector}),
                signature({matrix, matrix, matrix})};
    case Operator::times:
        // The size variables carry the rule for matrix products. The second matrix and the result
        // share -3, so multiplying by a matrix of 3 rows and 4 columns gives a result of 4
        // columns.
        return {signature({num, num, num}),
                signature({vector, num, vector}),
                signature({num, vector, vector}),
                signature({vector, vector, vector}),
                signature({num, matrix, matrix}),
                signature({matrix, matrixOf(num, -2, -3), matrixOf(num, -1, -3)}),
                signature({matrix, vectorOf(num, -2), vector}),
                signature({vector, matrixOf(num, 1, -2), matrix})};
    case Operator::divide:
        // A vector can be divided by a number, but there is no signature for a number divided by a
        // vector.
        return {signature({num, num, num}), signature({vector, num, vector}),
                signature({vector, vector, vector})};
    case Operator::quotient:
    case Operator::root:
    case Operator::gcd:
    case Operator::lcm:
    case Operator::rem:
    case Operator::factorof:
    case Operator::max:
    case Operator::min:
        return {signature({num, num, num})};
    case Operator::power:
        // The same variable for both sizes admits square matrices only, and the result keeps that
        // size.
        return {signature({num, num, num}), signature({matrixOf(num, -1, -1), num, matrixOf(num, -1, -1)})};
    case Operator::and_:
    case Operator::or_:
    case Operator::xor_:
    case Operator::implies:
        return {signature({boolean(), boolean(), boolean()})};
    case Operator::lt:
    case Operator::gt:
    case Operator::leq:
    case Operator::geq:
    case Operator::approx:
        return {signature({num, num, boolean()})};
    case Operator::eq:
    case Operator::neq:
        // Both operands share one variable, so they must be of a common type, whichever it is.
        return {signature({a, a, boolean()})};
    case Operator::scalarproduct:
        return {signature({vector, vector, vector})};
    case Operator::selector:
        // The index comes before the container, as select() expects it. Picking from a matrix
        // gives a row, hence a vector.
        return {signature({num, vectorOf(a), a}), signature({num, listOf(a), a}),
                signature({num, matrixOf(a, -2, -1), vectorOf(a)})};
    case Operator::union_:
        return {signature({listOf(a), listOf(a), listOf(a)})};
    case Operator::map:
        // The first operand is a function from a to b, and what it returns decides the element
        // type of the resulting list.
        return {signature({signature({a, b}), listOf(a), listOf(b)})};
    case Operator::filter:
        // The function has to give a boolean, and the list keeps its element type.
        return {signature({signature({a, boolean()}), listOf(a), listOf(a)})};
    default:
        return {};
    }
}

QList<ExpressionType> OperationTable::unarySignatures(Operator::OperatorType op)
{
    const ExpressionType num = number();
    const ExpressionType a(ExpressionType::Any, 1);

    // This relies on the order of the enumerators: whatever lies between abs and imaginary is
    // taken to map a number to a number, so an operator of another kind must not be inserted
    // there.
    if (op == Operator::factorial || (op >= Operator::abs && op <= Operator::imaginary))
        return {signature({num, num})};

    switch (op) {
    case Operator::minus:
    case Operator::sum:
    case Operator::product:
        // The element type is left open, so that a vector of vectors is admitted as well.
        return {signature({num, num}), signature({vectorOf(a), vectorOf(a)})};
    case Operator::not_:
    case Operator::forall:
    case Operator::exists:
        return {signature({boolean(), boolean()})};
    case Operator::card:
        return {signature({vectorOf(a), num}), signature({listOf(a), num})};
    case Operator::transpose:
        // Transposing swaps the two size variables. For a vector, the 1 is the single row that
        // vectorAlone builds.
        return {signature({matrixOf(num), matrixOf(num, -2, -1)}),
                signature({vectorOf(num), matrixOf(num, 1, -1)})};
    default:
        return {};
    }
}

} // namespace Norvane
