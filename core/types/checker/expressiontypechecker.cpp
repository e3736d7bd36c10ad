// The checker's entry points, and the types of leaves, variables and sequences.
//
// Every node is visited once. An unknown gets a type variable of its own at each use, with the assumption
// that this is its type; a parent unifies the assumptions of its children, and a binder takes those on its
// names out again.

#include <norvane/expressiontypechecker.h>

#include "tree/treeutils.h"
#include "types/checker/inference.h"
#include "types/checker/storedtypes.h"

#include <norvane/expression.h>
#include <norvane/norvaneutils.h>
#include <norvane/sizelimits.h>
#include <norvane/variables.h>

#include <QCoreApplication>

#include <algorithm>
#include <utility>

namespace Norvane {

namespace {

/// Room for an expression and for the stored values that it leads to.
constexpr int maxDepth = 2 * Limits::nesting;

/// An error deep in a tree is reported again at every level above it, each time with the text of that level.
constexpr int maxErrors = 40;

/// The usual case in a long sequence, which needs no unification.
bool areTheSameScalar(const Readings& a, const Readings& b)
{
    const auto isScalar = [](const Readings& readings) {
        return readings.size() == 1 && readings.first().type() != ExpressionType::Any
               && !readings.first().hasContained() && readings.first().assumptions().isEmpty();
    };
    return isScalar(a) && isScalar(b) && a.first() == b.first();
}

/// @p readings without a type variable that assumes nothing, if there are others. Such a reading stands in
/// for the many readings of a part that were cut, and tells nothing that the others do not.
Readings withoutStandIn(Readings readings)
{
    const auto isStandIn = [](const ExpressionType& reading) {
        return reading.type() == ExpressionType::Any && reading.assumptions().isEmpty();
    };
    if (!std::all_of(readings.begin(), readings.end(), isStandIn))
        readings.erase(std::remove_if(readings.begin(), readings.end(), isStandIn), readings.end());
    return readings;
}

} // namespace

ExpressionTypeChecker::ExpressionTypeChecker(Variables* variables)
    : m_inference(std::make_unique<Inference>())
    , m_variables(variables)
{
}

ExpressionTypeChecker::~ExpressionTypeChecker() = default;

void ExpressionTypeChecker::initializeVars(const QMap<QString, ExpressionType>& types)
{
    m_varTypes = types;
    m_typedVariables.clear();
}

ExpressionType ExpressionTypeChecker::check(const Expression& expression)
{
    m_errors = errors();
    m_inference = std::make_unique<Inference>();
    m_undefinedIdentifiers.clear();
    m_current = ExpressionType();
    if (expression.tree())
        descend(expression.tree());
    if (m_current.type() == ExpressionType::Many)
        m_current = toType(withoutStandIn(m_current.alternatives()));
    return m_inference->normalized(m_current);
}

QStringList ExpressionTypeChecker::errors() const
{
    const Effort& effort = m_inference->effort();
    return effort.hasGivenUp() ? m_errors + QStringList(effort.reason()) : m_errors;
}

bool ExpressionTypeChecker::takesErrors() const
{
    // Whatever fails after the check was given up fails because of that.
    return m_errors.size() < maxErrors && !m_inference->effort().hasGivenUp();
}

void ExpressionTypeChecker::addError(const QString& message)
{
    if (takesErrors())
        m_errors += message;
}

/// The text of @p node, escaped for a message, unless nobody is going to read it.
QString ExpressionTypeChecker::quote(const Object* node) const
{
    return takesErrors() ? NorvaneUtils::quoted(node->toString()) : QString();
}

/// Gives the check up on meeting a tree that no reader makes.
Readings ExpressionTypeChecker::malformed()
{
    m_inference->effort().giveUp(QCoreApplication::tr("The expression is not correct"));
    return {};
}

/// Leaves the type of @p node in m_current.
void ExpressionTypeChecker::descend(const Object* node)
{
    Effort& effort = m_inference->effort();
    if (!node)
        malformed();
    else if (m_depth >= maxDepth)
        effort.giveUp(NorvaneUtils::nestingError());

    if (!effort.hasGivenUp()) {
        effort.earn();
        ++m_depth;
        node->accept(this);
        --m_depth;
    }
    if (effort.hasGivenUp())
        found({});
}

Readings ExpressionTypeChecker::readingsOf(const Object* node)
{
    descend(node);
    return toReadings(m_current);
}

/// Ends a visit.
QVariant ExpressionTypeChecker::found(const Readings& readings)
{
    m_current = toType(readings);
    return QString();
}

QVariant ExpressionTypeChecker::visit(const None*)
{
    found({});
    return {};
}

QVariant ExpressionTypeChecker::visit(const Operator*)
{
    found({});
    return {};
}

QVariant ExpressionTypeChecker::visit(const CustomObject*)
{
    // It does not know its class, so it passes for an object of whichever is wanted.
    return found({m_inference->freshVariable()});
}

QVariant ExpressionTypeChecker::visit(const Cn* number)
{
    const Cn::Format format = number->format();
    m_current = ExpressionType(format == Cn::Boolean ? ExpressionType::Bool
                               : format == Cn::Char  ? ExpressionType::Char
                                                     : ExpressionType::Value);
    return QString();
}

QVariant ExpressionTypeChecker::visit(const Ci* identifier)
{
    const QString& name = identifier->name();
    const auto bound = m_boundTypes.constFind(name);
    if (bound != m_boundTypes.cend())
        return found(bound->type() == ExpressionType::Any ? unknownReadings(name) : toReadings(*bound));
    if (m_calculating.contains(name)) {
        noteRecursion(name);
        return found(unknownReadings(name));
    }
    if (isVariableDefined(name)) {
        m_current = typeForVar(name);
        return QString();
    }
    noteUndefined(name);
    return found(unknownReadings(name));
}

Readings ExpressionTypeChecker::unknownReadings(const QString& name)
{
    ExpressionType reading = m_inference->freshVariable();
    reading.assumptions().insert(name, bare(reading));
    return {reading};
}

bool ExpressionTypeChecker::isVariableDefined(const QString& name) const
{
    return isStored(name) || m_varTypes.contains(name);
}

bool ExpressionTypeChecker::isStored(const QString& name) const
{
    noteRead(name);
    return m_variables && m_variables->contains(name);
}

ExpressionType ExpressionTypeChecker::typeForVar(const QString& name)
{
    if (m_calculating.contains(name)) {
        noteRecursion(name);
        return m_inference->freshVariable();
    }

    // As in a calculation, a variable hides the built-in function of its name.
    if (isStored(name) && !m_typedVariables.contains(name))
        typeStoredValue(name);
    else if (isStored(name))
        noteTypedValue(name);
    return instanceOfVariable(name);
}

void ExpressionTypeChecker::rememberType(const QString& name, Readings readings)
{
    for (ExpressionType& reading : readings)
        reading = bare(reading);
    const ExpressionType type = m_inference->normalized(toType(m_inference->pruned(readings)));
    if (!m_inference->effort().hasGivenUp()) {
        m_varTypes.insert(name, type);
        m_typedVariables.insert(name);
    }
}

ExpressionType ExpressionTypeChecker::instanceOfVariable(const QString& name)
{
    const ExpressionType instance = m_inference->instance(m_varTypes.value(name));
    // Only a given signature can have alternatives inside it; they become its readings.
    return m_typedVariables.contains(name) ? instance : instance.starsToType({});
}

Readings ExpressionTypeChecker::definitionReadings(const QString& name, const Object* value)
{
    const bool isOutermost = !m_calculating.contains(name);
    // What rests on a name that is being declared would be typed otherwise while it is.
    const bool isDeclaration = m_recordings.isEmpty() || m_recordings.last().name != name;
    if (m_storedTypes && isDeclaration)
        m_storedTypes->forget(name);
    m_calculating.insert(name);
    descend(value);
    if (isOutermost)
        m_calculating.remove(name);
    return tellTypeIdentity(name, m_current).alternatives();
}

ExpressionType ExpressionTypeChecker::tellTypeIdentity(const QString& name, const ExpressionType& type)
{
    const Readings readings = toReadings(type);
    Readings coherent;
    for (ExpressionType reading : readings) {
        if (!reading.assumptions().contains(name)) {
            coherent += reading;
            continue;
        }
        Unifier unifier = m_inference->unifier();
        if (unifier.unify(reading, reading.assumptions().take(name)))
            coherent += unifier.reading(reading, reading.assumptions());
    }
    if (!coherent.isEmpty())
        return ExpressionType(ExpressionType::Many, m_inference->pruned(coherent));

    if (!readings.isEmpty())
        addError(
            QCoreApplication::tr("Incoherent type for the variable '%1'").arg(NorvaneUtils::quoted(name)));
    return ExpressionType(ExpressionType::Many, Readings{type});
}

bool ExpressionTypeChecker::inferType(const ExpressionType& found, const ExpressionType& target,
                                      ExpressionType::Assumptions* assumptions)
{
    ExpressionType::Stars stars = ExpressionType::computeStars({}, found, target);
    const bool matched = ExpressionType::matchAssumptions(&stars, found.assumptions(), target.assumptions());
    const bool merged = ExpressionType::assumptionsMerge(*assumptions, found.assumptions());
    for (ExpressionType& assumed : *assumptions)
        assumed = assumed.starsToType(stars);
    return matched && merged && found.canReduceTo(target);
}

ExpressionType::Assumptions ExpressionTypeChecker::typeIs(const Object* node, const ExpressionType& type)
{
    ExpressionType::Assumptions assumptions;
    for (const ExpressionType& reading : narrowed(node, readingsOf(node), type))
        ExpressionType::assumptionsUnion(assumptions, reading.assumptions());
    return assumptions;
}

/// The @p readings of @p node that are of the given type. If there is none, an error and the type itself.
Readings ExpressionTypeChecker::narrowed(const Object* node, const Readings& readings,
                                         const ExpressionType& type)
{
    const Readings wanted = toReadings(m_inference->instance(type));
    const Readings fitting = m_inference->shared(readings, wanted);
    if (!fitting.isEmpty())
        return fitting;
    const bool isReported = readings.isEmpty() && !m_errors.isEmpty();
    if (!isReported)
        addError(QCoreApplication::tr("Cannot convert '%1' to '%2'")
                     .arg(quote(node), NorvaneUtils::quoted(type.toString())));
    return wanted;
}

ExpressionType ExpressionTypeChecker::commonType(const QList<Object*>& values)
{
    bool allFit = true;
    return toType(commonReadings(values.toVector(), &allFit));
}

Readings ExpressionTypeChecker::commonReadings(const QVector<Object*>& values, bool* allFit)
{
    if (values.isEmpty())
        return {m_inference->freshVariable()};

    Readings common;
    bool hasSilentFailure = false;
    for (const Object* value : values) {
        const Readings readings = readingsOf(value);
        if (readings.isEmpty()) {
            // A value whose error has been reported is passed over, so as not to report it twice.
            hasSilentFailure |= m_errors.isEmpty();
        } else if (common.isEmpty()) {
            common = readings;
        } else if (!areTheSameScalar(common, readings) && !joinUnknown(common, value, readings)
                   && !joinSameScalar(common, readings)) {
            common = m_inference->shared(common, readings);
            *allFit &= !common.isEmpty();
        }
    }
    return hasSilentFailure ? Readings() : common;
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
