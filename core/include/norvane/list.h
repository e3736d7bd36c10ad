#pragma once

#include <norvane/composite.h>

namespace Norvane {

/// A list. A string is a list of characters.
class NORVANE_CORE_EXPORT List final : public Composite
{
public:
    List();
    List(const List& other);

    static constexpr bool covers(ObjectType type) { return type == list; }

    /// Whether there are elements and all of them are characters.
    bool isString() const;

    bool operator==(const List& other) const { return hasEqualChildren(other); }

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    /// Whether the list is empty.
    bool isZero() const override;
    List* copy() const override;
};

} // namespace Norvane
