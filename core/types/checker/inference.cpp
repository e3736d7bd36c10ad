#include "types/checker/inference.h"

#include "types/typeshapes.h"

#include <algorithm>

namespace Norvane {

using namespace TypeShapes;

namespace {

/// A first sieve, much cheaper than unification.
bool kindsMayAgree(const ExpressionType& a, const ExpressionType& b)
{
    return a.type() == b.type() || a.type() == ExpressionType::Any || b.type() == ExpressionType::Any;
}

bool anyMayAgree(const Readings& readings, const ExpressionType& type)
{
    return std::any_of(readings.begin(), readings.end(),
                       [&](const ExpressionType& reading) { return kindsMayAgree(reading, type); });
}

bool isFullMatrix(const ExpressionType& type)
{
    return type.type() == ExpressionType::Matrix && type.contained().type() == ExpressionType::Vector;
}

} // namespace

ExpressionType Inference::normalized(const ExpressionType& type)
{
    Readings alternatives = type.type() == ExpressionType::Many ? type.alternatives() : Readings{type};
    for (ExpressionType& alternative : alternatives) {
        VariableSupply fromOne;
        alternative = Renumbering(fromOne, m_effort)(alternative);
    }
    return m_effort.hasGivenUp() ? ExpressionType() : toType(alternatives);
}

/// Calls derive(unifier, a, b, results) for each pair of readings whose assumptions the unifier made agree.
template <class Derive>
Readings Inference::forAgreeingPairs(const Readings& first, const Readings& second, Derive derive)
{
    Readings results;
    for (const ExpressionType& a : first) {
        for (const ExpressionType& b : second) {
            Unifier agreed = unifier();
            if (agreed.unify(a.assumptions(), b.assumptions()))
                derive(agreed, a, b, results);
        }
    }
    return pruned(results, m_effort);
}

Readings Inference::combine(const Readings& first, const Readings& second, const Rule& rule)
{
    return forAgreeingPairs(
        first, second,
        [&](Unifier& agreed, const ExpressionType& a, const ExpressionType& b, Readings& results) {
            if (const auto type = rule(agreed, a, b))
                results += agreed.reading(*type, a.assumptions(), b.assumptions());
        });
}

Readings Inference::applySignatures(const QList<ExpressionType>& signatures, const Readings& first,
                                    const Readings& second)
{
    QList<ExpressionType> instances;
    for (const ExpressionType& signature : signatures) {
        if (anyMayAgree(first, parameterFor(signature, 0)) && anyMayAgree(second, parameterFor(signature, 1)))
            instances += instance(signature);
    }

    return forAgreeingPairs(
        first, second,
        [&](Unifier& agreed, const ExpressionType& a, const ExpressionType& b, Readings& results) {
            for (const ExpressionType& signature : qAsConst(instances)) {
                if (!results.isEmpty() && crowdsOutOthers(results.first()))
                    return;
                const ExpressionType& left = parameterFor(signature, 0);
                const ExpressionType& right = parameterFor(signature, 1);
                if (!kindsMayAgree(a, left) || !kindsMayAgree(b, right))
                    continue;
                Unifier attempt = agreed;
                if (attempt.unify(a, left) && attempt.unify(right, b))
                    results += attempt.reading(signature.returnValue(), a.assumptions(), b.assumptions());
            }
        });
}

Readings Inference::shared(const Readings& first, const Readings& second)
{
    return combine(first, second, [this](Unifier& unifier, const ExpressionType& a, const ExpressionType& b) {
        if (!isFullMatrix(a) || !isFullMatrix(b))
            return unifier.unify(a, b) ? std::optional(a) : std::nullopt;

        // Matrices of different shapes go together, as the blocks of a larger one do; the shape is then open.
        const auto sharedSize = [this](const ExpressionType& x, const ExpressionType& y) {
            return x.size() == y.size() ? x.size() : freshSize();
        };
        const ExpressionType entry = a.contained().contained();
        const ExpressionType matrix =
            matrixOf(entry, sharedSize(a, b), sharedSize(a.contained(), b.contained()));
        return unifier.unify(entry, b.contained().contained()) ? std::optional(matrix) : std::nullopt;
    });
}

Readings Inference::abstracted(const QStringList& parameters, const Readings& body)
{
    Readings functions;
    for (const ExpressionType& reading : body) {
        ExpressionType function = assuming(ExpressionType(ExpressionType::Lambda), reading);
        m_effort.spend(reading.assumptions().size() + Effort::stepsToBuild * parameters.size());
        for (const QString& name : parameters) {
            const bool isUsed = reading.assumptions().contains(name);
            function.addParameter(isUsed ? reading.assumptions().value(name) : freshVariable());
            if (isUsed)
                function.assumptions().remove(name);
        }
        functions += function.addParameter(bare(reading));
    }
    return functions;
}

} // namespace Norvane
