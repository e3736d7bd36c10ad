#pragma once

#include "kinds/sampling.h"

#include <QLineF>
#include <QVector>

#include <array>
#include <vector>

/// Traces the curves on which a field is 0.
///
/// Squares that overlap by half are laid over the box. Those whose corners differ in sign are the seeds. They
/// are quartered again and again, keeping the quarters that the curve crosses, and each that is left at the
/// end gives one segment. The work is bounded whatever the box and the field.
///
/// Where the field has no value it is NaN. A square with such a corner and one with a value is quartered
/// all the same, since the curve may pass between them, but gives no segment: the curve stops within the
/// smallest square of where the field fails, and no line is drawn along that edge.
class MarchingSquares
{
public:
    virtual ~MarchingSquares() = default;

    /// NaN where the field has no value.
    virtual double fieldValue(double x, double y) = 0;

    void setWorld(Norvane::Range x, Norvane::Range y);
    /// Traces only the part of the box within these ranges, with the squares that the whole box has, on the
    /// same lattice.
    void confine(Norvane::Range x, Norvane::Range y);
    /// The edge of the first squares.
    double firstCellSize() const { return m_cellSize; }
    /// Squares are quartered until their edge is no longer than this.
    double minCellSize() const { return m_minCellSize; }
    /// Finite segments, none if a side of the box is not a proper range. They may reach past the box.
    /// Where seeds overlap, the same segment comes more than once.
    QVector<QLineF> buildGeometry();

private:
    /// A square whose lower left corner is a point of its level's lattice.
    struct Cell
    {
        int column;
        int row;
        /// The field at the bottom left, top left, bottom right and top right.
        std::array<double, 4> values;

        /// Whether the curve may pass through the square: its corners differ in sign, or some have a value
        /// and some have none.
        bool isCrossed() const;
        bool hasValueAtEveryCorner() const;
    };

    /// Crossed squares of one size. The lattice is spaced by half their edge, so it holds their centres too.
    struct Level
    {
        QPointF origin;
        double edge;
        std::vector<Cell> cells;

        QPointF pointAt(int column, int row) const { return origin + QPointF(column, row) * (edge / 2); }
    };

    Level findSeedCells();
    void searchLattice(Level& level);
    Level subdivide(const Level& level);
    static void addCellSegments(const Level& level, const Cell& cell, QVector<QLineF>& segments);

    Norvane::Range m_x{};
    Norvane::Range m_y{};
    double m_cellSize = 1;
    double m_minCellSize = 1;
};
