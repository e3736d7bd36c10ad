/*
 * Represents the type of an expression as a tree and does the bookkeeping for type inference. A
 * node holds a kind, contained types, a number whose meaning depends on the kind, and assumptions:
 * the types that named variables must have for this type to hold. Unknown types are numbered
 * stars, and equal numbers mean the same unknown. Alternatives gather in a Many node, which is
 * kept flat as they are added. Merging assumptions demands that both sides hold and can fail,
 * while their union keeps both possibilities open.
 */
#include <norvane/expressiontype.h>

#include <QDebug>

#include <algorithm>

namespace Norvane {

namespace {

// A function among the parts gets parentheses, so that its own arrows are not read as those of the
// outer one: (num -> num) -> num.
QString joinedTexts(const QList<ExpressionType>& types, const QString& separator)
{
    QStringList texts;
    for (const ExpressionType& type : types) {
        const QString text = type.toString();
        texts += type.type() == ExpressionType::Lambda ? QLatin1Char('(') + text + QLatin1Char(')') : text;
    }
    return texts.join(separator);
}

// Star 1 is written a and star 3 is written c. Zero and negative numbers skip the loop and give an
// empty text.
QString starText(int star)
{
    constexpr int base = 25;
    QString text;
    for (; star > 0; star /= base)
        text.prepend(QChar('a' - 1 + star % base));
    return text;
}

// Lets operator== treat a Many with one alternative as that alternative.
bool isSingleAlternative(const ExpressionType& type)
{
    return type.type() == ExpressionType::Many && type.alternatives().size() == 1;
}

/// @p type, remembering that it is what the variable @p name is in this alternative.
ExpressionType assumedOf(const QString& name, const ExpressionType& type)
{
    ExpressionType alternative = type;
    alternative.addAssumption(name, type);
    return alternative;
}

} // namespace

// The assumptions of the contained type are lifted to the new one, so they can be read at the top
// without a search through the tree.
ExpressionType::ExpressionType(Type type, const ExpressionType& contained, int any)
    : m_type(type)
    , m_any(any)
    , m_contained{contained}
    , m_assumptions(contained.m_assumptions)
{
}

ExpressionType::ExpressionType(const QString& objectName)
    : ExpressionType(Object)
{
    m_objectName = objectName;
}

// The first parameter is ignored and the result is a Many whatever is passed. An alternative that
// is itself a Many is flattened on the way in.
ExpressionType::ExpressionType(Type, const QList<ExpressionType>& alternatives)
    : ExpressionType(Many)
{
    for (const ExpressionType& alternative : alternatives)
        addAlternative(alternative);
}

// The last contained type of a function is its result. For a Many each alternative is asked in
// turn; one that is no function contributes an Error, which makes isError true for the whole
// result.
ExpressionType ExpressionType::returnValue() const
{
    if (m_type == Lambda && hasContained())
        return m_contained.last();
    if (m_type != Many)
        return ExpressionType(Error);

    ExpressionType results(Many);
    for (const ExpressionType& alternative : m_contained)
        results.addAlternative(alternative.returnValue());
    return results;
}

// An error anywhere in the tree counts, and so does a Many without alternatives, since no type is
// left to choose.
bool ExpressionType::isError() const
{
    if (m_type == Error || (m_type == Many && !hasContained()))
        return true;
    return std::any_of(m_contained.begin(), m_contained.end(),
                       [](const ExpressionType& type) { return type.isError(); });
}

QString ExpressionType::toString() const
{
    switch (m_type) {
    case Error:
        return QStringLiteral("err");
    case Value:
        return QStringLiteral("num");
    case Vector:
        return QStringLiteral("<%1,%2>").arg(joinedTexts(m_contained, QStringLiteral("$")),
                                             QString::number(m_any));
    case List:
        return QLatin1Char('[') + joinedTexts(m_contained, QStringLiteral("$")) + QLatin1Char(']');
    case Lambda:
        return joinedTexts(m_contained, QStringLiteral(" -> "));
    case Any:
        return starText(m_any);
    case Many:
        return joinedTexts(m_contained, QStringLiteral(" | "));
    case Object:
        return QLatin1String("obj:") + m_objectName;
    case Char:
        return QStringLiteral("char");
    case Bool:
        return QStringLiteral("bool");
    case Matrix:
        // The matrix holds a vector, which holds the entry type. The first number belongs to the
        // matrix itself and the second is the size of that vector, as in {num,2x3}.
        return QStringLiteral("{%1,%2x%3}")
            .arg(contained().contained().toString(), QString::number(m_any),
                 QString::number(contained().size()));
    }
    return {};
}

bool ExpressionType::operator==(const ExpressionType& other) const
{
    if (m_type == other.m_type) {
        // Outside of stars a number below 1 means that the size is open, and it agrees with any
        // other. Equality is therefore not transitive: vectors of size 2 and 3 both equal one of
        // size -1 but not each other. Stars must have the same number. Assumptions are not
        // compared.
        const bool numbersAgree = m_any == other.m_any || (m_type != Any && (m_any < 1 || other.m_any < 1));
        if (numbersAgree && m_contained == other.m_contained)
            return m_objectName == other.m_objectName;
    }
    // Each step strips one Many, so the recursion ends.
    return (isSingleAlternative(other) && *this == other.m_contained.first())
           || (isSingleAlternative(*this) && other == m_contained.first());
}

ExpressionType& ExpressionType::addParameter(const ExpressionType& type)
{
    m_contained.append(ExpressionType(type)); // The copy comes first because type may be this one.
    return *this;
}

void ExpressionType::addAlternative(const ExpressionType& type)
{
    if (type.m_type != Many) {
        addParameter(type);
        return;
    }
    // A copy, because the argument may be this very type, whose list grows during the loop. Adding
    // a Many of b and c to one that holds a leaves a, b and c side by side.
    const ExpressionType many = type;
    for (const ExpressionType& alternative : many.m_contained)
        addAlternative(alternative);
    addAssumptions(many.m_assumptions);
}

bool ExpressionType::addAssumption(const QString& name, const ExpressionType& type)
{
    // What the type itself assumes is moved up into this one first, then cleared from it, so that
    // the stored types carry no assumptions of their own.
    ExpressionType required = type;
    addAssumptions(required.m_assumptions);
    required.clearAssumptions();

    // A name that is already known must satisfy both demands, so the two are narrowed to their
    // minimum. If there is none, the old entry stays and the caller gets false.
    if (m_assumptions.contains(name)) {
        required = minimumType(required, m_assumptions.value(name));
        if (required.isError())
            return false;
    }
    m_assumptions.insert(name, required);
    return true;
}

bool ExpressionType::addAssumptions(const Assumptions& assumptions)
{
    return assumptionsMerge(m_assumptions, assumptions);
}

void ExpressionType::clearAssumptions()
{
    m_assumptions.clear();
    for (ExpressionType& type : m_contained)
        type.clearAssumptions();
}

void ExpressionType::removeAssumptions(const QStringList& names)
{
    for (const QString& name : names)
        m_assumptions.remove(name);
    for (ExpressionType& type : m_contained)
        type.removeAssumptions(names);
}

// For assumptions that must hold together. Names found on one side only are kept as they are;
// shared names are narrowed to what suits both. After a false return data may already be partly
// changed.
bool ExpressionType::assumptionsMerge(Assumptions& data, const Assumptions& incoming)
{
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): it may be the very map that is changed.
    const Assumptions added = incoming;
    Stars stars;
    for (auto it = added.begin(); it != added.end(); ++it) {
        const auto entry = data.find(it.key());
        if (entry == data.end()) {
            data.insert(it.key(), *it);
        } else if (!entry->isError()) {
            const ExpressionType minimum = minimumType(*it, *entry);
            if (minimum.isError())
                return false;
            // The stars build up over all the names, since what one variable settles can bear on
            // the next.
            stars = computeStars(stars, *it, *entry);
            *entry = minimum.starsToType(stars);
        }
    }
    // Runs over all entries again, because a star settled by a later name may also stand in the
    // type of an earlier one.
    for (ExpressionType& type : data)
        type = type.starsToType(stars);
    return true;
}

// For assumptions of which either set may hold, so a clash is no failure. If x is a number in one
// and a list in the other, x becomes a Many of both, and each alternative remembers which x it
// stands for.
void ExpressionType::assumptionsUnion(Assumptions& data, const Assumptions& incoming)
{
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): it may be the very map that is changed.
    const Assumptions added = incoming;
    for (auto it = added.begin(); it != added.end(); ++it) {
        const auto entry = data.find(it.key());
        if (entry == data.end())
            data.insert(it.key(), *it);
        else if (entry->canReduceTo(*it))
            *entry = minimumType(*entry, *it);
        else
            *entry = ExpressionType(Many, {assumedOf(it.key(), *it), assumedOf(it.key(), *entry)});
    }
}

// Reports a name only if both maps have it and neither type can be reduced to the other.
QStringList ExpressionType::wrongAssumptions(const Assumptions& a, const Assumptions& b)
{
    QStringList names;
    for (auto it = a.begin(); it != a.end(); ++it) {
        const auto other = b.find(it.key());
        if (other != b.end() && !it->canReduceTo(*other) && !other->canReduceTo(*it))
            names += it.key();
    }
    return names;
}

// Shifts all star numbers by offset and returns the first number above them, which can serve as
// the offset for another type to keep their stars apart. Star 3 with offset 4 becomes 7 and gives
// 8; without stars the offset itself comes back.
int ExpressionType::increaseStars(int offset)
{
    int next = offset;
    if (m_type == Any) {
        if (m_any > 0)
            next = m_any + offset + 1;
        m_any += offset;
    }
    for (ExpressionType& type : m_contained)
        next = std::max(next, type.increaseStars(offset));
    for (ExpressionType& type : m_assumptions)
        next = std::max(next, type.increaseStars(offset));
    return next;
}

// Numbers the stars from 1 in the order in which they first appear: 7, 4, 7 becomes 1, 2, 1.
ExpressionType& ExpressionType::simplifyStars()
{
    QMap<int, int> renumbering;
    int next = 1;
    starsSimplification(*this, renumbering, next);
    return *this;
}

// The map and the counter are shared by the whole recursion, so a star that occurs in several
// branches gets the same new number in each.
void ExpressionType::starsSimplification(ExpressionType& type, QMap<int, int>& renumbering, int& next)
{
    if (type.m_type == Any) {
        if (!renumbering.contains(type.m_any))
            renumbering.insert(type.m_any, next++);
        type.m_any = renumbering.value(type.m_any);
        return;
    }
    for (ExpressionType& contained : type.m_contained)
        starsSimplification(contained, renumbering, next);
}

QDebug operator<<(QDebug debug, const ExpressionType& type)
{
    // Restores the stream's settings at the end, so that nospace and noquote do not carry over to
    // what the caller prints next.
    const QDebugStateSaver saver(debug);
    debug.nospace().noquote() << '(' << type.toString() << ')';
    return debug;
}

} // namespace Norvane
