/*
 * Turns the text of a cn element into a number and compares numbers. readNumberElement() picks a
 * reader by the type attribute, and setValue() reaches it through readNumber(), which fills in the
 * default attributes. Text that cannot be read gives an empty optional.
 */
#include <norvane/abstractexpressionvisitor.h>
#include <norvane/cn.h>

#include "tree/nodes/nodes.h"

#include <QDomElement>

#include <algorithm>
#include <cmath>
#include <optional>

namespace Norvane {

namespace {

bool areClose(double a, double b)
{
    constexpr double tolerance = 0x1p-51;
    // The test for equality comes first because the difference of two equal infinities is NaN,
    // which is below no tolerance. The tolerance is absolute: neighbouring doubles just above 1
    // are 2^-52 apart and count as close, but from 2 upwards two different doubles never do.
    return a == b || std::abs(a - b) < tolerance;
}

/// Unlike QDomElement::text(), this spells out the entity references that the document does not define.
QString textWithEntities(const QDomElement& element)
{
    QString text;
    // An undefined &pi; arrives as a reference node named pi and becomes "&pi;" again, the form
    // that readConstant() looks up.
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isEntityReference())
            text += u'&' + node.nodeName() + u';';
        else if (node.isText())
            text += node.nodeValue();
    }
    return text;
}

std::optional<Cn> readReal(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional(Cn(value)) : std::nullopt;
}

bool isDecimalInteger(QStringView text)
{
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.mid(1);
    // With no digits at all this is still true, but readReal() then refuses the text.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<Cn> readInteger(const QString& text, int base)
{
    constexpr int byPrefix = 0;
    constexpr int largestBase = 36;
    // Base 0 lets the prefix decide, so 0x1F is 31. A base attribute that is not a number also
    // arrives as 0.
    if (base != byPrefix && (base < 2 || base > largestBase))
        return std::nullopt;

    bool ok = false;
    const int value = text.toInt(&ok, base);
    if (ok)
        return Cn(value);
    // A whole number beyond 32 bits is a Real.
    return base == 10 && isDecimalInteger(text) ? readReal(text) : std::nullopt;
}

std::optional<Cn> readConstant(const QString& text)
{
    static const std::pair<const char*, Cn> constants[] = {
        {"&pi;", Cn::pi()},   {"&ee;", Cn::e()},        {"&ExponentialE;", Cn::e()},
        {"&true;", Cn(true)}, {"true", Cn(true)},       {"&false;", Cn(false)},
        {"false", Cn(false)}, {"&gamma;", Cn::euler()}, {"&ImaginaryI;", Cn(std::complex<double>(0, 1))},
    };
    for (const auto& [name, number] : constants) {
        if (text == QLatin1String(name))
            return number;
    }
    return std::nullopt;
}

std::optional<Cn> readNumber(const QDomElement& element)
{
    if (element.tagName() != u"cn")
        return std::nullopt;
    return readNumberElement(textWithEntities(element),
                             element.attribute(QStringLiteral("type"), QStringLiteral("integer")),
                             element.attribute(QStringLiteral("base"), QStringLiteral("10")));
}

} // namespace

std::optional<Cn> readNumberElement(const QString& text, const QString& type, const QString& base)
{
    if (type == u"real")
        return readReal(text.trimmed());
    if (type == u"integer")
        return readInteger(text.trimmed(), base.toInt());
    if (type == u"constant")
        return readConstant(text);
    return std::nullopt;
}

bool Cn::isWhole() const
{
    // Infinity equals its own floor, so it has to be ruled out separately.
    return m_format != Char && !isComplex() && std::isfinite(m_value) && m_value == std::floor(m_value);
}

bool Cn::setValue(const QDomElement& element)
{
    // On failure the number is rebuilt from m_value alone, without its imaginary part or Char
    // format.
    const std::optional<Cn> number = readNumber(element);
    *this = number.value_or(Cn(m_value));
    return number.has_value();
}

bool Cn::operator==(const Cn& other) const
{
    // A character never equals a number, whatever their values; other differences of format do not
    // count.
    return (m_format == Char) == (other.m_format == Char) && areClose(m_value, other.m_value)
           && areClose(m_imaginaryPart, other.m_imaginaryPart);
}

QVariant Cn::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

bool Cn::matches(const Object* exp, Bindings*) const
{
    const Cn* number = objectCast<Cn>(exp);
    return number && *this == *number;
}

} // namespace Norvane
