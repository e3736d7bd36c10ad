// The types of operators applied to operands, with or without bound variables.

#include <norvane/expressiontypechecker.h>

#include "tree/nodes/nodes.h"
#include "types/checker/inference.h"
#include "types/checker/scopedbinding.h"
#include "types/operations/operationtable.h"
#include "types/typeshapes.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace Norvane {

using namespace TypeShapes;

namespace {

struct Signatures
{
    QList<ExpressionType> unary;
    QList<ExpressionType> binary;
};

const Signatures& signaturesOf(const Operator* op)
{
    static const auto table = [] {
        std::array<Signatures, Operator::typeCount> rows;
        for (int i = 0; i < Operator::typeCount; ++i) {
            const auto type = static_cast<Operator::OperatorType>(i);
            rows[i] = {OperationTable::unarySignatures(type), OperationTable::binarySignatures(type)};
        }
        return rows;
    }();
    return table[op->operatorType() < Operator::typeCount ? op->operatorType() : Operator::onone];
}

/// The type of the only reading if nothing is open about it, an Error if there is no reading, else an Any.
ExpressionType certainType(const Readings& readings)
{
    const bool isOpen = readings.size() > 1 || hasVariables(readings.value(0));
    return isOpen ? ExpressionType(ExpressionType::Any) : bare(readings.value(0));
}

/// Limits are numbers unless one of them is certainly something else.
ExpressionType typeOfLimits(const Readings& upper, const Readings& lower)
{
    for (const ExpressionType& type : {certainType(upper), certainType(lower)}) {
        if (type.type() != ExpressionType::Any && !type.isError())
            return type;
    }
    return number();
}

/// A function of numbers, with a parameter for each variable of @p diff.
Readings derivativeReadings(const Apply* diff)
{
    ExpressionType function = signature({number(), number()});
    for (int i = 1; i < diff->boundVariables().size(); ++i)
        function.addParameter(number());
    return {function};
}

Readings elementsOf(const Readings& domain, Inference& inference)
{
    const ExpressionType entry = inference.freshVariable();
    const Readings sequences{listOf(entry), vectorOf(entry, inference.freshSize()),
                             matrixOf(entry, inference.freshSize(), inference.freshSize())};
    return inference.combine(
        domain, sequences, [](Unifier& unifier, const ExpressionType& found, const ExpressionType& sequence) {
            return unifier.unify(found, sequence) ? std::optional(sequence.contained()) : std::nullopt;
        });
}

/// The readings of @p body when each of the @p variables runs over values of the readings @p values.
Readings runOver(const Readings& values, const QStringList& variables, const Readings& body,
                 Inference& inference)
{
    const auto rule = [](Unifier& unifier, const ExpressionType& value, const ExpressionType& function) {
        bool fits = true;
        for (int i = 0; fits && i < parameterCount(function); ++i)
            fits = unifier.unify(value, parameterFor(function, i));
        return fits ? std::optional(function.returnValue()) : std::nullopt;
    };
    return inference.combine(values, inference.abstracted(variables, body), rule);
}

/// @p type with every size open.
ExpressionType withoutSizes(const ExpressionType& type, Inference& inference)
{
    if (!type.hasContained())
        return type;
    ExpressionType result(type.type(), hasSize(type) ? inference.freshSize() : type.size());
    for (const ExpressionType& contained : type.parameters())
        result.addParameter(withoutSizes(contained, inference));
    return assuming(result, type);
}

/// A value of @p type, or none if the type leaves its form open or it would be large.
ObjectPtr sampleOf(const ExpressionType& type)
{
    constexpr int maxEntries = 10'000;
    const Cn one(1.0);
    switch (type.type()) {
    case ExpressionType::Value:
        return std::make_unique<Cn>(2.0);
    case ExpressionType::Bool:
        return std::make_unique<Cn>(true);
    case ExpressionType::Vector: {
        const int size = std::max(type.size(), 1);
        if (size > maxEntries)
            return {};
        auto vector = std::make_unique<Vector>(size);
        for (int i = 0; i < size; ++i) {
            ObjectPtr entry = sampleOf(type.contained());
            if (!entry)
                return {};
            vector->appendBranch(entry.release());
        }
        return vector;
    }
    case ExpressionType::Matrix: {
        const int rows = std::max(type.size(), 1);
        const int columns = std::max(type.contained().size(), 1);
        const bool isSmall = static_cast<double>(rows) * columns <= maxEntries;
        if (!isSmall || type.contained().contained().type() != ExpressionType::Value)
            return {};
        return std::make_unique<Matrix>(rows, columns, &one);
    }
    default:
        return {};
    }
}

/// What the calculation says of operands that @p op would take, were it not for their sizes; nothing for
/// operands that do not fit in other ways.
QString misfitOf(const Operator* op, const Readings& first, const Readings& second, Inference& inference)
{
    // The first readings are enough to tell: sizes seldom differ between them.
    constexpr int maxTried = 4;
    for (const ExpressionType& a : first.mid(0, maxTried)) {
        for (const ExpressionType& b : second.mid(0, maxTried)) {
            const Readings withOpenSizes = inference.applySignatures(
                signaturesOf(op).binary, {withoutSizes(a, inference)}, {withoutSizes(b, inference)});
            ObjectPtr left = sampleOf(bare(a));
            const ObjectPtr right = sampleOf(bare(b));
            if (withOpenSizes.isEmpty() || !left || !right)
                continue;
            QString error;
            delete OperationTable::applyBinary(op->operatorType(), left.release(), right.get(), &error);
            if (!error.isEmpty())
                return error;
        }
    }
    return {};
}

/// The type of a sum or a product of terms of type @p term, which is worked out from the number 0 or 1: truth
/// values and characters count as numbers there, entry by entry in a vector. There is no adding or
/// multiplying lists or functions.
std::optional<ExpressionType> totalOf(const ExpressionType& term)
{
    switch (term.type()) {
    case ExpressionType::Value:
    case ExpressionType::Bool:
    case ExpressionType::Char:
        return number();
    case ExpressionType::Vector: {
        const auto entry = totalOf(term.contained());
        return entry ? std::optional(vectorOf(*entry, term.size())) : std::nullopt;
    }
    case ExpressionType::Matrix:
    case ExpressionType::Any:
        return term;
    default:
        return std::nullopt;
    }
}

Readings totalsOf(const Readings& terms)
{
    Readings totals;
    for (const ExpressionType& term : terms) {
        if (const auto total = totalOf(bare(term)))
            totals += assuming(*total, term);
    }
    return totals;
}

} // namespace

QVariant ExpressionTypeChecker::visit(const Apply* apply)
{
    if (apply->isEmpty())
        return found(malformed());
    if (apply->operatorType() == Operator::function)
        return found(callReadings(apply));
    if (apply->operatorType() == Operator::diff)
        return found(derivativeReadings(apply));
    return found(apply->applyOperator().isBounded() ? boundedReadings(apply) : operationReadings(apply));
}

Readings ExpressionTypeChecker::operationReadings(const Apply* apply)
{
    const Operator::OperatorType type = apply->operatorType();
    if (type == Operator::onone)
        return readingsOf(apply->last());
    if (type == Operator::sum || type == Operator::product) {
        const Readings terms = readingsOf(apply->last());
        return terms.isEmpty() ? terms : solved(apply, totalsOf(terms));
    }
    return solved(apply, operatorReadings(&apply->applyOperator(), apply->children()));
}

/// @p readings, with an error about @p apply if there are none.
Readings ExpressionTypeChecker::solved(const Apply* apply, const Readings& readings)
{
    if (readings.isEmpty())
        addError(QCoreApplication::tr("Could not solve '%1'").arg(quote(apply)));
    return readings;
}

ExpressionType ExpressionTypeChecker::solve(const Operator* op, const QVector<Object*>& parameters)
{
    return toType(operatorReadings(op, parameters));
}

Readings ExpressionTypeChecker::operatorReadings(const Operator* op, const QVector<Object*>& operands)
{
    return operands.size() == 1 ? unaryReadings(op, readingsOf(operands.first()))
                                : foldedReadings(op, operands);
}

Readings ExpressionTypeChecker::unaryReadings(const Operator* op, const Readings& operand)
{
    Readings results;
    for (const ExpressionType& reading : operand) {
        for (const ExpressionType& accepting : computePairs(signaturesOf(op).unary, reading))
            results += accepting.returnValue();
    }
    return m_inference->pruned(results);
}

QList<ExpressionType> ExpressionTypeChecker::computePairs(const QList<ExpressionType>& options,
                                                          const ExpressionType& param)
{
    QList<ExpressionType> accepting;
    for (const ExpressionType& option : options) {
        const ExpressionType instance = m_inference->instance(option);
        Unifier unifier = m_inference->unifier();
        if (unifier.unify(param, instance.contained())) {
            accepting += signature({unifier.reading(instance.contained(), {}),
                                    unifier.reading(instance.returnValue(), param.assumptions())});
        }
    }
    return accepting;
}

/// Combines the operands from left to right, as the calculation does. Each is read just before it is
/// combined, so that the messages of a chain such as a+b+c come in the order of the calculation's.
Readings ExpressionTypeChecker::foldedReadings(const Operator* op, const QVector<Object*>& operands)
{
    ChainReadings chain;
    if (!operands.isEmpty())
        chain.whole = readingsOf(operands.first());
    const QList<ExpressionType>& signatures = signaturesOf(op).binary;
    for (int i = 1; i < operands.size(); ++i) {
        const Readings operand = readingsOf(operands.at(i));
        if (m_inference->extendChain(signatures, chain, operand))
            continue;
        if (takesErrors()) {
            // Sizes that do not fit are told as the calculation tells them.
            const QString misfit = misfitOf(op, chain.whole + chain.loose, operand, *m_inference);
            if (m_sizeMisfit.isEmpty())
                m_sizeMisfit = misfit;
            addError(misfit.isEmpty()
                         ? QCoreApplication::tr("Could not find a type that unifies '%1'").arg(op->name())
                         : misfit);
        }
        // Once a pair has fitted, an operand that does not is passed over.
        if (i == 1)
            chain = {};
    }
    return m_inference->finished(std::move(chain));
}

Readings ExpressionTypeChecker::boundedReadings(const Apply* apply)
{
    // The limits and the domain come first: they do not see the bound variables.
    const Readings values = apply->domain() ? domainReadings(apply->domain()) : limitReadings(apply);
    const QStringList variables = apply->bvarStrings();
    const Binding binding(m_boundTypes, variables, certainType(values));
    const Readings body = operationReadings(apply);
    if (values.isEmpty() || body.isEmpty())
        return body;
    return solved(apply, runOver(values, variables, body, *m_inference));
}

/// The readings of the values between the limits of @p apply.
Readings ExpressionTypeChecker::limitReadings(const Apply* apply)
{
    const Readings upper = readingsOf(apply->upperLimit());
    const Readings lower = readingsOf(apply->lowerLimit());
    return rangeReadings(apply, upper, lower);
}

Readings ExpressionTypeChecker::rangeReadings(const Apply* apply, const Readings& upper,
                                              const Readings& lower)
{
    const ExpressionType type = typeOfLimits(upper, lower);
    const Readings upperValues = narrowed(apply->upperLimit(), upper, type);
    return solved(apply, m_inference->shared(upperValues, narrowed(apply->lowerLimit(), lower, type)));
}

/// The readings of the elements of @p domain.
Readings ExpressionTypeChecker::domainReadings(const Object* domain)
{
    const Readings elements = elementsOf(readingsOf(domain), *m_inference);
    if (elements.isEmpty())
        addError(QCoreApplication::tr("The domain should be either a vector or a list"));
    return elements;
}

} // namespace Norvane
