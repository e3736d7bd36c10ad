#include "kinds/marchingsquares.h"

#include "kinds/coordinates.h"

#include <QHash>
#include <QVarLengthArray>

using namespace Norvane;

namespace {

enum Corner { BottomLeft, TopLeft, BottomRight, TopRight };

/// Beyond this many, seeds of edge 1 give way to larger ones.
constexpr double maxSeeds = 300'000;
/// A level with more squares is not divided further: a curve that dense is a blur anyway.
constexpr std::size_t maxCellsToDivide = 100'000;
/// However thin the box, its longer side is not cut much finer than this.
constexpr double maxCellsAlongBox = 8192;
/// More than any lattice has rows, and odd, so that the keys of a hash spread well.
constexpr quint64 keysPerColumn = 1'000'003;

/// The number of seeds of this edge that start within @p range.
double seedsAlong(Range range, double edge)
{
    return std::floor(range.length() / (edge / 2)) + 1;
}

/// 1, unless the box is too small or too large for that.
double seedEdge(Range x, Range y)
{
    const double longer = std::max(x.length(), y.length());
    if (longer < 0.5)
        return longer / 16;
    if (longer > maxCellsAlongBox || seedsAlong(x, 1) * seedsAlong(y, 1) > maxSeeds)
        return longer / 128;
    return 1;
}

/// The edge at which a square is small enough to give a segment.
double leafEdge(Range x, Range y)
{
    constexpr double usual = 0.05;
    const auto [shorter, longer] = std::minmax({x.length(), y.length()});
    const double proportional = shorter / 256;
    return std::max(usual < proportional && proportional < 1 ? usual : proportional,
                    longer / maxCellsAlongBox);
}

} // namespace

bool MarchingSquares::Cell::isCrossed() const
{
    const auto count = [this](auto predicate) {
        return std::count_if(values.begin(), values.end(), predicate);
    };
    const auto positives = count([](double value) { return value > 0; });
    const auto missing = count([](double value) { return std::isnan(value); });
    const auto corners = static_cast<std::ptrdiff_t>(values.size());
    // Beside where the field has no value, the curve may come closer to it than any corner shows.
    if (missing != 0)
        return missing != corners;
    return positives != 0 && positives != corners;
}

bool MarchingSquares::Cell::hasValueAtEveryCorner() const
{
    return std::none_of(values.begin(), values.end(), [](double value) { return std::isnan(value); });
}

void MarchingSquares::setWorld(Range x, Range y)
{
    m_x = x;
    m_y = y;
    m_cellSize = seedEdge(x, y);
    m_minCellSize = leafEdge(x, y);
}

void MarchingSquares::confine(Range x, Range y)
{
    const double spacing = m_cellSize / 2;
    const auto narrowed = [spacing](Range whole, Range part) {
        const double skipped = std::floor((part.min - whole.min) / spacing) * spacing;
        return Range{whole.min + std::max(skipped, 0.0), std::min(whole.max, part.max)};
    };
    m_x = narrowed(m_x, x);
    m_y = narrowed(m_y, y);
}

QVector<QLineF> MarchingSquares::buildGeometry()
{
    // Sizes that are not normal numbers cannot be halved reliably.
    if (!m_x.isProper() || !m_y.isProper() || !std::isnormal(m_minCellSize))
        return {};

    Level level = findSeedCells();
    while (level.edge > m_minCellSize && level.cells.size() <= maxCellsToDivide)
        level = subdivide(level);

    QVector<QLineF> segments;
    segments.reserve(static_cast<int>(level.cells.size()));
    for (const Cell& cell : level.cells)
        addCellSegments(level, cell, segments);
    return segments;
}

/// While there is no seed the lattice shrinks towards the origin, where a curve too small for it is
/// likeliest.
MarchingSquares::Level MarchingSquares::findSeedCells()
{
    Level level{{m_x.min, m_y.min}, m_cellSize, {}};
    searchLattice(level);
    while (level.cells.empty() && level.edge > m_minCellSize) {
        level.origin /= 2;
        level.edge /= 2;
        searchLattice(level);
    }
    return level;
}

void MarchingSquares::searchLattice(Level& level)
{
    // The last seeds reach two points further than they start.
    const int columns = static_cast<int>(seedsAlong(m_x, m_cellSize)) + 2;
    const int rows = static_cast<int>(seedsAlong(m_y, m_cellSize)) + 2;

    std::vector<double> values(columns * rows);
    const auto valueAt = [&](int column, int row) -> double& { return values[column * rows + row]; };
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const QPointF point = level.pointAt(column, row);
            valueAt(column, row) = fieldValue(point.x(), point.y());
            if (column < 2 || row < 2)
                continue;
            const Cell cell{column - 2,
                            row - 2,
                            {valueAt(column - 2, row - 2), valueAt(column - 2, row), valueAt(column, row - 2),
                             valueAt(column, row)}};
            if (cell.isCrossed())
                level.cells.push_back(cell);
        }
    }
}

MarchingSquares::Level MarchingSquares::subdivide(const Level& level)
{
    // Squares that touch or overlap ask for the same points.
    QHash<quint64, double> known;
    const auto valueAt = [&](int column, int row) {
        const quint64 key = column * keysPerColumn + row;
        auto value = known.constFind(key);
        if (value == known.constEnd()) {
            const QPointF point = level.pointAt(column, row);
            value = known.insert(key, fieldValue(point.x(), point.y()));
        }
        return *value;
    };

    Level finer{level.origin, level.edge / 2, {}};
    for (const auto& [column, row, corners] : level.cells) {
        const double values[3][3] = {
            {corners[BottomLeft], valueAt(column, row + 1), corners[TopLeft]},
            {valueAt(column + 1, row), valueAt(column + 1, row + 1), valueAt(column + 1, row + 2)},
            {corners[BottomRight], valueAt(column + 2, row + 1), corners[TopRight]},
        };
        for (const int x : {0, 1}) {
            for (const int y : {0, 1}) {
                const Cell quarter{2 * (column + x),
                                   2 * (row + y),
                                   {values[x][y], values[x][y + 1], values[x + 1][y], values[x + 1][y + 1]}};
                if (quarter.isCrossed())
                    finer.cells.push_back(quarter);
            }
        }
    }
    return finer;
}

void MarchingSquares::addCellSegments(const Level& level, const Cell& cell, QVector<QLineF>& segments)
{
    // Beside where the field has no value, a segment would only guess at the curve.
    if (!cell.hasValueAtEveryCorner())
        return;

    // Left, top, right and bottom.
    constexpr std::pair<Corner, Corner> edges[] = {
        {BottomLeft, TopLeft}, {TopLeft, TopRight}, {BottomRight, TopRight}, {BottomLeft, BottomRight}};
    const auto position = [&](Corner corner) {
        return level.pointAt(cell.column + 2 * (corner / 2), cell.row + 2 * (corner % 2));
    };

    QVarLengthArray<QPointF, 4> crossings;
    for (const auto& [from, to] : edges) {
        if (!crossesZero(cell.values[from], cell.values[to]))
            continue;
        const double share = cell.values[from] / (cell.values[from] - cell.values[to]);
        const QPointF crossing = position(from) + share * (position(to) - position(from));
        if (isFinite(crossing))
            crossings.append(crossing);
    }

    if (crossings.size() == 4) {
        // A saddle gets a single segment, between opposite edges.
        const int first = cell.values[BottomLeft] > 0 ? 0 : 1;
        segments.append({crossings[first], crossings[first + 2]});
    } else if (crossings.size() >= 2) {
        segments.append({crossings[0], crossings[1]});
    }
}
