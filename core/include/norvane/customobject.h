#pragma once

#include <norvane/object.h>

namespace Norvane {

/// A value of the application that expressions carry without understanding it. The copies of one custom
/// object share a plain count, so they must stay on one thread.
class NORVANE_CORE_EXPORT CustomObject final : public Object
{
public:
    /// Called with the value when the last copy goes; may be null.
    using Destructor = void (*)(const QVariant&);

    CustomObject(const QVariant& value, Destructor destroy);
    /// Adopts @p refcount, allocated with new, in which this object is already counted.
    CustomObject(const QVariant& value, Destructor destroy, int* refcount);
    ~CustomObject() override;
    Q_DISABLE_COPY(CustomObject)

    static constexpr bool covers(ObjectType type) { return type == custom; }

    const QVariant& value() const { return m_value; }

    /// A copy that holds @p value in place of this object's value, as the same object seen as another type
    /// would be. It shares the ownership: the destructor is called once the last of all the copies goes, and
    /// with the value that the first of them was made with.
    CustomObject* copyHolding(const QVariant& value) const;

    bool operator==(const CustomObject& other) const;

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    bool matches(const Object* exp, Bindings* found) const override;
    CustomObject* copy() const override;

private:
    CustomObject(const QVariant& value, const QVariant& owned, Destructor destroy, int* refcount);

    Destructor m_destroy;
    int* m_refcount;
    QVariant m_value;
    // What the destructor is called with. Each copy keeps it, so that what it holds, such as a smart pointer,
    // lives as long as any of them.
    QVariant m_owned;
};

} // namespace Norvane
