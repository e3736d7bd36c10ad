#pragma once

#include <norvane/object.h>

namespace Norvane {

/// Stands where a value is required and there is none, as after a failed calculation.
class NORVANE_CORE_EXPORT None final : public Object
{
public:
    None()
        : Object(none)
    {
    }

    static constexpr bool covers(ObjectType type) { return type == none; }

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    bool matches(const Object* exp, Bindings* found) const override;
    None* copy() const override;
};

} // namespace Norvane
