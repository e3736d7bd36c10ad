#include <norvane/variables.h>

#include "tree/nodes/nodes.h"

namespace Norvane {

namespace {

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
    for (Object*& value : *this)
        value = value ? value->copy() : nullptr;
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
        number->setValue(value);
    } else {
        number = new Cn(value);
        store(*this, name, number);
    }
    return number;
}

void Variables::rename(const QString& from, const QString& to)
{
    if (contains(from))
        store(*this, to, take(from));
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
