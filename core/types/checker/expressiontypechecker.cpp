// The checker's entry points, and the types of leaves and variables.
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

void ExpressionTypeChecker::rememberType(const QString& name, const Readings& readings)
{
    const ExpressionType type = m_inference->normalized(toType(m_inference->pruned(bareAll(readings))));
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

} // namespace Norvane
