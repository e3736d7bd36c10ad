/*
 * Rebuilds a type and then each of its assumptions with new variable numbers, looked up in two
 * maps that last as long as the Renumbering, so that a variable found in several places, or in
 * several calls, stays one variable.
 */
#include "types/checker/renumbering.h"

#include "types/checker/effort.h"
#include "types/typeshapes.h"

namespace Norvane {

using namespace TypeShapes;

ExpressionType Renumbering::operator()(const ExpressionType& type)
{
    ExpressionType result = renumbered(type, 0);
    result.assumptions() = type.assumptions();
    if (!result.assumptions().isEmpty()) {
        for (ExpressionType& assumed : result.assumptions())
            assumed = renumbered(assumed, 0);
    }
    return result;
}

int Renumbering::star(int old)
{
    // A missing entry starts as 0, which the supply never hands out, as its stars begin at 1 and
    // its sizes at -1.
    int& star = m_stars[old];
    if (star == 0)
        star = m_supply.nextStar();
    return star;
}

int Renumbering::size(int old)
{
    if (old >= 0)
        return old;
    int& size = m_sizes[old];
    if (size == 0)
        size = m_supply.nextSize();
    return size;
}

ExpressionType Renumbering::renumbered(const ExpressionType& type, int depth)
{
    if (!m_effort.spend(Effort::stepsToBuild, depth))
        return ExpressionType();
    if (type.type() == ExpressionType::Any)
        return ExpressionType(ExpressionType::Any, star(type.anyValue()));
    if (!type.hasContained())
        return type;

    ExpressionType result(type.type(), hasSize(type) ? size(type.size()) : type.size());
    for (const ExpressionType& contained : type.parameters()) {
        // Nothing is contained in the result until the first parameter is added, so only that one
        // can stay.
        const bool stays = !result.hasContained() && takesAnyCount(type);
        result.addParameter(stays ? contained : renumbered(contained, depth + 1));
    }
    return result;
}

} // namespace Norvane
