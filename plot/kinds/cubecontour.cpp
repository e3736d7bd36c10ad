#include "kinds/cubecontour.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int axisCount = 3;
constexpr int cornerCount = 8;

/// Four corners, in order around a face.
using Face = std::array<int, 4>;
/// The values at the corners of a square, in order around it.
using Square = std::array<double, 4>;

/// The corners run anticlockwise as seen from outside the cube.
constexpr Face faceAcross(int axis, bool upper)
{
    const int base = upper ? 1 << axis : 0;
    const int u = 1 << (axis + 1) % axisCount;
    const int v = 1 << (axis + 2) % axisCount;
    return {base, base | (upper ? u : v), base | u | v, base | (upper ? v : u)};
}

/// The edge from the corner at @p position to the next one around the face.
CubeEdge edgeAfter(const Face& face, int position)
{
    const int from = face[position % 4];
    const int to = face[(position + 1) % 4];
    // The corners differ in bit 1, 2 or 4.
    return {from & to, (from ^ to) / 2};
}

/// Where the signs alternate around a square, its bilinear interpolant has a saddle, which joins one pair of
/// opposite corners and parts the other. Gives the first corner of the joined pair, 0 or 1.
std::optional<int> joinedDiagonal(const Square& square)
{
    const bool positive = square[0] > 0;
    if ((square[1] > 0) == positive || (square[2] > 0) != positive || (square[3] > 0) == positive)
        return std::nullopt;

    // The asymptotic decider. A tie goes to the positive pair, so that the answer does not depend on the
    // corner at which the square starts.
    const double first = square[0] * square[2];
    const double second = square[1] * square[3];
    return first > second || (first == second && positive) ? 0 : 1;
}

/// Follows the surface over the faces of one cube, and learns on the way which corners the faces connect.
class ContourTracer
{
public:
    explicit ContourTracer(const CornerValues& values)
        : m_values(values)
    {
        std::iota(m_regions.begin(), m_regions.end(), 0);
    }

    CubeContour trace()
    {
        for (int axis = 0; axis < axisCount; ++axis) {
            crossFace(faceAcross(axis, false));
            crossFace(faceAcross(axis, true));
        }
        CubeContour contour;
        chainLoops(contour);
        if (contour.loops.size() > 1)
            contour.tube = findTube(contour);
        return contour;
    }

private:
    bool isPositive(int corner) const { return m_values[corner] > 0; }
    std::optional<CubeEdge>& successor(CubeEdge edge) { return m_successors[edge.corner][edge.axis]; }

    Square valuesOn(const Face& face) const
    {
        return {m_values[face[0]], m_values[face[1]], m_values[face[2]], m_values[face[3]]};
    }

    void joinRegions(int corner, int other)
    {
        std::replace(m_regions.begin(), m_regions.end(), int(m_regions[other]), int(m_regions[corner]));
    }

    /// The region of the given sign that lies along a loop.
    int regionBeside(const EdgeLoop& loop, bool positive) const
    {
        const CubeEdge edge = loop.first();
        return m_regions[isPositive(edge.corner) == positive ? edge.corner : edge.otherCorner()];
    }

    /// Joins the crossings on a face by segments that have the positive side on their left.
    void crossFace(const Face& face)
    {
        const std::optional<int> diagonal = joinedDiagonal(valuesOn(face));
        if (diagonal)
            joinRegions(face[*diagonal], face[*diagonal + 2]);
        const bool partsPositiveCorners = diagonal && !isPositive(face[*diagonal]);

        const auto isPositiveAt = [&](int position) { return isPositive(face[position % 4]); };
        for (int start = 0; start < 4; ++start) {
            if (isPositiveAt(start) == isPositiveAt(start + 1)) {
                joinRegions(face[start], face[(start + 1) % 4]);
            } else if (isPositiveAt(start)) {
                // Either back around this positive corner, or on around the negative ones that follow it.
                int end = partsPositiveCorners ? start + 3 : start + 1;
                while (!isPositiveAt(end + 1))
                    ++end;
                successor(edgeAfter(face, start)) = edgeAfter(face, end);
            }
        }
    }

    /// A crossed edge ends a segment on one of its faces and starts one on the other, so every chain closes.
    void chainLoops(CubeContour& contour)
    {
        for (int corner = 0; corner < cornerCount; ++corner) {
            for (int axis = 0; axis < axisCount; ++axis) {
                EdgeLoop loop;
                CubeEdge edge{corner, axis};
                while (const auto next = std::exchange(successor(edge), std::nullopt)) {
                    loop.append(edge);
                    edge = *next;
                }
                if (!loop.isEmpty())
                    contour.loops.append(loop);
            }
        }
    }

    /// The interior test: gives two corners of one sign that are connected through the inside of the cube.
    ///
    /// In a level slice the interpolant is bilinear, so all that a slice can add to what the side faces
    /// connect is a diagonal. The products that decide the diagonal differ by a quadratic in the height, and
    /// a diagonal that wins only away from all faces wins at the extremum of that quadratic.
    std::optional<std::pair<int, int>> cornersJoinedInside() const
    {
        constexpr int up = 4;
        constexpr Face bottomFace = faceAcross(2, false);
        const Square bottom = valuesOn(bottomFace);
        Square rise;
        for (int i = 0; i < 4; ++i)
            rise[i] = m_values[bottomFace[i] | up] - bottom[i];

        const double quadratic = rise[0] * rise[2] - rise[1] * rise[3];
        const double linear =
            bottom[0] * rise[2] + bottom[2] * rise[0] - bottom[1] * rise[3] - bottom[3] * rise[1];
        const double height = quadratic == 0 ? 0 : -linear / (2 * quadratic);
        if (height <= 0 || height >= 1)
            return std::nullopt;

        Square slice;
        for (int i = 0; i < 4; ++i)
            slice[i] = bottom[i] + height * rise[i];
        const std::optional<int> diagonal = joinedDiagonal(slice);
        if (!diagonal)
            return std::nullopt;

        // Along an upright edge, the slice's corner is connected to the end that has its sign.
        const auto endWithSignOf = [&](int i) {
            return (slice[i] > 0) == isPositive(bottomFace[i]) ? bottomFace[i] : bottomFace[i] | up;
        };
        return std::pair(endWithSignOf(*diagonal), endWithSignOf(*diagonal + 2));
    }

    /// A tunnel between two regions has its mouths in the loops that part them from the region in between.
    std::optional<std::pair<int, int>> findTube(const CubeContour& contour) const
    {
        const auto corners = cornersJoinedInside();
        if (!corners || m_regions[corners->first] == m_regions[corners->second])
            return std::nullopt;

        const bool inner = isPositive(corners->first);
        const auto& loops = contour.loops;
        for (int a = 0; a < loops.size(); ++a) {
            for (int b = 0; b < loops.size(); ++b) {
                if (regionBeside(loops[a], inner) == m_regions[corners->first]
                    && regionBeside(loops[b], inner) == m_regions[corners->second]
                    && regionBeside(loops[a], !inner) == regionBeside(loops[b], !inner))
                    return std::pair(a, b);
            }
        }
        return std::nullopt;
    }

    const CornerValues& m_values;
    /// Corners have the same entry when a path on the faces connects them without a change of sign.
    std::array<int, cornerCount> m_regions;
    /// For each crossed edge, the edge at which the segment that starts on it ends.
    std::optional<CubeEdge> m_successors[cornerCount][axisCount];
};

} // namespace

bool CubeEdge::sharesFaceWith(const CubeEdge& other) const
{
    // On a face, one coordinate is the same at both ends of both edges.
    const int varyingCoordinates = 1 << axis | 1 << other.axis | (corner ^ other.corner);
    return varyingCoordinates != 0b111;
}

CubeContour contourOf(const CornerValues& values)
{
    return ContourTracer(values).trace();
}
