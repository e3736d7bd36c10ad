// The types of calls. The callee's readings are narrowed by one argument after the other.

#include <norvane/expressiontypechecker.h>

#include "tree/nodes/nodes.h"
#include "types/checker/inference.h"
#include "types/checker/scopedbinding.h"
#include "types/typeshapes.h"

#include <norvane/norvaneutils.h>
#include <norvane/variables.h>

#include <QCoreApplication>

#include <algorithm>
#include <deque>

namespace Norvane {

using namespace TypeShapes;

namespace {

bool isUnknown(const ExpressionType& callee)
{
    return callee.type() == ExpressionType::Any;
}

/// The reading of a callee of unknown type as a function of @p count parameters.
ExpressionType assumedFunction(const ExpressionType& callee, int count, Inference& inference)
{
    ExpressionType function(ExpressionType::Lambda);
    for (int i = 0; i <= count; ++i)
        function.addParameter(inference.freshVariable());
    Unifier unifier = inference.unifier();
    unifier.unify(function, callee);
    return unifier.reading(function, callee.assumptions());
}

/// A function that takes anything and gives a vector of some type fills it with the elements of its only
/// argument, a list, or else with its last argument. This makes the vector's type say so.
bool fillVector(Unifier& unifier, const ExpressionType& function, const ExpressionType& last, int count)
{
    const ExpressionType result = function.returnValue();
    const bool fills = takesAnyCount(function) && !function.contained().hasContained()
                       && result.type() == ExpressionType::Vector && isUnknown(result.contained());
    if (!fills || (count == 1 && last.type() != ExpressionType::List))
        return true;
    return unifier.unify(count == 1 ? last.contained() : last, result.contained());
}

/// The readings of @p functions that accept the argument at @p index of @p count.
Readings accepting(const Readings& functions, const Readings& argument, int index, int count,
                   Inference& inference)
{
    const auto rule = [=](Unifier& unifier, const ExpressionType& function, const ExpressionType& value) {
        const bool fits = unifier.unify(parameterFor(function, index), value)
                          && (index < count - 1 || fillVector(unifier, function, value, count));
        return fits ? std::optional(function) : std::nullopt;
    };
    return inference.combine(functions, argument, rule);
}

/// The readings of @p functions whose result does not hang on the type of the argument at @p index.
Readings indifferentTo(int index, const Readings& functions)
{
    Readings indifferent;
    std::copy_if(
        functions.begin(), functions.end(), std::back_inserter(indifferent),
        [index](const ExpressionType& function) { return !isUnknown(parameterFor(function, index)); });
    return indifferent;
}

} // namespace

Readings ExpressionTypeChecker::callReadings(const Apply* call)
{
    const Readings callee = readingsOf(call->at(0));
    QList<Readings> arguments;
    for (int i = 1; i < call->size(); ++i)
        arguments.append(readingsOf(call->at(i)));
    return callee.isEmpty() ? callee : resolveCall(call, callee, arguments);
}

Readings ExpressionTypeChecker::resolveCall(const Apply* call, const Readings& callee,
                                            const QList<Readings>& arguments)
{
    const bool isAssumed = std::all_of(callee.begin(), callee.end(), isUnknown);
    const bool isGeneric = !isAssumed && isUnknown(callee.first().contained());
    Readings functions = callableReadings(call, callee);
    for (int i = 0; i < arguments.size() && !functions.isEmpty(); ++i) {
        const Readings& argument = arguments.at(i);
        if (argument.isEmpty()) {
            // The argument has an error of its own, which need not spoil the type of the call.
            functions = isAssumed ? functions : indifferentTo(i, functions);
            continue;
        }
        const Readings remaining = accepting(functions, argument, i, arguments.size(), *m_inference);
        if (remaining.isEmpty() && isGeneric)
            explainArgument(call, functions.first(), i, argument.first());
        functions = remaining;
    }

    if (functions.isEmpty() && isAssumed)
        addError(
            QCoreApplication::translate("type error message", "Cannot call '%1'").arg(quote(call->at(0))));
    else if (functions.isEmpty()) {
        explainMisfit(call, arguments);
        addError(QCoreApplication::tr("Could not call '%1'").arg(quote(call)));
    }

    for (ExpressionType& function : functions)
        function = assuming(function.returnValue(), function);
    return m_inference->pruned(functions);
}

/// The readings of @p callee as a function of as many arguments as @p call has.
Readings ExpressionTypeChecker::callableReadings(const Apply* call, const Readings& callee)
{
    const int count = call->size() - 1;
    Readings functions;
    std::optional<int> otherCount;
    for (const ExpressionType& reading : callee) {
        if (isUnknown(reading))
            functions += assumedFunction(reading, count, *m_inference);
        else if (reading.type() != ExpressionType::Lambda)
            continue;
        else if (takesAnyCount(reading) || parameterCount(reading) == count)
            functions += reading;
        else if (!otherCount)
            otherCount = parameterCount(reading);
    }
    if (functions.isEmpty() && otherCount) {
        addError(QCoreApplication::tr("Invalid parameter count for '%2'. Should have %1 parameters.")
                     .arg(QString::number(*otherCount), quote(call)));
    }
    return functions;
}

/// Says what the calculation would say of sizes that do not fit in the body of a lambda that is called with
/// arguments of known types, following the calls in that body that fail in turn, so that a misfit is named
/// however many calls down it lies. Nothing else of that second look at the body is kept.
void ExpressionTypeChecker::explainMisfit(const Apply* call, const QList<Readings>& arguments)
{
    const Container* lambda = asContainer(call->at(0), Container::lambda);
    const Ci* name = objectCast<Ci>(call->at(0));
    if (name && name->depth() < 0 && !m_boundTypes.contains(name->name())
        && !m_calculating.contains(name->name()) && isStored(name->name()))
        lambda = asContainer(m_variables->value(name->name()), Container::lambda);
    const bool areKnown = std::all_of(arguments.begin(), arguments.end(), [](const Readings& argument) {
        return argument.size() == 1 && !hasVariables(argument.first());
    });
    // A function that calls itself is looked into once, and a chain of calls only so far down.
    constexpr int deepestLook = 8;
    if (!takesErrors() || !lambda || lambda->bvarStrings().size() != arguments.size() || !areKnown
        || m_explaining.contains(lambda) || m_explaining.size() >= deepestLook)
        return;

    const Effort effort = m_inference->effort();
    const QStringList errors = m_errors;
    const QStringList undefined = m_undefinedIdentifiers;
    m_explaining.push_back(lambda);
    m_sizeMisfit.clear();
    {
        std::deque<Binding> parameters;
        const QStringList names = lambda->bvarStrings();
        for (int i = 0; i < names.size(); ++i)
            parameters.emplace_back(m_boundTypes, QStringList(names.at(i)), bare(arguments.at(i).first()));
        descend(lambda->last());
    }
    m_explaining.pop_back();
    m_inference->effort() = effort;
    m_errors = errors;
    m_undefinedIdentifiers = undefined;
    if (!m_sizeMisfit.isEmpty())
        addError(m_sizeMisfit);
}

/// Says why @p function does not take @p argument at @p index, if its type alone is the reason.
void ExpressionTypeChecker::explainArgument(const Apply* call, const ExpressionType& function, int index,
                                            const ExpressionType& argument)
{
    const ExpressionType& parameter = parameterFor(function, index);
    const ExpressionType found = m_inference->normalized(bare(argument));
    QString message;
    ExpressionType wanted;
    if (isVariadic(parameter) && parameter.hasContained()) {
        message = QCoreApplication::tr("Cannot reduce '%1' to '%2'. Invalid type of parameter '%3' for '%4'");
        wanted = parameter.contained();
    } else {
        message =
            QCoreApplication::tr("Cannot compare '%1' to '%2'. Invalid type of parameter '%3' for '%4'");
        wanted = m_inference->normalized(parameter);
    }
    if (!found.canCompareTo(wanted))
        addError(message.arg(NorvaneUtils::quoted(found.toString()), NorvaneUtils::quoted(wanted.toString()),
                             QString::number(index + 1), quote(call)));
}

} // namespace Norvane
