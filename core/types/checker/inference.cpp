#include "types/checker/inference.h"

#include "types/typeshapes.h"

#include <algorithm>

namespace Norvane {

using namespace TypeShapes;

namespace {

/// The most readings that grow in place, a few more than a strained check keeps with the one that covers
/// those it cut. Each keeps all that it assumes, where pruning would cut readings that assume much down to
/// one and what covers the others.
constexpr int maxReadingsInPlace = 16;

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

/// Whether the types could be the same but for the numbers of their variables.
bool mayBeAlike(const ExpressionType& a, const ExpressionType& b)
{
    if (a.type() == ExpressionType::Any || b.type() == ExpressionType::Any)
        return a.type() == b.type();
    const bool sizesMayAgree = !hasSize(a) || a.size() == b.size() || (a.size() < 0 && b.size() < 0);
    const QList<ExpressionType>& contained = a.parameters();
    return a.type() == b.type() && a.objectName() == b.objectName() && sizesMayAgree
           && contained.size() == b.parameters().size()
           && std::equal(contained.begin(), contained.end(), b.parameters().begin(), mayBeAlike);
}

bool assumeMuch(const Readings& readings)
{
    return !readings.isEmpty() && assumesMuch(readings.first());
}

bool isFullMatrix(const ExpressionType& type)
{
    return type.type() == ExpressionType::Matrix && type.contained().type() == ExpressionType::Vector;
}

/// Makes the most specific type of which two readings are both instances. Its variables stand for the places
/// where the two differ, one for each pair of variables or sizes that meet there.
class Generalization
{
public:
    /// With @p keepsShared, a variable or size that both types have in one place stays itself there.
    Generalization(VariableSupply& supply, Effort& effort, bool keepsShared = false)
        : m_supply(supply)
        , m_effort(effort)
        , m_keepsShared(keepsShared)
    {
    }

    ExpressionType operator()(const ExpressionType& a, const ExpressionType& b)
    {
        ExpressionType result = common(a, b, 0);
        for (auto assumed = a.assumptions().begin(); assumed != a.assumptions().end(); ++assumed) {
            const auto other = b.assumptions().find(assumed.key());
            if (other != b.assumptions().end())
                result.assumptions().insert(assumed.key(), common(*assumed, *other, 0));
        }
        return result;
    }

private:
    ExpressionType common(const ExpressionType& a, const ExpressionType& b, int depth)
    {
        if (!m_effort.spend(1, depth))
            return ExpressionType();
        const bool bothVariables = a.type() == ExpressionType::Any && b.type() == ExpressionType::Any;
        if (bothVariables && m_keepsShared && a.anyValue() == b.anyValue())
            return a;
        if (bothVariables && !isVariadic(a) && !isVariadic(b))
            return ExpressionType(ExpressionType::Any,
                                  paired(m_stars, a.anyValue(), b.anyValue(), &VariableSupply::nextStar));
        if (!isAlike(a, b))
            return m_supply.freshVariable();
        if (!a.hasContained())
            return a;

        ExpressionType result(a.type(), hasSize(a) ? commonSize(a.size(), b.size()) : a.size());
        for (int i = 0; i < a.parameters().size(); ++i)
            result.addParameter(common(a.parameters().at(i), b.parameters().at(i), depth + 1));
        return result;
    }

    static bool isAlike(const ExpressionType& a, const ExpressionType& b)
    {
        const bool isSameVariable = a.type() != ExpressionType::Any || a.anyValue() == b.anyValue();
        return a.type() == b.type() && isSameVariable && a.objectName() == b.objectName()
               && a.parameters().size() == b.parameters().size();
    }

    int commonSize(int a, int b)
    {
        return a == b && (a >= 0 || m_keepsShared) ? a : paired(m_sizes, a, b, &VariableSupply::nextSize);
    }

    int paired(QHash<QPair<int, int>, int>& pairs, int a, int b, int (VariableSupply::*next)())
    {
        const auto known = pairs.constFind({a, b});
        return known != pairs.cend() ? *known : *pairs.insert({a, b}, (m_supply.*next)());
    }

    VariableSupply& m_supply;
    Effort& m_effort;
    bool m_keepsShared;
    QHash<QPair<int, int>, int> m_stars;
    QHash<QPair<int, int>, int> m_sizes;
};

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
template <class First, class Derive>
Readings Inference::forAgreeingPairs(First& first, const Readings& second, Derive derive)
{
    Readings results;
    for (auto& a : first) {
        for (const ExpressionType& b : second) {
            Unifier agreed = unifier();
            if (agreed.unify(a.assumptions(), b.assumptions()))
                derive(agreed, a, b, results);
        }
    }
    return results;
}

Readings Inference::combine(const Readings& first, const Readings& second, const Rule& rule)
{
    return pruned(forAgreeingPairs(
        first, second,
        [&](Unifier& agreed, const ExpressionType& a, const ExpressionType& b, Readings& results) {
            if (const auto type = rule(agreed, a, b))
                results += agreed.reading(*type, a.assumptions(), b.assumptions());
        }));
}

/// Fresh instances of the @p signatures that a pair of readings might fit.
QList<ExpressionType> Inference::instancesFor(const QList<ExpressionType>& signatures, const Readings& first,
                                              const Readings& second)
{
    QList<ExpressionType> instances;
    for (const ExpressionType& signature : signatures) {
        if (anyMayAgree(first, parameterFor(signature, 0)) && anyMayAgree(second, parameterFor(signature, 1)))
            instances += instance(signature);
    }
    // Once the check has been given up an instance is an empty type, with no parameters to fit.
    return m_effort.hasGivenUp() ? QList<ExpressionType>() : instances;
}

/// @p agreed with what makes readings @p a and @p b fit the two parameters of @p signature, if they do.
std::optional<Unifier> Inference::fitted(const Unifier& agreed, const ExpressionType& a,
                                         const ExpressionType& b, const ExpressionType& signature)
{
    const ExpressionType& left = parameterFor(signature, 0);
    const ExpressionType& right = parameterFor(signature, 1);
    if (!kindsMayAgree(a, left) || !kindsMayAgree(b, right))
        return std::nullopt;
    Unifier attempt = agreed;
    if (!attempt.unify(a, left) || !attempt.unify(right, b))
        return std::nullopt;
    return attempt;
}

Readings Inference::applySignatures(const QList<ExpressionType>& signatures, const Readings& first,
                                    const Readings& second)
{
    Readings copied = first;
    return pruned(applyTaking(instancesFor(signatures, first, second), copied, second));
}

Readings Inference::applyTaking(const QList<ExpressionType>& instances, Readings& first,
                                const Readings& second, Readings* loose)
{
    // A reading that is held whole once: one that crowds out every other, or one that assumes much where what
    // else it makes can be let go.
    const auto isHeldOnce = [loose](const ExpressionType& reading) {
        return crowdsOutOthers(reading) || (loose && assumesMuch(reading));
    };

    return forAgreeingPairs(
        first, second, [&](Unifier& agreed, ExpressionType& a, const ExpressionType& b, Readings& results) {
            for (const ExpressionType& signature : qAsConst(instances)) {
                const bool isHeld = !results.isEmpty() && isHeldOnce(results.first());
                if (isHeld && !loose)
                    return;
                std::optional<Unifier> attempt = fitted(agreed, a, b, signature);
                if (!attempt)
                    continue;
                const ExpressionType& type = signature.returnValue();
                if (isHeld) {
                    *loose += attempt->reading(type, b.assumptions());
                    continue;
                }
                // A result that holds all that a assumes, and is the only one to hold it, is the last use of
                // a.
                const bool isLastUse =
                    results.isEmpty() && isHeldOnce(a) && a.assumptions().size() >= b.assumptions().size();
                results += isLastUse ? attempt->readingTaking(type, std::move(a.assumptions()),
                                                              b.assumptions(), signature)
                                     : attempt->reading(type, a.assumptions(), b.assumptions());
            }
        });
}

bool Inference::extendChain(const QList<ExpressionType>& signatures, ChainReadings& chain,
                            const Readings& operand)
{
    Readings& whole = chain.whole;
    // One set of instances for all that the step tries: renumbering the signatures costs more than the rest.
    const QList<ExpressionType> instances = instancesFor(signatures, whole + chain.loose, operand);
    if (applyInPlace(instances, whole, operand)) {
        if (chain.met) {
            const Readings madeLoose = looseResults(instances, *chain.met, chain.loose, operand);
            chain.loose = letGo(*chain.met, operand, whole, madeLoose);
        }
        return true;
    }
    if (!chain.met && assumeMuch(whole))
        meet(chain.met.emplace(), whole, whole);
    if (!chain.met) {
        Readings next = pruned(applyTaking(instances, whole, operand));
        if (next.isEmpty())
            return false;
        whole = std::move(next);
        return true;
    }
    return extendLoosely(instances, chain, operand);
}

/// extendChain() once readings are let go: only the first whole reading stays whole.
bool Inference::extendLoosely(const QList<ExpressionType>& instances, ChainReadings& chain,
                              const Readings& operand)
{
    Readings& whole = chain.whole;
    Readings loose = chain.loose + bareAll(whole.mid(1));
    // Swapped out rather than copied, so that the reading that stays whole is the only holder of its map.
    Readings kept;
    if (!whole.isEmpty()) {
        kept += ExpressionType();
        std::swap(kept.first(), whole.first());
    }
    Readings madeLoose;
    Readings next = pruned(applyTaking(instances, kept, operand, &madeLoose));
    madeLoose += looseResults(instances, *chain.met, loose, operand);
    if (next.isEmpty() && madeLoose.isEmpty()) {
        if (!kept.isEmpty())
            std::swap(whole.first(), kept.first());
        return false;
    }
    whole = std::move(next);
    chain.loose = letGo(*chain.met, operand, whole, madeLoose);
    return true;
}

Readings Inference::finished(ChainReadings&& chain)
{
    Readings readings = std::move(chain.whole);
    if (chain.loose.isEmpty())
        return readings;
    ExpressionType::Assumptions covering;
    for (auto ways = chain.met->begin(); ways != chain.met->end(); ++ways)
        covering.insert(ways.key(), bare(generalization(*ways)));
    for (ExpressionType& reading : chain.loose) {
        reading.assumptions() = covering;
        readings += reading;
    }
    return readings;
}

/// The results of the bare @p loose readings with each reading of @p operand, assuming only what the operand
/// assumes, unless that is much. Where it assumes something of names that the chain has met, each loose
/// reading takes them in each way that @p met holds, or in the one way that covers those where the ways would
/// be too many to try.
Readings Inference::looseResults(const QList<ExpressionType>& instances, const ChainReadings::Ways& met,
                                 const Readings& loose, const Readings& operand)
{
    constexpr int maxTried = 16;
    if (loose.isEmpty())
        return {};
    // Each result would copy all that a large operand assumes; how the chain takes those names is then
    // learnt from the operand itself.
    if (assumeMuch(operand)) {
        Readings bareLoose = loose;
        return applyTaking(instances, bareLoose, bareAll(operand));
    }
    ChainReadings::Ways touched;
    int tried = 1;
    for (const ExpressionType& reading : operand) {
        for (auto name = reading.assumptions().keyBegin(); name != reading.assumptions().keyEnd(); ++name) {
            const auto ways = met.find(*name);
            if (ways != met.end() && !touched.contains(*name)) {
                touched.insert(*name, *ways);
                tried = std::min<qint64>(qint64(tried) * ways->size(), maxTried + 1);
            }
        }
    }
    // Each combination of ways, renumbered so that no result is tied to what the chain has met.
    Readings combinations{ExpressionType()};
    for (auto ways = touched.begin(); ways != touched.end(); ++ways) {
        const Readings choices = tried > maxTried ? Readings{generalization(*ways)} : *ways;
        Readings grown;
        for (const ExpressionType& combination : qAsConst(combinations)) {
            for (const ExpressionType& choice : choices) {
                grown += combination;
                grown.last().assumptions().insert(ways.key(), choice);
            }
        }
        combinations = grown;
    }
    Readings meeting;
    for (const ExpressionType& combination : qAsConst(combinations)) {
        const ExpressionType renumbered = instance(combination);
        for (const ExpressionType& reading : loose)
            meeting += assuming(reading, renumbered);
    }
    return applyTaking(instances, meeting, operand);
}

/// The loose readings that go on after @p operand: @p madeLoose, bare and cut down. What they and @p whole
/// assume of the operand's names is what @p met holds of those from now on.
Readings Inference::letGo(ChainReadings::Ways& met, const Readings& operand, const Readings& whole,
                          const Readings& madeLoose)
{
    meet(met, operand, whole + madeLoose + (assumeMuch(operand) ? operand : Readings()));
    return pruned(bareAll(madeLoose));
}

/// Makes @p met hold, of each name that @p named assume something of, the ways in which @p readings take it.
void Inference::meet(ChainReadings::Ways& met, const Readings& named, const Readings& readings)
{
    constexpr int maxWays = 4;
    ChainReadings::Ways taken;
    for (const ExpressionType& source : named) {
        for (auto name = source.assumptions().keyBegin(); name != source.assumptions().keyEnd(); ++name) {
            if (taken.contains(*name))
                continue;
            Readings& ways = taken[*name];
            for (const ExpressionType& reading : readings) {
                const auto way = reading.assumptions().find(*name);
                if (way == reading.assumptions().end())
                    continue;
                // Ways of one shape are taken as the one that covers both.
                const auto isAlike = [&](const ExpressionType& known) { return mayBeAlike(known, *way); };
                const auto alike = std::find_if(ways.begin(), ways.end(), isAlike);
                if (alike == ways.end())
                    ways += instance(*way);
                else
                    *alike = Generalization(m_supply, m_effort)(*alike, *way);
            }
        }
    }
    for (auto ways = taken.begin(); ways != taken.end(); ++ways) {
        if (!ways->isEmpty())
            met.insert(ways.key(), ways->size() > maxWays ? Readings{generalization(*ways)} : *ways);
    }
}

Readings Inference::shared(const Readings& first, const Readings& second)
{
    return combine(first, second, [this](Unifier& unifier, const ExpressionType& a, const ExpressionType& b) {
        return sharedType(unifier, a, b);
    });
}

/// The type that readings @p a and @p b share, if they agree.
std::optional<ExpressionType> Inference::sharedType(Unifier& unifier, const ExpressionType& a,
                                                    const ExpressionType& b)
{
    if (!isFullMatrix(a) || !isFullMatrix(b))
        return unifier.unify(a, b) ? std::optional(a) : std::nullopt;

    // Matrices of different shapes go together, as the blocks of a larger one do; the shape is then open.
    const auto sharedSize = [this](const ExpressionType& x, const ExpressionType& y) {
        return x.size() == y.size() ? x.size() : freshSize();
    };
    const ExpressionType entry = a.contained().contained();
    const ExpressionType matrix = matrixOf(entry, sharedSize(a, b), sharedSize(a.contained(), b.contained()));
    return unifier.unify(entry, b.contained().contained()) ? std::optional(matrix) : std::nullopt;
}

bool Inference::shareInPlace(Readings& first, const Readings& second)
{
    Partners partners;
    const bool found = findPartners(
        first, second, partners,
        [this](Unifier& agreed, const ExpressionType& a, const ExpressionType& b, const Offer& offer) {
            const auto shared = sharedType(agreed, a, b);
            // Bare, so that the reading that takes in the assumptions is their only holder.
            const ExpressionType type = shared ? bare(*shared) : ExpressionType();
            return !shared || (type == bare(a) && offer(agreed, type, b));
        });
    if (found)
        return takePartners(first, second, partners);
    // Readings that assume little are better rebuilt: they keep every reading that each partner makes.
    const auto crowds = [](const ExpressionType& reading) { return crowdsOutOthers(reading); };
    const bool makesDo = (m_effort.isStrained() && assumesMuch(first.first()))
                         || std::any_of(first.begin(), first.end(), crowds);
    return makesDo && coverInPlace(first, second);
}

/// For readings that pruning would cut down, where a reading of @p first agrees with several of @p second,
/// which assume something only of other names: each reading that agrees with some takes the most specific
/// type that covers the types that they would make, and what covers all that they assume, keeping what it
/// assumes as it is. It is more general than each reading that joining it with one of them makes, so nothing
/// that fits is refused, and an element that fits none of them is still found out. False, and nothing
/// changes, where there are too many readings, none agree, or none agrees with more than one.
bool Inference::coverInPlace(Readings& first, const Readings& second)
{
    // What is kept of a reading of first is kept as it is: an element that assumes something of the same
    // names could only narrow it.
    const auto isNew = [&](const QString& name) { return !first.first().assumptions().contains(name); };
    const auto assumesOnlyNewNames = [&](const ExpressionType& b) {
        m_effort.spend(b.assumptions().size());
        return std::all_of(b.assumptions().keyBegin(), b.assumptions().keyEnd(), isNew);
    };
    if (first.size() > maxReadingsInPlace || !std::all_of(second.begin(), second.end(), assumesOnlyNewNames))
        return false;
    // For each reading of first, what it would make with each partner, assuming only what that one adds.
    QVector<Readings> made(first.size());
    bool hasSeveral = false;
    for (int i = 0; i < first.size(); ++i) {
        const ExpressionType& a = first.at(i);
        for (const ExpressionType& b : second) {
            Unifier agreed = unifier();
            const auto shared = sharedType(agreed, a, b);
            if (!shared)
                continue;
            made[i] += agreed.reading(*shared, b.assumptions());
        }
        if (m_effort.hasGivenUp())
            return false;
        hasSeveral |= made[i].size() > 1;
    }
    if (!hasSeveral)
        return false;

    Readings results;
    for (int i = 0; i < first.size(); ++i) {
        if (made[i].isEmpty())
            continue;
        ExpressionType covering = made[i].first();
        for (int j = 1; j < made[i].size(); ++j)
            covering = Generalization(m_supply, m_effort, true)(covering, made[i].at(j));
        ExpressionType result = bare(covering);
        result.assumptions() = std::move(first[i].assumptions());
        for (auto entry = covering.assumptions().begin(); entry != covering.assumptions().end(); ++entry)
            result.assumptions().insert(entry.key(), entry.value());
        results += result;
    }
    first = results;
    return true;
}

bool Inference::applyInPlace(const QList<ExpressionType>& instances, Readings& first, const Readings& second)
{
    Partners partners;
    const bool found = findPartners(
        first, second, partners,
        [&](Unifier& agreed, const ExpressionType& a, const ExpressionType& b, const Offer& offer) {
            for (const ExpressionType& signature : instances) {
                std::optional<Unifier> attempt = fitted(agreed, a, b, signature);
                if (attempt && !offer(*attempt, attempt->reading(signature.returnValue(), {}), signature))
                    return false;
            }
            return true;
        });
    if (!found)
        return false;
    // Results of one shape could be the same reading, which pruning would have kept once.
    for (std::size_t i = 0; i < partners.size(); ++i) {
        for (std::size_t j = 0; j < i && partners[i]; ++j) {
            if (partners[j] && mayBeAlike(partners[i]->type, partners[j]->type))
                return false;
        }
    }
    return takePartners(first, second, partners);
}

/// Finds the partner of each reading of @p first among those of @p second whose assumptions agree with its
/// own. @p fit(agreed, a, b, offer) calls offer(unifier, type, fresh) for each way in which readings a and b
/// make a type, and returns false if they cannot be joined in place. False where a reading would have more
/// than one partner, or would bind a variable of its own.
template <class Fit>
bool Inference::findPartners(const Readings& first, const Readings& second, Partners& partners, Fit fit)
{
    if (first.size() > maxReadingsInPlace)
        return false;
    partners = Partners(first.size());
    for (int i = 0; i < first.size(); ++i) {
        const ExpressionType& a = first.at(i);
        for (int j = 0; j < second.size(); ++j) {
            const ExpressionType& b = second.at(j);
            Unifier agreed = unifier();
            if (!agreed.unifyAdded(a.assumptions(), b.assumptions()))
                continue;
            const Offer offer = [&](const Unifier& unifier, const ExpressionType& type,
                                    const ExpressionType& fresh) {
                if (partners[i] || !unifier.bindsOnlyVariablesOf(b.assumptions(), {&b, &fresh}))
                    return false;
                partners[i].emplace(Partner{j, unifier, type, &fresh});
                return true;
            };
            if (!fit(agreed, a, b, offer) || m_effort.hasGivenUp())
                return false;
        }
    }
    return true;
}

/// Replaces each reading of @p first that has a partner by what they make together, which takes in what
/// the reading assumes, and drops the others. False, and nothing changes, if none has a partner.
bool Inference::takePartners(Readings& first, const Readings& second, Partners& partners)
{
    const auto hasPartner = [](const std::optional<Partner>& partner) { return partner.has_value(); };
    if (std::none_of(partners.begin(), partners.end(), hasPartner))
        return false;
    Readings results;
    for (int i = 0; i < first.size(); ++i) {
        if (Partner* partner = partners[i] ? &*partners[i] : nullptr) {
            results +=
                partner->unifier.readingTaking(partner->type, std::move(first[i].assumptions()),
                                               second.at(partner->index).assumptions(), *partner->fresh);
        }
    }
    first = results;
    return true;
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

Readings Inference::pruned(const Readings& readings)
{
    Readings cut;
    Readings kept = Norvane::pruned(readings, m_effort, &cut);
    if (!cut.isEmpty() && !m_effort.hasGivenUp())
        kept += generalization(cut);
    return kept;
}

ExpressionType Inference::generalization(const Readings& readings)
{
    ExpressionType general = readings.first();
    for (int i = 1; i < readings.size(); ++i)
        general = Generalization(m_supply, m_effort)(general, readings.at(i));
    return general;
}

} // namespace Norvane
