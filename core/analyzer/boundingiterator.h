#pragma once

#include "analyzer/valuestack.h"

#include <vector>

namespace Norvane {

/// Gives the variables of a bounded operation their slots for as long as it lives, and takes them through
/// every combination of values like an odometer, the last variable fastest.
class BoundingIterator
{
public:
    virtual ~BoundingIterator();
    Q_DISABLE_COPY(BoundingIterator)

    /// Moves to the next combination; false after the last.
    bool next();

protected:
    /// Each variable takes @p count values, at least one. The subclass calls rewind() once it is ready.
    BoundingIterator(ValueStack& stack, int variables, qint64 count);
    void rewind();

private:
    virtual const Object* valueAt(size_t variable, qint64 position) = 0;
    void moveTo(size_t variable, qint64 position);

    ValueStack& m_stack;
    int m_base;
    qint64 m_count;
    std::vector<qint64> m_positions;
};

} // namespace Norvane
