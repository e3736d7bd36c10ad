#pragma once

#include "tree/nodes/nodes.h"

// For whatever makes lists, vectors and matrices: first ask whether they may be that large, then build them.

namespace Norvane {

/// The entries of a list, vector or matrix, with everything that is nested in them.
qint64 entryCount(const Composite& value);

/// Whether a result may have that many entries. A double, so that products of sizes cannot overflow.
bool withinEntryLimit(double entries);

/// The message for a result that is not within the limit.
QString entryLimitError();

/// A Vector or MatrixRow that takes over the new nodes entryAt(index).
template <class Node = Vector, class EntryAt>
std::unique_ptr<Node> makeVector(int size, EntryAt&& entryAt)
{
    auto result = std::make_unique<Node>(size);
    for (int index = 0; index < size; ++index)
        result->appendBranch(entryAt(index));
    return result;
}

/// A matrix that takes over the new nodes entryAt(row, column).
template <class EntryAt>
std::unique_ptr<Matrix> makeMatrix(int rows, int columns, EntryAt&& entryAt)
{
    auto result = std::make_unique<Matrix>();
    for (int row = 0; row < rows; ++row) {
        const auto entryInRow = [&](int column) { return entryAt(row, column); };
        result->appendBranch(makeVector<MatrixRow>(columns, entryInRow).release());
    }
    return result;
}

/// A copy of an entry of any kind. Indexes count from 0.
inline Object* copyEntry(const Matrix& matrix, int row, int column)
{
    return matrix.row(row)->at(column)->copy();
}

} // namespace Norvane
