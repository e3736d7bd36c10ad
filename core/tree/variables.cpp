/*
 * Keeps named values in a hash that owns their trees, and logs the name of each change so that
 * others can catch up. The methods that alter the table call changed() before they touch the hash,
 * directly or through operator[]. A reader remembers a revision and later asks changedSince() what
 * happened after it.
 */
#include <norvane/variables.h>

#include "tree/nodes/nodes.h"

namespace Norvane {

namespace {

/// How many changes a table remembers by name. Whoever falls further behind starts afresh.
constexpr int rememberedChanges = 4096;

// Takes the value over and deletes the one it replaces. Indexing the table logs the change and
// gives a new name a null entry, which is harmless to delete.
void store(Variables& table, const QString& name, Object* value)
{
    delete std::exchange(table[name], value);
}

} // namespace

Variables::Variables()
{
    initializeConstants();
}

Variables::Variables(const Variables& other)
    : QHash(other)
{
    // The hash copied only pointers. Without trees of its own this table would delete those of the
    // other one in its destructor.
    for (Object*& value : static_cast<Base&>(*this))
        value = value ? value->copy() : nullptr;
}

void Variables::changed(const QString& name)
{
    ++m_revision;
    // Dropping half at once moves the list only once in 2048 changes: from 4096 names it falls to
    // 2048, and then grows by one.
    if (m_changes.size() == rememberedChanges)
        m_changes.erase(m_changes.begin(), m_changes.begin() + rememberedChanges / 2);
    m_changes.append(name);
}

std::optional<QStringList> Variables::changedSince(quint64 revision) const
{
    // With revision 10 and four names remembered, this is 6. Asking from 8 skips two names and
    // gives the last two, asking from 10 gives an empty list, and asking from 5 gives nothing, as
    // those names are gone.
    const quint64 firstRemembered = m_revision - static_cast<quint64>(m_changes.size());
    if (revision < firstRemembered || revision > m_revision)
        return std::nullopt;
    return m_changes.mid(static_cast<int>(revision - firstRemembered));
}

Variables::iterator Variables::insert(const QString& name, Object* value)
{
    changed(name);
    return Base::insert(name, value);
}

int Variables::remove(const QString& name)
{
    changed(name);
    return Base::remove(name);
}

Object* Variables::take(const QString& name)
{
    changed(name);
    return Base::take(name);
}

void Variables::clear()
{
    // The names have to be logged while the hash still has them.
    for (auto name = keyBegin(); name != keyEnd(); ++name)
        changed(*name);
    Base::clear();
}

Object*& Variables::operator[](const QString& name)
{
    // The caller may write through the reference, so even a mere look counts as a change. Reading
    // goes through value() instead.
    changed(name);
    return Base::operator[](name);
}

Variables::~Variables()
{
    qDeleteAll(*this);
}

void Variables::initializeConstants()
{
    store(*this, QStringLiteral("true"), new Cn(true));
    store(*this, QStringLiteral("false"), new Cn(false));
    store(*this, QStringLiteral("pi"), Cn::pi().copy());
    store(*this, QStringLiteral("e"), Cn::e().copy());
    store(*this, QStringLiteral("euler"), Cn::euler().copy());
    store(*this, QStringLiteral("i"), new Cn(std::complex<double>(0, 1)));
}

void Variables::modify(const QString& name, const Object* value)
{
    if (!value)
        return;
    // A stored value is calculated in a frame of its own, wherever it was cut out.
    Object* copy = value->copy();
    Expression::computeDepth(copy);
    // The copy was made before the old value is deleted here, so the given tree may be part of the
    // one it replaces.
    store(*this, name, copy);
}

void Variables::modify(const QString& name, const Expression& expression)
{
    modify(name, withoutMath(expression.tree()));
}

Cn* Variables::modify(const QString& name, const double& value)
{
    Cn* number = objectCast<Cn>(this->value(name));
    if (number) {
        // A number is altered in place, which bypasses operator[], so the change is logged by
        // hand. Pointers to it stay valid, unlike when another kind of value is replaced.
        changed(name);
        number->setValue(value);
    } else {
        number = new Cn(value);
        store(*this, name, number);
    }
    return number;
}

void Variables::rename(const QString& from, const QString& to)
{
    if (contains(from)) {
        // Both names are logged, and a value already stored under the new name is deleted. Since
        // the value is taken out first, renaming to the same name keeps it.
        Object* value = take(from);
        store(*this, to, value);
    }
}

Expression Variables::valueExpression(const QString& name) const
{
    const Object* stored = value(name);
    return stored ? Expression(stored->copy()) : Expression();
}

QString Variables::toString() const
{
    QString text = QStringLiteral("Variables(");
    for (auto entry = begin(); entry != end(); ++entry)
        text += QStringLiteral("%1=%2, ").arg(entry.key(), valueExpression(entry.key()).toString());
    return text + u')';
}

} // namespace Norvane
