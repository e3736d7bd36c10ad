#pragma once

#include <QVarLengthArray>

#include <array>
#include <optional>
#include <utility>

/// The values of a field at the corners of a cube: finite, and none of them 0. Bits 0, 1 and 2 of a
/// corner's number are its x, y and z.
using CornerValues = std::array<double, 8>;

/// The edge of a cube that leaves @c corner in the positive direction of @c axis.
struct CubeEdge
{
    int corner;
    int axis;

    int otherCorner() const { return corner | 1 << axis; }
    bool sharesFaceWith(const CubeEdge& other) const;
};

/// The edges crossed by one closed line along which the surface meets the faces of a cube. It runs
/// anticlockwise around the surface as seen from the positive side.
using EdgeLoop = QVarLengthArray<CubeEdge, 12>;

/// The shape of the zero set of a cube's trilinear interpolant. Each loop is the rim of a disc, except that
/// two of them may be the two ends of a tube.
struct CubeContour
{
    QVarLengthArray<EdgeLoop, 4> loops;
    /// The positions in @c loops of the ends of the tube.
    std::optional<std::pair<int, int>> tube;
};

/// Works out which of the 33 cases of marching cubes a cube is in, from its values instead of from tables.
/// Two cubes that share a face cross it along the same lines, in opposite directions.
CubeContour contourOf(const CornerValues& values);
