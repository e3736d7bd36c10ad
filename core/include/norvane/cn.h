#pragma once

#include <norvane/object.h>

#include <complex>

class QDomElement;

namespace Norvane {

/// A number: real, whole or complex, a truth value or a character. Cheap to pass by value.
class NORVANE_CORE_EXPORT Cn final : public Object
{
public:
    /// Each numeric format includes the bits of the narrower ones.
    enum Format { Boolean = 1, Integer = 3, Real = 7, Char = 8, Complex = 23 };

    explicit Cn(double value = 0)
        : Cn(value, Real)
    {
    }
    explicit Cn(int value)
        : Cn(value, Integer)
    {
    }
    explicit Cn(unsigned int value)
        : Cn(value, Integer)
    {
    }
    explicit Cn(bool value)
        : Cn(value, Boolean)
    {
    }
    explicit Cn(QChar character)
        : Cn(character.unicode(), Char)
    {
    }
    explicit Cn(std::complex<double> value)
        : Cn()
    {
        setValue(value);
    }

    static Cn pi() { return Cn(3.141592653589793); }
    /// Euler's number to ten digits.
    static Cn e() { return Cn(2.718281828); }
    /// The Euler-Mascheroni constant to ten digits.
    static Cn euler() { return Cn(0.5772156649); }

    static constexpr bool covers(ObjectType type) { return type == Object::value; }

    /// The real part; for a character, its code.
    double value() const { return m_value; }
    double imaginaryPart() const { return m_imaginaryPart; }
    std::complex<double> complexValue() const { return {m_value, m_imaginaryPart}; }
    /// The null character unless the format is Char.
    QChar character() const { return m_format == Char ? QChar(static_cast<ushort>(m_value)) : QChar(); }
    Format format() const { return m_format; }

    /// Whether the imaginary part is other than 0.
    bool isComplex() const { return m_format == Complex; }
    /// Whether this is a finite real number without a fraction, in whatever numeric format.
    bool isWhole() const;

    void setValue(const double& value) { set(value, 0, Real); }
    void setValue(int value) { set(value, 0, Integer); }
    void setValue(unsigned int value) { set(value, 0, Integer); }
    void setValue(bool value) { set(value, 0, Boolean); }
    /// The format becomes Real if the imaginary part is 0.
    void setValue(std::complex<double> value)
    {
        if (value.imag() == 0)
            set(value.real(), 0, Real);
        else
            set(value.real(), value.imag(), Complex);
    }
    /// Reads a cn element of content MathML; false if it holds no number.
    bool setValue(const QDomElement& element);

    /// Whether both parts differ by less than 2^-51, whatever the formats. A character equals only itself.
    bool operator==(const Cn& other) const;

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    bool isZero() const override { return m_value == 0 && m_imaginaryPart == 0 && m_format != Char; }
    bool matches(const Object* exp, Bindings* found) const override;
    Cn* copy() const override { return new Cn(*this); }

private:
    Cn(double value, Format format)
        : Object(Object::value)
        , m_format(format)
        , m_value(value)
    {
    }

    void set(double value, double imaginaryPart, Format format)
    {
        m_value = value;
        m_imaginaryPart = imaginaryPart;
        m_format = format;
    }

    Format m_format;
    double m_value;
    double m_imaginaryPart = 0;
};

} // namespace Norvane
