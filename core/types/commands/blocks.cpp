// The commands that build matrices from smaller matrices.

#include "types/commands/arguments.h"
#include "types/commands/commandclasses.h"
#include "types/operations/builders.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

using namespace Norvane;
using namespace Norvane::Commands;

namespace {

/// Matrices placed within a larger one, which is just large enough for them and has zeros in the gaps.
class Layout
{
public:
    /// @p block is borrowed. Its top left corner goes to the given place, which counts from 0.
    void place(const Matrix* block, qint64 row, qint64 column)
    {
        m_placements.push_back({block, row, column});
        m_rows = std::max(m_rows, row + block->rowCount());
        m_columns = std::max(m_columns, column + block->columnCount());
        m_nestedEntries += entryCount(*block) - qint64{block->rowCount()} * block->columnCount();
    }

    qint64 rowCount() const { return m_rows; }
    qint64 columnCount() const { return m_columns; }

    Expression build() const
    {
        if (!withinEntryLimit(static_cast<double>(m_rows) * m_columns + m_nestedEntries))
            return failure(entryLimitError());
        const Cn zero(0);
        auto result = std::make_unique<Matrix>(static_cast<int>(m_rows), static_cast<int>(m_columns), &zero);
        for (const auto& [block, row, column] : m_placements)
            paste(*block, *result, static_cast<int>(row), static_cast<int>(column));
        return success(std::move(result));
    }

private:
    struct Placement
    {
        const Matrix* block;
        qint64 row;
        qint64 column;
    };

    static void paste(const Matrix& block, Matrix& target, int top, int left)
    {
        for (int row = 0; row < block.rowCount(); ++row) {
            for (int column = 0; column < block.columnCount(); ++column)
                target.row(top + row)->replace(left + column, copyEntry(block, row, column));
        }
    }

    std::vector<Placement> m_placements;
    qint64 m_rows = 0;
    qint64 m_columns = 0;
    /// What the entries that are no numbers hold in their turn.
    qint64 m_nestedEntries = 0;
};

/// The message if @p value cannot be a block; else empty.
QString checkBlock(const Object* value)
{
    const auto* block = objectCast<Matrix>(value);
    if (!block)
        return QCoreApplication::tr("Blocks must be matrices");
    return block->columnCount() == 0 ? QCoreApplication::tr("Do not want empty blocks") : QString();
}

/// A row of blocks, or a vector of them, which is a column. Only checked blocks may be asked about.
class Strip
{
public:
    explicit Strip(const Vector& blocks)
        : m_blocks(blocks)
    {
    }

    /// The message if this strip does not fit beside the @p first one, or within itself; else empty.
    QString check(const Strip& first) const
    {
        if (m_blocks.type() != first.m_blocks.type())
            return rowsExpectedError();
        if (m_blocks.isEmpty())
            return emptyRowError();
        if (m_blocks.size() != first.m_blocks.size())
            return QCoreApplication::tr("Number of blocks must be consistent");
        for (int index = 0; index < m_blocks.size(); ++index) {
            if (QString error = checkBlock(m_blocks.at(index)); !error.isEmpty())
                return error;
            if (across(index) != across(0) || along(index) != first.along(index))
                return QCoreApplication::tr("Blocks must have consistent size between each and other");
        }
        return {};
    }

    /// Puts a row below what @p layout holds, and a column to the right of it.
    void appendTo(Layout& layout) const
    {
        const qint64 edge = isRow() ? layout.rowCount() : layout.columnCount();
        qint64 position = 0;
        for (int index = 0; index < m_blocks.size(); ++index) {
            layout.place(block(index), isRow() ? edge : position, isRow() ? position : edge);
            position += along(index);
        }
    }

private:
    bool isRow() const { return m_blocks.type() == Object::matrixrow; }
    const Matrix* block(int index) const { return static_cast<const Matrix*>(m_blocks.at(index)); }
    /// The extent of a block in the direction of the strip, and across it.
    int along(int index) const { return isRow() ? block(index)->columnCount() : block(index)->rowCount(); }
    int across(int index) const { return isRow() ? block(index)->rowCount() : block(index)->columnCount(); }

    const Vector& m_blocks;
};

} // namespace

Expression BlockMatrixCommand::operator()(const QList<Expression>& expressions)
{
    const Arguments args(expressions);
    if (args.isEmpty())
        return failure(wrongCountError(id));

    Layout layout;
    for (int index = 0; index < args.size(); ++index) {
        if (!args.as<Vector>(index))
            return failure(rowsExpectedError());
        const Strip strip(*args.as<Vector>(index));
        if (const QString error = strip.check(Strip(*args.as<Vector>(0))); !error.isEmpty())
            return failure(error);
        strip.appendTo(layout);
    }
    return layout.build();
}

Expression BlockDiagonalMatrixCommand::operator()(const QList<Expression>& expressions)
{
    const Arguments args(expressions);
    if (args.isEmpty())
        return failure(wrongCountError(id));
    if (const QString error = checkNoneAbsent(args.values()); !error.isEmpty())
        return failure(error);

    Layout layout;
    for (int index = 0; index < args.size(); ++index) {
        if (const QString error = checkBlock(&args.at(index)); !error.isEmpty())
            return failure(error);
        layout.place(args.as<Matrix>(index), layout.rowCount(), layout.columnCount());
    }
    return layout.build();
}
