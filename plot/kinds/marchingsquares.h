#pragma once

#include "kinds/sampling.h"

#include <QLineF>
#include <QRectF>
#include <QVector>

#include <array>
#include <vector>

/// Traces the curves on which a field is 0.
///
/// Squares that overlap by half are laid over the box. Those whose corners differ in sign are the seeds. They
/// are quartered again and again, keeping the quarters that the curve crosses, and each that is left at the
/// end gives one segment. Where the curve crosses the side of a square into one that was not kept, as it
/// can where the field is 0 to rounding all along a line of the squares, that square is taken in too, so
/// the curve is followed whole. The work is bounded whatever the box and the field.
///
/// Where the field has no value it is NaN. A square with such a corner and one with a value is quartered
/// all the same, since the curve may pass between them, but gives no segment: the curve stops within the
/// smallest square of where the field fails, and no line is drawn along that edge. A square with no value
/// at any corner may still hold some where it has one, as a narrow strip, so it is quartered too, down to
/// the smallest square, or to squares some hundred thousand of which fill the box if those are larger.
class MarchingSquares
{
public:
    /// A piece of the curve, and the square it was traced in.
    struct Segment
    {
        QLineF line;
        QRectF square;
    };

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
    /// Finite segments, none if a side of the box is not a proper range. They may reach past the box by a
    /// square.
    QVector<Segment> buildGeometry();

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
        bool hasValueAtSomeCorner() const;
    };

    /// Squares of one size. The lattice is spaced by half their edge, so it holds their centres too.
    struct Level
    {
        QPointF origin;
        double edge;
        /// The squares that the curve crosses.
        std::vector<Cell> cells;
        /// The squares with no value at any corner, which are searched for where the field has one.
        std::vector<Cell> unknown;

        QPointF pointAt(int column, int row) const { return origin + QPointF(column, row) * (edge / 2); }
        QRectF square(const Cell& cell) const;
    };

    class Refinement;

    Level findSeedCells();
    void searchLattice(Level& level);
    static void addCellSegments(const Level& level, const Cell& cell, QVector<Segment>& segments);

    Norvane::Range m_x{};
    Norvane::Range m_y{};
    double m_cellSize = 1;
    double m_minCellSize = 1;
    /// Squares with no value at any corner are quartered while their edge is longer than this.
    double m_searchCellSize = 1;
};
