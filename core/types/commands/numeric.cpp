// The commands whose arguments are numbers.

#include "types/commands/arguments.h"
#include "types/commands/commandclasses.h"
#include "types/operations/builders.h"
#include "types/operations/numbers.h"
#include "types/operations/wholenumbers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using namespace Norvane;
using namespace Norvane::Commands;

namespace {

template <class Function>
Expression ofTwoNumbers(const QString& command, const Arguments& args, Function function)
{
    if (args.size() != 2)
        return failure(wrongCountError(command));
    if (!args.allNumbers())
        return failure(numberExpectedError(command));
    return Expression(function(args.number(0), args.number(1)));
}

Expression countPicks(const QString& command, const Arguments& args, double (*count)(double, double))
{
    return ofTwoNumbers(command, args, [count](const Cn& n, const Cn& k) {
        return WholeNumbers::toNumber(count(std::floor(n.value()), std::floor(k.value())));
    });
}

Cn signedPower(Cn base, const Cn& exponent)
{
    const bool negative = base.value() < 0;
    if (negative)
        Numbers::applyUnary(Operator::minus, base);
    Numbers::applyBinary(Operator::power, base, exponent);
    if (negative)
        Numbers::applyUnary(Operator::minus, base);
    return base;
}

Expression endlessRange()
{
    return failure(QCoreApplication::tr("The step of the range never reaches its end"));
}

/// For a positive step. An element that passes the end only by rounding errors is counted.
double rangeSize(double start, double end, double step)
{
    constexpr double relativeTolerance = 1e-12;
    const double tolerance = relativeTolerance * std::max(std::abs(start), std::abs(end));
    // Among large numbers the tolerance spans whole steps, which are no rounding errors.
    const double slack = std::min(tolerance / step, 0.5);
    return std::max(std::floor((end - start) / step + slack) + 1, 0.0);
}

Expression range(double start, double end, double step)
{
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step))
        return failure(QCoreApplication::tr("The limits and the step of a range must be finite"));
    if (step <= 0)
        return start > end ? success(std::make_unique<List>()) : endlessRange();

    const double size = rangeSize(start, end, step);
    if (!withinEntryLimit(size))
        return failure(entryLimitError());
    if (size > 1 && (start + step == start || end - step == end))
        return endlessRange();

    // Multiplying the step keeps the rounding errors from adding up.
    auto list = std::make_unique<List>();
    for (int index = 0; index < size; ++index)
        list->appendBranch(new Cn(start + index * step));
    return success(std::move(list));
}

} // namespace

Expression RealPower::operator()(const QList<Expression>& expressions)
{
    return ofTwoNumbers(id, Arguments(expressions), signedPower);
}

Expression CombinationCommand::operator()(const QList<Expression>& expressions)
{
    return countPicks(id, Arguments(expressions), WholeNumbers::combinations);
}

Expression PermutationCommand::operator()(const QList<Expression>& expressions)
{
    return countPicks(id, Arguments(expressions), WholeNumbers::permutations);
}

Expression RangeCommand::operator()(const QList<Expression>& expressions)
{
    const Arguments args(expressions);
    if (args.isEmpty() || args.size() > 3)
        return failure(wrongCountError(id));
    if (!args.allNumbers())
        return failure(numberExpectedError(id));
    if (args.size() == 1)
        return range(1, args.number(0).value(), 1);
    return range(args.number(0).value(), args.number(1).value(),
                 args.size() == 3 ? args.number(2).value() : 1);
}
