#pragma once

#include <norvane/object.h>

namespace Norvane {

/// An identifier.
class NORVANE_CORE_EXPORT Ci final : public Object
{
public:
    /// The depth of an identifier that nothing binds; it is looked up by name in the variables table.
    static constexpr int freeDepth = -1;

    explicit Ci(const QString& name);

    static constexpr bool covers(ObjectType type) { return type == variable; }

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    /// Whether the identifier is written as the name of a called function.
    bool isFunction() const { return m_function; }
    void setFunction(bool function) { m_function = function; }

    /// The slot of a bound variable in its frame (see Expression::computeDepth()), or freeDepth.
    int depth() const { return m_depth; }
    void setDepth(int depth) { m_depth = depth; }

    /// A ci element of content MathML, the name escaped.
    QString toMathML() const;
    /// A span of the class func or var around the escaped name.
    QString toHtml() const;

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    bool matches(const Object* exp, Bindings* found) const override;
    Ci* copy() const override;

private:
    QString m_name;
    bool m_function = false;
    int m_depth = freeDepth;
};

} // namespace Norvane
