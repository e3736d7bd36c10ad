#include "types/operations/additionchain.h"

#include <mutex>
#include <optional>

namespace Norvane::AdditionChain {

namespace {

/// A depth-first search that tries the largest steps first.
class Search
{
public:
    explicit Search(int target)
        : m_target(target)
    {
    }

    /// Whether the chain so far can be led to the target in @p stepsLeft steps. If not, it stays as it was.
    bool extend(int stepsLeft)
    {
        const int latest = m_elements.back();
        if (stepsLeft == 0)
            return latest == m_target;

        for (int index = static_cast<int>(m_elements.size()) - 1; index >= 0; --index) {
            const int next = latest + m_elements[index];
            if (next > m_target)
                continue;
            if (reach(next, stepsLeft - 1) < m_target)
                return false;
            m_elements.push_back(next);
            m_steps.push_back(index);
            if (extend(stepsLeft - 1))
                return true;
            m_elements.pop_back();
            m_steps.pop_back();
        }
        return false;
    }

    const std::vector<int>& steps() const { return m_steps; }

private:
    /// A bound on where @p steps steps lead from @p element on the way to the target.
    int reach(int element, int steps) const
    {
        // Only a multiple of 2^(steps-1) can come from doubling at every step after the first. Any other
        // step at most triples the element that stood two steps earlier, where doubling quadruples it.
        const bool mayDoubleThroughout = steps < 2 || m_target % (1 << (steps - 1)) == 0;
        return mayDoubleThroughout ? element << steps : (3 * element) << (steps - 2);
    }

    int m_target;
    std::vector<int> m_elements{1};
    std::vector<int> m_steps;
};

std::vector<int> search(int target)
{
    Search search(target);
    int length = 0;
    while (!search.extend(length))
        ++length;
    return search.steps();
}

} // namespace

std::vector<int> shortest(int target)
{
    // Filled on demand, so that loading the library costs nothing and a power pays for its search once.
    static std::mutex mutex;
    static std::vector<std::optional<std::vector<int>>> found(largestTarget + 1);
    const std::lock_guard<std::mutex> lock(mutex);
    std::optional<std::vector<int>>& steps = found[target];
    if (!steps)
        steps = search(target);
    return *steps;
}

} // namespace Norvane::AdditionChain
