#pragma once

#include "tree/nodes/nodes.h"

namespace Norvane {

/// The result of a calculation. A number is held in place, so that it costs no allocation; anything else is
/// an owned tree.
class Value
{
public:
    Value() = default;
    explicit Value(const Cn& number)
        : m_number(number)
    {
    }
    explicit Value(ObjectPtr object)
    {
        if (const Cn* number = objectCast<Cn>(object.get()))
            m_number = *number;
        else
            m_object = std::move(object);
    }

    /// What a failed calculation gives.
    static Value none() { return Value(std::make_unique<None>()); }

    bool isNumber() const { return !m_object; }
    bool isNone() const { return m_object && m_object->type() == Object::none; }

    Cn& number() { return m_number; }
    const Object* get() const { return m_object ? m_object.get() : &m_number; }
    /// The value as a tree, which the caller owns.
    Object* release() { return m_object ? m_object.release() : m_number.copy(); }

private:
    Cn m_number;
    ObjectPtr m_object;
};

} // namespace Norvane
