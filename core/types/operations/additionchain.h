#pragma once

#include <vector>

// A star chain starts at 1, and each further element is the one before it plus any element so far. Read as
// exponents, the shortest chain to n gives the nth power with the fewest multiplications.

namespace Norvane::AdditionChain {

/// Up to here, the longest search takes about a hundredth of a second.
constexpr int largestTarget = 2048;

/// The steps of a shortest star chain to the positive @p target, at most largestTarget. A step is the index
/// of the element that it adds to the latest one: 0, 0, 2, 3, 2 stands for 1, 2, 3, 6, 12, 15. Each target is
/// searched once, on first use, and from any thread.
std::vector<int> shortest(int target);

} // namespace Norvane::AdditionChain
