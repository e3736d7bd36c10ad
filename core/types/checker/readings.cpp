/*
 * Converts between a type and its readings, strips or replaces assumptions, and cuts a list of
 * readings down to a bounded size. To cut, pruned() fingerprints each reading so that repeats drop
 * out, sorts the rest by preference, and takes them in that order until the count or the node
 * budget is used up. The steps hand on indices into the input, which also restore its order at the
 * end.
 */
#include "types/checker/readings.h"

#include "types/checker/effort.h"
#include "types/checker/renumbering.h"
#include "types/typeshapes.h"

#include <algorithm>
#include <bitset>
#include <set>
#include <tuple>
#include <vector>

namespace Norvane {

namespace {

constexpr int maxReadings = 96;
constexpr int maxReadingsWhenStrained = 12;
/// For the types and assumptions of all the readings of one expression together.
constexpr int maxNodes = 1500;

/// Two numbers for each node of a reading. Readings that differ only in the numbers of their variables have
/// the same.
using Fingerprint = std::vector<int>;

void appendFingerprint(Fingerprint& fingerprint, const ExpressionType& type, Renumbering& renumbering)
{
    fingerprint.push_back(type.type());
    if (TypeShapes::hasSize(type))
        fingerprint.push_back(renumbering.size(type.size()));
    else if (type.type() == ExpressionType::Any && !TypeShapes::isVariadic(type))
        fingerprint.push_back(renumbering.star(type.anyValue()));
    else if (type.type() == ExpressionType::Object)
        fingerprint.push_back(static_cast<int>(qHash(type.objectName())));
    else
        fingerprint.push_back(-type.parameters().size());

    for (const ExpressionType& contained : type.parameters())
        appendFingerprint(fingerprint, contained, renumbering);
}

Fingerprint fingerprintOf(const ExpressionType& reading, Effort& effort)
{
    // A supply of its own starts the numbers afresh for each reading, so that variables 7, 9, 7
    // and 4, 5, 4 both become 1, 2, 1. One renumbering serves the type and its assumptions, so a
    // variable that they share still counts as shared.
    VariableSupply supply;
    Renumbering renumbering(supply, effort);
    Fingerprint fingerprint;
    appendFingerprint(fingerprint, reading, renumbering);
    // The names are left out, as the readings of one expression assume something of the same
    // names.
    for (const ExpressionType& assumed : reading.assumptions())
        appendFingerprint(fingerprint, assumed, renumbering);
    return fingerprint;
}

int kindsAssumedBy(const ExpressionType& reading)
{
    // set() throws for a position past the end, so no assumed type may be numbered above Matrix.
    std::bitset<ExpressionType::Matrix + 1> kinds;
    for (const ExpressionType& assumed : reading.assumptions())
        kinds.set(assumed.type());
    return static_cast<int>(kinds.count());
}

struct Candidate
{
    int kinds;
    int nodes;
    int index;
};
using Candidates = std::vector<Candidate>;

Candidates distinctCandidates(const Readings& readings, Effort& effort)
{
    Candidates candidates;
    std::set<Fingerprint> seen;
    for (int i = 0; i < readings.size() && !effort.hasGivenUp(); ++i) {
        const auto [fingerprint, isNew] = seen.insert(fingerprintOf(readings.at(i), effort));
        const int nodes = static_cast<int>(fingerprint->size() / 2);
        effort.spend(nodes);
        if (isNew)
            candidates.push_back({kindsAssumedBy(readings.at(i)), nodes, i});
    }
    return candidates;
}

// Needs at least one candidate. The smallest goes first whatever it assumes: kinds and nodes of
// (1, 9), (2, 3), (1, 5) end up as (2, 3), (1, 5), (1, 9). The index settles ties, which keeps the
// order the same from run to run.
void sortByPreference(Candidates& candidates)
{
    const auto smaller = [](const Candidate& a, const Candidate& b) { return a.nodes < b.nodes; };
    std::iter_swap(candidates.begin(), std::min_element(candidates.begin(), candidates.end(), smaller));
    std::sort(candidates.begin() + 1, candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::tie(a.kinds, a.nodes, a.index) < std::tie(b.kinds, b.nodes, b.index);
    });
}

} // namespace

Readings toReadings(const ExpressionType& type)
{
    if (type.isError())
        return {};
    return type.type() == ExpressionType::Many ? type.alternatives() : Readings{type};
}

ExpressionType toType(const Readings& readings)
{
    return readings.size() > 1 ? ExpressionType(ExpressionType::Many, readings) : readings.value(0);
}

ExpressionType bare(ExpressionType reading)
{
    reading.assumptions().clear();
    return reading;
}

Readings bareAll(Readings readings)
{
    for (ExpressionType& reading : readings)
        reading.assumptions().clear();
    return readings;
}

ExpressionType assuming(ExpressionType type, const ExpressionType& reading)
{
    type.assumptions() = reading.assumptions();
    return type;
}

// Each assumption takes at least one node, so two readings with 751 of them need more than
// maxNodes, and pruned() keeps just one.
bool crowdsOutOthers(const ExpressionType& reading)
{
    return reading.assumptions().size() > maxNodes / 2;
}

bool assumesMuch(const ExpressionType& reading)
{
    constexpr int manyNames = 64;
    return reading.assumptions().size() >= manyNames;
}

Readings pruned(const Readings& readings, Effort& effort, Readings* cut)
{
    // Once the effort has given up, even a single reading is not returned: the result is empty.
    if (readings.size() < 2 && !effort.hasGivenUp())
        return readings;
    Candidates candidates = distinctCandidates(readings, effort);
    if (effort.hasGivenUp())
        return {};
    sortByPreference(candidates);

    const std::size_t limit = effort.isStrained() ? maxReadingsWhenStrained : maxReadings;
    std::set<int> kept;
    int nodes = 0;
    for (const Candidate& candidate : candidates) {
        // Candidates that are cut count too, so once the sum passes maxNodes all later ones are
        // cut: of 700, 900 and 50 nodes, only the 700 stay. The first is kept whatever its size.
        nodes += candidate.nodes;
        if (!kept.empty() && (kept.size() == limit || nodes > maxNodes)) {
            if (cut)
                *cut += readings.at(candidate.index);
            continue;
        }
        kept.insert(candidate.index);
    }

    Readings result;
    for (int index : kept)
        result += readings.at(index);
    return result;
}

} // namespace Norvane
