#pragma once

#include "types/checker/effort.h"
#include "types/checker/readings.h"
#include "types/checker/renumbering.h"
#include "types/checker/unifier.h"

#include <functional>
#include <optional>
#include <vector>

namespace Norvane {

/// The readings of a chain of operands, as Inference::extendChain() grows them.
struct ChainReadings
{
    /// The ways in which the readings of a chain take a name: a few, each with variables of its own, or one
    /// that covers them all.
    using Ways = QMap<QString, Readings>;

    /// Those that hold all that the chain assumes.
    Readings whole;
    /// Those that stand for readings that were let go. They are bare, as each would otherwise copy what the
    /// chain assumes.
    Readings loose;
    /// Once readings have been let go, the ways in which the chain's readings take each name.
    std::optional<Ways> met;
};

/// Derives the readings of an expression from those of its parts. It knows types only, and no trees.
class Inference
{
public:
    /// The type that follows from two readings, or nothing if they do not fit together.
    using Rule =
        std::function<std::optional<ExpressionType>(Unifier&, const ExpressionType&, const ExpressionType&)>;

    Effort& effort() { return m_effort; }
    Unifier unifier() { return Unifier(m_supply, m_effort); }
    ExpressionType freshVariable() { return m_supply.freshVariable(); }
    int freshSize() { return m_supply.nextSize(); }

    /// @p type with variables that nothing else uses.
    ExpressionType instance(const ExpressionType& type) { return Renumbering(m_supply, m_effort)(type); }
    /// @p type as it is shown and stored: each alternative has the stars 1, 2, ... and the sizes -1, -2, ...
    ExpressionType normalized(const ExpressionType& type);

    /// What @p rule gives for each pair of readings whose assumptions agree.
    Readings combine(const Readings& first, const Readings& second, const Rule& rule);
    /// The results of the two-operand @p signatures that accept a pair of readings.
    Readings applySignatures(const QList<ExpressionType>& signatures, const Readings& first,
                             const Readings& second);
    /// Takes @p operand into the readings of @p chain, as applySignatures() would, so that a long chain costs
    /// what each of its operands adds: the readings are joined in place where they can be, and otherwise
    /// taken into the results that hold them whole, not copied. Once the whole
    /// readings assume much and the operand cannot be taken in place, only the first of them stays whole: the
    /// others, and all but the first result that it makes, are let go. They go on bare, so that each operand
    /// costs what it adds; where an operand assumes something of a name met before, they take it in each
    /// way that the chain's readings have taken it. As with the readings that pruning cuts, what is let go
    /// is left open and never refused. False, and nothing changes but that readings may be let go from then
    /// on, where nothing fits.
    bool extendChain(const QList<ExpressionType>& signatures, ChainReadings& chain, const Readings& operand);
    /// The readings of a finished chain: the whole ones, then the loose ones, which assume of each name what
    /// covers each way in which it was taken.
    Readings finished(ChainReadings&& chain);
    /// The readings that are true of both expressions.
    Readings shared(const Readings& first, const Readings& second);
    /// Makes @p first what shared() would give, where that needs no reading of it rebuilt: each reading of
    /// @p first agrees with at most one of @p second, and binds none of its own variables to do so. Each
    /// then takes in what its partner adds, so that a long sequence costs what each element adds. Where a
    /// reading has several partners and the check makes do with fewer readings, or readings crowd out others,
    /// it takes in what covers all that they add instead. False, and nothing changes, where none of this can
    /// be done or where no readings agree.
    bool shareInPlace(Readings& first, const Readings& second);
    /// The readings of the lambda that has the given parameters and body.
    Readings abstracted(const QStringList& parameters, const Readings& body);

    /// @p readings cut down as by Norvane::pruned(), and then one more that is true wherever one of those
    /// that were cut is: what is left out is left open, and never refused.
    Readings pruned(const Readings& readings);

private:
    /// What a reading becomes in place: the reading of the other operand that it goes with, the unifier that
    /// made them agree, the type that they make, and the type whose variables that one brought in.
    struct Partner
    {
        int index;
        Unifier unifier;
        ExpressionType type;
        const ExpressionType* fresh;
    };
    using Partners = std::vector<std::optional<Partner>>;
    using Offer = std::function<bool(const Unifier&, const ExpressionType&, const ExpressionType&)>;

    QList<ExpressionType> instancesFor(const QList<ExpressionType>& signatures, const Readings& first,
                                       const Readings& second);
    // Each of these takes fresh instances of two-operand signatures, which the results may share.
    /// As applySignatures(), but not pruned, and a reading of @p first that the result holds whole is taken
    /// into it, not copied. @p first is of no use after a result has been found, and left as it is if none
    /// is. Where
    /// @p loose is given and the first result assumes much, the others are added to it, assuming only what
    /// @p second does, instead of each copying what that one assumes.
    Readings applyTaking(const QList<ExpressionType>& instances, Readings& first, const Readings& second,
                         Readings* loose = nullptr);
    /// Makes @p first what applySignatures() would give, where that needs no reading of it rebuilt: each
    /// reading of @p first fits one signature with at most one reading of @p second, binding none of its own
    /// variables, and the results are of different shapes. False, and nothing changes, where that is not so
    /// or where nothing fits.
    bool applyInPlace(const QList<ExpressionType>& instances, Readings& first, const Readings& second);
    static std::optional<Unifier> fitted(const Unifier& agreed, const ExpressionType& a,
                                         const ExpressionType& b, const ExpressionType& signature);
    template <class Fit>
    bool findPartners(const Readings& first, const Readings& second, Partners& partners, Fit fit);
    bool takePartners(Readings& first, const Readings& second, Partners& partners);
    bool coverInPlace(Readings& first, const Readings& second);
    bool extendLoosely(const QList<ExpressionType>& instances, ChainReadings& chain, const Readings& operand);
    Readings looseResults(const QList<ExpressionType>& instances, const ChainReadings::Ways& met,
                          const Readings& loose, const Readings& operand);
    Readings letGo(ChainReadings::Ways& met, const Readings& operand, const Readings& whole,
                   const Readings& madeLoose);
    void meet(ChainReadings::Ways& met, const Readings& named, const Readings& readings);
    std::optional<ExpressionType> sharedType(Unifier& unifier, const ExpressionType& a,
                                             const ExpressionType& b);
    ExpressionType generalization(const Readings& readings);

    template <class First, class Derive>
    Readings forAgreeingPairs(First& first, const Readings& second, Derive derive);

    VariableSupply m_supply;
    Effort m_effort;
};

} // namespace Norvane
