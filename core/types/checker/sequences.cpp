// The types of lists, vectors and matrices: the readings that all their elements share.
//
// Most elements join the readings of those before them in place (Inference::shareInPlace), at the cost of
// what they add. Where that cannot be, two sets of readings are joined by rebuilding what both assume, which
// one element after another would cost as the square of the length; so the elements are then joined as the
// leaves of a balanced tree, in which each takes part in only as many joins as the tree is deep.

#include <norvane/expressiontypechecker.h>

#include "tree/nodes/nodes.h"
#include "types/checker/inference.h"

#include <QCoreApplication>

#include <algorithm>

namespace Norvane {

namespace {

/// The usual case in a long sequence, which needs no unification.
bool areTheSameScalar(const Readings& a, const Readings& b)
{
    const auto isScalar = [](const Readings& readings) {
        return readings.size() == 1 && readings.first().type() != ExpressionType::Any
               && !readings.first().hasContained() && readings.first().assumptions().isEmpty();
    };
    return isScalar(a) && isScalar(b) && a.first() == b.first();
}

} // namespace

/// An element of a sequence, with what it was read as, and how many elements of the same scalar type follow
/// it at once.
struct ExpressionTypeChecker::Element
{
    const Object* value;
    Readings readings;
    int repeats = 1;
};

/// What a run of neighbouring elements share, and how many of them there are.
struct ExpressionTypeChecker::Run
{
    Readings readings;
    int count;
};

ExpressionType ExpressionTypeChecker::commonType(const QList<Object*>& values)
{
    bool allFit = true;
    return toType(commonReadings(values.toVector(), &allFit));
}

Readings ExpressionTypeChecker::commonReadings(const QVector<Object*>& values, bool* allFit)
{
    if (values.isEmpty())
        return {m_inference->freshVariable()};

    QVector<Element> elements;
    QVector<Run> runs;
    bool hasSilentFailure = false;
    bool hasMisfit = false;
    for (const Object* value : values) {
        Readings readings = readingsOf(value);
        if (readings.isEmpty()) {
            // A value whose error has been reported is passed over, so as not to report it twice.
            hasSilentFailure |= m_errors.isEmpty();
            continue;
        }
        if (!hasMisfit)
            hasMisfit = !joinIntoRuns(runs, value, readings);
        if (!elements.isEmpty() && areTheSameScalar(elements.last().readings, readings))
            ++elements.last().repeats;
        else
            elements.append({value, std::move(readings)});
    }
    if (hasSilentFailure || elements.isEmpty())
        return {};

    Readings common = hasMisfit ? Readings() : joinedRuns(runs);
    // Where some element does not fit, what is reported depends on where the misfit lies, which the elements
    // joined one after another tell.
    if (common.isEmpty() && !m_inference->effort().hasGivenUp())
        common = joinedInTurn(elements, allFit);
    return common;
}

/// Adds an element to the runs. It joins the last run while that assumes little, and starts a new one
/// otherwise; each run is kept at least as long as all those after it together, so that no run takes part in
/// more joins than there are runs. False if the element does not fit those before it.
bool ExpressionTypeChecker::joinIntoRuns(QVector<Run>& runs, const Object* value, const Readings& readings)
{
    if (!runs.isEmpty() && joinCheaply(runs.last().readings, value, readings)) {
        ++runs.last().count;
    } else if (runs.isEmpty() || assumesMuch(runs.last().readings.first())) {
        runs.append({readings, 1});
    } else {
        runs.last().readings = m_inference->shared(runs.last().readings, readings);
        ++runs.last().count;
    }
    while (runs.size() > 1 && runs.at(runs.size() - 2).count <= runs.last().count) {
        const Run last = runs.takeLast();
        joinRun(runs.last().readings, last.readings);
        runs.last().count += last.count;
    }
    return !runs.last().readings.isEmpty();
}

/// What all the runs share, with the readings of the first one first.
Readings ExpressionTypeChecker::joinedRuns(QVector<Run>& runs)
{
    Readings common = runs.takeLast().readings;
    while (!runs.isEmpty() && !common.isEmpty()) {
        Readings previous = runs.takeLast().readings;
        joinRun(previous, common);
        common = std::move(previous);
    }
    return common;
}

/// Makes @p earlier what it shares with the run after it, in place where it can.
void ExpressionTypeChecker::joinRun(Readings& earlier, const Readings& later)
{
    if (!m_inference->shareInPlace(earlier, later))
        earlier = m_inference->shared(earlier, later);
}

/// What the elements share, joined one after another. After a misfit the elements that follow are joined
/// anew, so that each misfit is found where it lies and the type is that of the elements after the last.
Readings ExpressionTypeChecker::joinedInTurn(const QVector<Element>& elements, bool* allFit)
{
    Readings common;
    for (const Element& element : elements) {
        for (int i = 0; i < element.repeats; ++i) {
            if (common.isEmpty()) {
                common = element.readings;
            } else if (!joinCheaply(common, element.value, element.readings)) {
                common = m_inference->shared(common, element.readings);
                *allFit &= !common.isEmpty();
            }
        }
    }
    return common;
}

/// Joins @p readings of @p value into the @p common ones where that needs no unification. False, and nothing
/// changes, where it does.
bool ExpressionTypeChecker::joinCheaply(Readings& common, const Object* value, const Readings& readings)
{
    return areTheSameScalar(common, readings) || joinUnknown(common, value, readings)
           || joinSameScalar(common, readings) || m_inference->shareInPlace(common, readings);
}

/// Lets the unknown name @p value take the one common reading, as unification would, without going over all
/// that the reading assumes already: a list of many names would cost as the square of their number. False,
/// and nothing changes, for anything else.
bool ExpressionTypeChecker::joinUnknown(Readings& common, const Object* value, const Readings& readings)
{
    const Ci* identifier = objectCast<Ci>(value);
    if (!identifier || common.size() != 1 || readings.size() != 1)
        return false;
    // The readings of an unknown are a fresh variable, which is all that it assumes of the name.
    const ExpressionType& unknown = readings.first();
    const ExpressionType::Assumptions& assumed = unknown.assumptions();
    const bool isUnknown = unknown.type() == ExpressionType::Any && assumed.size() == 1
                           && assumed.firstKey() == identifier->name() && assumed.first() == bare(unknown);
    if (!isUnknown)
        return false;
    // A name that the reading assumes something of already is unified with it, unless that is the type
    // itself.
    ExpressionType& joined = common.first();
    const auto earlier = joined.assumptions().constFind(identifier->name());
    if (earlier != joined.assumptions().cend())
        return *earlier == bare(joined);
    joined.assumptions().insert(identifier->name(), bare(joined));
    return true;
}

/// Lets a reading of the same scalar type as the one common reading, that assumes something only of other
/// names, join it as unification would: nothing is bound, and the assumptions are put together. False, and
/// nothing changes, for anything else.
bool ExpressionTypeChecker::joinSameScalar(Readings& common, const Readings& readings)
{
    if (common.size() != 1 || readings.size() != 1)
        return false;
    ExpressionType& joined = common.first();
    const ExpressionType& next = readings.first();
    const bool isScalar =
        next.type() != ExpressionType::Any && next.type() != ExpressionType::Many && !next.hasContained();
    if (!isScalar || bare(next) != bare(joined))
        return false;
    const ExpressionType::Assumptions& assumed = next.assumptions();
    const auto isShared = [&](const QString& name) { return joined.assumptions().contains(name); };
    if (std::any_of(assumed.keyBegin(), assumed.keyEnd(), isShared))
        return false;
    for (auto entry = assumed.begin(); entry != assumed.end(); ++entry)
        joined.assumptions().insert(entry.key(), entry.value());
    return true;
}

/// The readings that the children of @p node share, with an error if some child does not fit them.
Readings ExpressionTypeChecker::checkElements(const Composite* node)
{
    bool allFit = true;
    const Readings common = commonReadings(node->children(), &allFit);
    if (!allFit && !common.isEmpty())
        addError(QCoreApplication::tr("Unexpected type"));
    return common;
}

QVariant ExpressionTypeChecker::visitSequence(const Composite* node, ExpressionType::Type kind, int size)
{
    Readings readings = checkElements(node);
    for (ExpressionType& reading : readings)
        reading = assuming(ExpressionType(kind, bare(reading), size), reading);
    return found(readings);
}

QVariant ExpressionTypeChecker::visit(const List* list)
{
    return visitSequence(list, ExpressionType::List, 0);
}

QVariant ExpressionTypeChecker::visit(const Vector* vector)
{
    return visitSequence(vector, ExpressionType::Vector, vector->size());
}

QVariant ExpressionTypeChecker::visit(const MatrixRow* row)
{
    return visitSequence(row, ExpressionType::Vector, row->size());
}

QVariant ExpressionTypeChecker::visit(const Matrix* matrix)
{
    return visitSequence(matrix, ExpressionType::Matrix, matrix->rowCount());
}

} // namespace Norvane
