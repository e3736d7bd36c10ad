#pragma once

#include <norvane/object.h>

#include <QVector>

namespace Norvane {

/// A node with an ordered run of children: the base of vectors, lists, matrices, containers and
/// applications. Nothing about the children is cached, so they may be changed in place.
class NORVANE_CORE_EXPORT Composite : public Object
{
public:
    ~Composite() override;
    Composite& operator=(const Composite&) = delete;

    static constexpr bool covers(ObjectType type)
    {
        return type == vector || type == list || type == apply || type == container || type == matrix
               || type == matrixrow;
    }

    int size() const { return m_children.size(); }
    bool isEmpty() const { return m_children.isEmpty(); }

    const Object* at(int index) const { return m_children.at(index); }
    Object* at(int index) { return m_children.at(index); }
    const Object* last() const { return m_children.last(); }

    auto begin() const { return m_children.cbegin(); }
    auto end() const { return m_children.cend(); }

    const QVector<Object*>& children() const { return m_children; }
    /// Whoever takes a child out of its slot owns it; whoever fills a slot hands the child over.
    QVector<Object*>& children() { return m_children; }

    /// Takes @p child over.
    virtual void appendBranch(Object* child);
    /// Deletes the child at @p index and takes @p child over in its place.
    void replace(int index, Object* child);

    /// Whether there are children and all of them are zero.
    bool isZero() const override;
    /// Matches a node of the same object type child by child.
    bool matches(const Object* exp, Bindings* found) const override;

protected:
    explicit Composite(ObjectType type, int capacity = 0);
    /// Copies the children of @p other deeply.
    Composite(ObjectType type, const Composite& other);

    bool hasEqualChildren(const Composite& other) const;

private:
    QVector<Object*> m_children;
};

} // namespace Norvane
