// The commands whose arguments are numbers.

#include "types/commands/arguments.h"
#include "types/commands/commandclasses.h"
#include "types/operations/builders.h"
#include "types/operations/numbers.h"
#include "types/operations/wholenumbers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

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

/// The element of a range at @p index, for a positive step.
double elementAt(double start, double index, double step)
{
    return start + index * step;
}

/// Whether the element at @p index of a range with a positive step is still in it. One that passes the end by
/// no more than a rounding error is counted: by one part in 10^12 of the end, or by what reading the decimals
/// and working the element out may have rounded off, which is all there is where the end is 0; never by half
/// a step.
bool isWithin(double start, double index, double step, double end)
{
    constexpr double relativeTolerance = 1e-12;
    constexpr double roundingsPerElement = 4;
    const double element = elementAt(start, index, step);
    const double relative = relativeTolerance * std::min(std::abs(element), std::abs(end));
    const double rounding = roundingsPerElement * std::numeric_limits<double>::epsilon()
                            * (std::abs(start) + std::abs(index * step));
    return element - end <= std::min(std::max(relative, rounding), step / 2);
}

/// For a positive step.
double rangeSize(double start, double end, double step)
{
    double size = std::max(std::floor((end - start) / step) + 1, 0.0);
    // The quotient may be one off either way by rounding; the last element and the next one decide.
    for (int tries = 0; tries < 2 && size > 0 && !isWithin(start, size - 1, step, end); ++tries)
        --size;
    for (int tries = 0; tries < 2 && isWithin(start, size, step, end); ++tries)
        ++size;
    return size;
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

    // Multiplying the step keeps the rounding errors from adding up. An element that passes the end only by
    // rounding is the end.
    auto list = std::make_unique<List>();
    for (int index = 0; index < size; ++index)
        list->appendBranch(new Cn(std::min(elementAt(start, index, step), end)));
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
