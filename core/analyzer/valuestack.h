#pragma once

#include <norvane/object.h>

#include <vector>

namespace Norvane {

/// The values of the bound variables, all borrowed. A bound identifier's depth is its slot in the current
/// frame, so whoever enters a binder pushes exactly the slots that Expression::computeDepth() counted for it.
class ValueStack
{
public:
    class Frame;

    /// Null for a slot that is missing or empty, and for the depth of a free identifier.
    const Object* slot(int depth) const
    {
        const size_t index = m_frameBase + static_cast<unsigned>(depth);
        return index < m_stack.size() ? m_stack[index] : nullptr;
    }
    void setSlot(int depth, const Object* value)
    {
        m_stack[m_frameBase + static_cast<size_t>(depth)] = value;
    }

    int frameSize() const { return static_cast<int>(m_stack.size() - m_frameBase); }
    void push(const Object* value) { m_stack.push_back(value); }
    void resizeFrame(int size) { m_stack.resize(m_frameBase + static_cast<size_t>(size)); }

private:
    std::vector<const Object*> m_stack;
    size_t m_frameBase = 0;
};

/// A new, empty frame for as long as it lives: for a call, or for a tree that was numbered on its own.
class ValueStack::Frame
{
public:
    explicit Frame(ValueStack& stack)
        : m_owner(stack)
        , m_outerBase(std::exchange(stack.m_frameBase, stack.m_stack.size()))
    {
    }
    ~Frame()
    {
        m_owner.resizeFrame(0);
        m_owner.m_frameBase = m_outerBase;
    }
    Q_DISABLE_COPY(Frame)

private:
    ValueStack& m_owner;
    size_t m_outerBase;
};

} // namespace Norvane
