#include "simplification.h"

#include <norvane/analyzer.h>
#include <norvane/apply.h>

#include <algorithm>
#include <cmath>

namespace Norvane {

namespace {

constexpr double mostRepeats = 1e6;

std::optional<double> valueOf(const Object* limit)
{
    Analyzer analyzer;
    analyzer.setExpression(Expression(limit->copy()));
    const Expression value = analyzer.calculate();
    return analyzer.isCorrect() && value.isReal() ? std::optional(value.toReal().value()) : std::nullopt;
}

/// How often the body of @p apply runs, if @p apply itself runs @p repeats times.
double bodyRepeats(const Apply& apply, double repeats)
{
    if (!apply.lowerLimit() || !apply.upperLimit())
        return repeats;

    const std::optional<double> lower = valueOf(apply.lowerLimit());
    const std::optional<double> upper = valueOf(apply.upperLimit());
    // A limit without a value may be the variable of an enclosing range, and grow as large as that.
    const double terms = lower && upper ? std::max(1.0, *upper - *lower + 1) : repeats;
    return repeats * std::pow(terms, apply.boundVariables().size());
}

bool isQuick(const Object* node, double repeats)
{
    const auto allQuick = [&repeats](const auto& nodes) {
        return std::all_of(nodes.begin(), nodes.end(),
                           [&](const Object* part) { return isQuick(part, repeats); });
    };

    if (const Apply* apply = objectCast<Apply>(node)) {
        if (!allQuick(apply->bounds()))
            return false;
        repeats = bodyRepeats(*apply, repeats);
    }
    const Composite* composite = objectCast<Composite>(node);
    return repeats <= mostRepeats && (!composite || allQuick(*composite));
}

} // namespace

std::optional<Expression> simplified(const Expression& expression)
{
    Analyzer analyzer;
    analyzer.setExpression(expression);
    if (!analyzer.isCorrect())
        return std::nullopt;
    // What cannot be simplified, such as a division by zero, stays as it was typed.
    analyzer.simplify();
    return analyzer.expression();
}

bool simplifiesQuickly(const Expression& expression)
{
    return !expression.isCorrect() || isQuick(expression.tree(), 1);
}

} // namespace Norvane
