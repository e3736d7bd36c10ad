#pragma once

#include <QtGlobal>

#include <algorithm>
#include <utility>
#include <vector>

/// Something for each point of a lattice that is asked for, kept in one block of memory: tracing asks for
/// some hundred thousand points at a time, which a hash of nodes would allocate one by one.
template <typename Value>
class LatticeMap
{
public:
    /// Makes room for so many entries at once.
    explicit LatticeMap(std::size_t expected)
        : m_slots(std::max<std::size_t>(64, roundedUp(2 * expected)))
    {
    }

    /// The entry of a point, and whether this call added it, as Value{}. The reference holds until the next
    /// call.
    std::pair<Value&, bool> insert(int column, int row)
    {
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        const quint64 key = quint64(quint32(column)) << 32 | quint32(row);
        Slot& slot = slotFor(key);
        const bool isNew = !slot.isUsed;
        if (isNew) {
            slot = {key, Value{}, true};
            ++m_count;
        }
        return {slot.value, isNew};
    }

private:
    struct Slot
    {
        quint64 key;
        Value value;
        bool isUsed;
    };

    /// The slot that holds the key, or else the empty one where it belongs.
    Slot& slotFor(quint64 key)
    {
        const std::size_t mask = m_slots.size() - 1;
        // Neighbouring points differ in few bits, which mixing spreads over all of them.
        quint64 mixed = (key ^ key >> 30) * 0xbf58476d1ce4e5b9;
        mixed = (mixed ^ mixed >> 27) * 0x94d049bb133111eb;
        std::size_t index = (mixed ^ mixed >> 31) & mask;
        while (m_slots[index].isUsed && m_slots[index].key != key)
            index = (index + 1) & mask;
        return m_slots[index];
    }

    static std::size_t roundedUp(std::size_t size)
    {
        std::size_t power = 1;
        while (power < size)
            power *= 2;
        return power;
    }

    void grow()
    {
        std::vector<Slot> old(2 * m_slots.size());
        old.swap(m_slots);
        for (const Slot& slot : old) {
            if (slot.isUsed)
                slotFor(slot.key) = slot;
        }
    }

    /// A power of two in number, at most half of them used.
    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};
