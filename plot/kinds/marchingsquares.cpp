#include "kinds/marchingsquares.h"

#include "kinds/coordinates.h"

#include "kinds/latticemap.h"

#include <QVarLengthArray>

#include <tuple>

using namespace Norvane;

namespace {

enum Corner { BottomLeft, TopLeft, BottomRight, TopRight };

/// Beyond this many, seeds of edge 1 give way to larger ones.
constexpr double maxSeeds = 300'000;
/// A level with more squares is not divided further: a curve that dense is a blur anyway.
constexpr std::size_t maxCellsToDivide = 100'000;
/// As many as dividing so many squares can give.
constexpr std::size_t maxCellsToFollow = 4 * maxCellsToDivide;
/// A square with no value at any corner is quartered while the box holds fewer than this many squares of
/// its size. The search for where the field has a value then takes at most four times as many samples.
constexpr double maxSearchedCellsInBox = 16'384;
/// However thin the box, its longer side is not cut much finer than this.
constexpr double maxCellsAlongBox = 8192;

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

bool MarchingSquares::Cell::hasValueAtSomeCorner() const
{
    return !std::all_of(values.begin(), values.end(), [](double value) { return std::isnan(value); });
}

QRectF MarchingSquares::Level::square(const Cell& cell) const
{
    return QRectF(pointAt(cell.column, cell.row), pointAt(cell.column + 2, cell.row + 2)).normalized();
}

/// The next level, of squares of half the edge: the quarters of a level's squares that the curve crosses,
/// or that are searched for where the field has a value, and then the squares into which the curve leaves
/// them.
class MarchingSquares::Refinement
{
public:
    Refinement(MarchingSquares& squares, const Level& coarser)
        : m_squares(squares)
        , m_level{coarser.origin, coarser.edge / 2, {}, {}}
        , m_points(4 * (coarser.cells.size() + coarser.unknown.size()))
    {
        for (const Cell& cell : coarser.cells)
            addQuarters(cell);
        if (coarser.edge > squares.m_searchCellSize) {
            for (const Cell& cell : coarser.unknown)
                addQuarters(cell);
        }
        followCurve();
    }

    Level take() && { return std::move(m_level); }

private:
    /// The lattice of this level has twice the columns and rows of the coarser one.
    void addQuarters(const Cell& parent)
    {
        const int column = 2 * parent.column;
        const int row = 2 * parent.row;
        setValue(column, row, parent.values[BottomLeft]);
        setValue(column, row + 4, parent.values[TopLeft]);
        setValue(column + 4, row, parent.values[BottomRight]);
        setValue(column + 4, row + 4, parent.values[TopRight]);
        for (const int x : {0, 2}) {
            for (const int y : {0, 2})
                add(column + x, row + y);
        }
    }

    /// Squares that touch or overlap come from several parents, but are added once.
    void add(int column, int row)
    {
        bool& isAdded = m_points.insert(column, row).first.startsCell;
        if (std::exchange(isAdded, true))
            return;
        const Cell cell{column,
                        row,
                        {valueAt(column, row), valueAt(column, row + 2), valueAt(column + 2, row),
                         valueAt(column + 2, row + 2)}};
        if (cell.isCrossed())
            m_level.cells.push_back(cell);
        else if (!cell.hasValueAtSomeCorner())
            m_level.unknown.push_back(cell);
    }

    /// A coarser square can miss the curve that its quarters find: it may cross a side of the square and
    /// return, or lie along a side, where the field's sign is rounding. So wherever the curve crosses a side
    /// of a square into one that is not here, that one is added, until the curve is followed whole within
    /// the box.
    void followCurve()
    {
        // Left, top, right and bottom, and the step to the square beyond each.
        constexpr std::tuple<Corner, Corner, int, int> sides[] = {{BottomLeft, TopLeft, -2, 0},
                                                                  {TopLeft, TopRight, 0, 2},
                                                                  {BottomRight, TopRight, 2, 0},
                                                                  {BottomLeft, BottomRight, 0, -2}};
        for (std::size_t i = 0; i < m_level.cells.size() && m_level.cells.size() < maxCellsToFollow; ++i) {
            const Cell cell = m_level.cells[i];
            for (const auto& [from, to, columns, rows] : sides) {
                if (crossesZero(cell.values[from], cell.values[to])
                    && overlapsBox(cell.column + columns, cell.row + rows))
                    add(cell.column + columns, cell.row + rows);
            }
        }
    }

    bool overlapsBox(int column, int row) const
    {
        const QPointF low = m_level.pointAt(column, row);
        const QPointF high = m_level.pointAt(column + 2, row + 2);
        return high.x() > m_squares.m_x.min && low.x() < m_squares.m_x.max && high.y() > m_squares.m_y.min
               && low.y() < m_squares.m_y.max;
    }

    void setValue(int column, int row, double value)
    {
        LatticePoint& point = m_points.insert(column, row).first;
        point.value = value;
        point.hasValue = true;
    }

    double valueAt(int column, int row)
    {
        LatticePoint& point = m_points.insert(column, row).first;
        if (!point.hasValue) {
            const QPointF at = m_level.pointAt(column, row);
            point.value = m_squares.fieldValue(at.x(), at.y());
            point.hasValue = true;
        }
        return point.value;
    }

    MarchingSquares& m_squares;
    Level m_level;
    struct LatticePoint
    {
        double value;
        bool hasValue;
        /// Whether the square whose lower left corner is here has been added.
        bool startsCell;
    };

    LatticeMap<LatticePoint> m_points;
};

void MarchingSquares::setWorld(Range x, Range y)
{
    m_x = x;
    m_y = y;
    m_cellSize = seedEdge(x, y);
    m_minCellSize = leafEdge(x, y);
    m_searchCellSize = std::max(m_minCellSize, std::sqrt(x.length() * y.length() / maxSearchedCellsInBox));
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

QVector<MarchingSquares::Segment> MarchingSquares::buildGeometry()
{
    // Sizes that are not normal numbers cannot be halved reliably.
    if (!m_x.isProper() || !m_y.isProper() || !std::isnormal(m_minCellSize))
        return {};

    Level level = findSeedCells();
    while (level.edge > m_minCellSize && level.cells.size() <= maxCellsToDivide) {
        const bool searches = !level.unknown.empty() && level.edge > m_searchCellSize;
        if (level.cells.empty() && !searches)
            break;
        level = Refinement(*this, level).take();
    }

    QVector<Segment> segments;
    segments.reserve(static_cast<int>(level.cells.size()));
    for (const Cell& cell : level.cells)
        addCellSegments(level, cell, segments);
    return segments;
}

/// While there is no seed, and no square without a value to search, the lattice shrinks towards the origin,
/// where a curve too small for it is likeliest.
MarchingSquares::Level MarchingSquares::findSeedCells()
{
    Level level{{m_x.min, m_y.min}, m_cellSize, {}, {}};
    searchLattice(level);
    while (level.cells.empty() && level.unknown.empty() && level.edge > m_minCellSize) {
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
            else if (!cell.hasValueAtSomeCorner())
                level.unknown.push_back(cell);
        }
    }
}

void MarchingSquares::addCellSegments(const Level& level, const Cell& cell, QVector<Segment>& segments)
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

    const QRectF square = level.square(cell);
    if (crossings.size() == 4) {
        // A saddle gets a single segment, between opposite edges.
        const int first = cell.values[BottomLeft] > 0 ? 0 : 1;
        segments.append({{crossings[first], crossings[first + 2]}, square});
    } else if (crossings.size() >= 2) {
        segments.append({{crossings[0], crossings[1]}, square});
    }
}
