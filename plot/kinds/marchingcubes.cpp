#include "kinds/marchingcubes.h"

#include "kinds/cubecontour.h"

#include <QSaveFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Point = MarchingCubes::Point;
using Vertex = MarchingCubes::Vertex;

constexpr int gridSize = MarchingCubes::gridSize;
constexpr int pointCount = gridSize * gridSize * gridSize;
/// How far apart the numbers of neighbouring grid points are, along each axis.
constexpr std::array<int, 3> strides = {1, gridSize, pointCount / gridSize};

/// Only the signs and the ratios of the samples shape the surface, so a power of two scales them, exactly,
/// until the largest lies between 1 and 2: any multiple of a field then gives its surface, and no product
/// of samples overflows. An exact 0 becomes a positive value, a rounding error beside the largest, so that
/// no grid point lies on the surface. NaN stands for every value that is not finite.
void normalize(std::vector<double>& samples)
{
    double largest = 0;
    for (double& sample : samples) {
        if (!std::isfinite(sample))
            sample = std::numeric_limits<double>::quiet_NaN();
        else
            largest = std::max(largest, std::abs(sample));
    }
    // Beyond the normal numbers the factor itself would overflow.
    const int exponent =
        largest > 0 ? std::max(std::ilogb(largest), std::numeric_limits<double>::min_exponent) : 0;
    const double factor = std::scalbn(1.0, -exponent);
    const double zeroStandIn = largest * factor * 0x1p-52;
    for (double& sample : samples) {
        sample *= factor;
        if (sample == 0)
            sample = zeroStandIn;
    }
}

int coordinateOf(int point, int axis)
{
    return point / strides[axis] % gridSize;
}

/// The grid point at a corner of the cube whose lowest corner is the grid point @p cube.
constexpr int cornerPoint(int cube, int corner)
{
    return cube + (corner & 1) * strides[0] + (corner >> 1 & 1) * strides[1] + (corner >> 2) * strides[2];
}

Point mix(const Point& from, const Point& to, double share)
{
    Point result;
    for (int axis = 0; axis < 3; ++axis)
        result[axis] = from[axis] + share * (to[axis] - from[axis]);
    return result;
}

Vertex mix(const Vertex& from, const Vertex& to, double share)
{
    return {mix(from.position, to.position, share), mix(from.normal, to.normal, share)};
}

/// The vertex numbers along a loop.
using Rim = QVarLengthArray<unsigned, 12>;

/// A line from one rim of a tube to the other.
struct Rung
{
    unsigned from;
    unsigned to;
};

using Ladder = QVarLengthArray<Rung, 12>;

/// Goes once around a tube, moving one end of the rung at a time and keeping both ends abreast. The rims
/// of a tube run in opposite directions, so @p to is walked backwards, from the position @p start.
Ladder ladderBetween(const Rim& from, const Rim& to, int start)
{
    Ladder ladder;
    for (int i = 0, j = 0; i < from.size() || j < to.size();) {
        ladder.append({from[i % from.size()], to[(start + to.size() - j) % to.size()]});
        const bool fromIsBehind = (2 * i + 1) * to.size() < (2 * j + 1) * from.size();
        ++(fromIsBehind ? i : j);
    }
    return ladder;
}

/// Turns one grid of samples into a mesh.
class MeshBuilder
{
public:
    MeshBuilder(std::vector<double> samples, const Point& origin, const Point& step)
        : m_samples(std::move(samples))
        , m_origin(origin)
        , m_step(step)
    {
    }

    MarchingCubes::Triangulation build() &&
    {
        for (int k = 0; k < gridSize - 1; ++k) {
            for (int j = 0; j < gridSize - 1; ++j)
                tileRow(j * strides[1] + k * strides[2]);
        }
        return std::move(m_mesh);
    }

private:
    static constexpr unsigned noVertex = std::numeric_limits<unsigned>::max();

    /// Nearly all cubes lie on one side of the surface, so they are passed over by a count of signs in
    /// which each face serves both of its cubes.
    void tileRow(int firstCube)
    {
        const auto positivesOnLeftFace = [this](int cube) {
            int count = 0;
            for (int corner : {0, 2, 4, 6})
                count += m_samples[cornerPoint(cube, corner)] > 0;
            return count;
        };

        int left = positivesOnLeftFace(firstCube);
        for (int cube = firstCube; cube < firstCube + gridSize - 1; ++cube) {
            const int right = positivesOnLeftFace(cube + 1);
            if (left + right != 0 && left + right != 8)
                tileCube(cube);
            left = right;
        }
    }

    void tileCube(int cube)
    {
        CornerValues values;
        for (int corner = 0; corner < 8; ++corner) {
            values[corner] = m_samples[cornerPoint(cube, corner)];
            if (std::isnan(values[corner]))
                return;
        }

        const CubeContour contour = contourOf(values);
        m_rims.resize(contour.loops.size());
        for (int i = 0; i < m_rims.size(); ++i) {
            m_rims[i].clear();
            for (const CubeEdge& edge : contour.loops[i])
                m_rims[i].append(vertexOnEdge(cornerPoint(cube, edge.corner), edge.axis));
        }

        const auto [tubeStart, tubeEnd] = contour.tube.value_or(std::pair(-1, -1));
        for (int i = 0; i < m_rims.size(); ++i) {
            if (i == tubeStart)
                addTube(m_rims[i], m_rims[tubeEnd]);
            else if (i != tubeEnd)
                addDisc(contour.loops[i], m_rims[i]);
        }
    }

    /// The position in a loop from which a fan has no diagonal in a face of the cube. Such a diagonal could
    /// be one of the neighbouring cube too, and four triangles would meet in it.
    static std::optional<int> fanApex(const EdgeLoop& loop)
    {
        for (int apex = 0; apex < loop.size(); ++apex) {
            bool inFace = false;
            for (int i = 2; i < loop.size() - 1; ++i)
                inFace |= loop[apex].sharesFaceWith(loop[(apex + i) % loop.size()]);
            if (!inFace)
                return apex;
        }
        return std::nullopt;
    }

    void addDisc(const EdgeLoop& loop, const Rim& rim)
    {
        const std::optional<int> apex = fanApex(loop);
        const unsigned hub = apex ? rim[*apex] : addVertex(cubeCenter());
        for (int i = 0; i < rim.size(); ++i)
            addTriangle(hub, rim[i], rim[(i + 1) % rim.size()]);
    }

    /// Each rung is bent towards the centre, which gives the tube a waist and keeps it out of the faces.
    void addTube(const Rim& from, const Rim& to)
    {
        const Ladder ladder = leastTwistedLadder(from, to);
        const Vertex center = cubeCenter();
        Rim waist;
        for (const Rung& rung : ladder) {
            const Vertex middle = mix(m_mesh.vertices[rung.from], m_mesh.vertices[rung.to], 0.5);
            waist.append(addVertex(mix(middle, center, 0.5)));
        }

        for (int i = 0; i < ladder.size(); ++i) {
            const int next = (i + 1) % ladder.size();
            addQuad(ladder[i].from, ladder[next].from, waist[next], waist[i]);
            addQuad(ladder[next].to, ladder[i].to, waist[i], waist[next]);
        }
    }

    Ladder leastTwistedLadder(const Rim& from, const Rim& to) const
    {
        Ladder best = ladderBetween(from, to, 0);
        for (int start = 1; start < to.size(); ++start) {
            const Ladder ladder = ladderBetween(from, to, start);
            if (lengthOfRungs(ladder) < lengthOfRungs(best))
                best = ladder;
        }
        return best;
    }

    double lengthOfRungs(const Ladder& ladder) const
    {
        double length = 0;
        for (const Rung& rung : ladder) {
            const Point& a = m_mesh.vertices[rung.from].position;
            const Point& b = m_mesh.vertices[rung.to].position;
            length += std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
        }
        return length;
    }

    /// The mean of the vertices on the edges of the current cube.
    Vertex cubeCenter() const
    {
        Vertex mean = {};
        int count = 0;
        for (const Rim& rim : m_rims) {
            for (unsigned vertex : rim)
                mean = mix(mean, m_mesh.vertices[vertex], 1.0 / ++count);
        }
        return mean;
    }

    /// The vertex on the grid edge from @p point along @p axis, which the cubes around that edge share.
    unsigned vertexOnEdge(int point, int axis)
    {
        unsigned& vertex = m_edgeVertices[3 * point + axis];
        if (vertex == noVertex) {
            const int next = point + strides[axis];
            const double share = m_samples[point] / (m_samples[point] - m_samples[next]);
            vertex = addVertex(mix(gridVertex(point), gridVertex(next), share));
        }
        return vertex;
    }

    /// A grid point, with the gradient for its normal.
    Vertex gridVertex(int point) const
    {
        Vertex vertex;
        for (int axis = 0; axis < 3; ++axis) {
            vertex.position[axis] = m_origin[axis] + coordinateOf(point, axis) * m_step[axis];
            vertex.normal[axis] = slope(point, axis);
        }
        return vertex;
    }

    /// A central difference, or a one-sided one at the border of the grid or of the field's domain.
    double slope(int point, int axis) const
    {
        const int stride = strides[axis];
        const int coordinate = coordinateOf(point, axis);
        const int back = coordinate > 0 && !std::isnan(m_samples[point - stride]);
        const int forth = coordinate < gridSize - 1 && !std::isnan(m_samples[point + stride]);
        const double run = (back + forth) * m_step[axis];
        return run == 0 ? 0 : (m_samples[point + forth * stride] - m_samples[point - back * stride]) / run;
    }

    unsigned addVertex(const Vertex& vertex)
    {
        m_mesh.vertices.push_back({vertex.position, Norvane::normalized(vertex.normal)});
        return static_cast<unsigned>(m_mesh.vertices.size() - 1);
    }

    /// Adds nothing if two of the corners are one vertex, as at the apex of a fan.
    void addTriangle(unsigned a, unsigned b, unsigned c)
    {
        if (a != b && b != c && c != a)
            m_mesh.triangles.push_back({a, b, c});
    }

    void addQuad(unsigned a, unsigned b, unsigned c, unsigned d)
    {
        addTriangle(a, b, c);
        addTriangle(a, c, d);
    }

    const std::vector<double> m_samples;
    const Point m_origin;
    const Point m_step;
    /// Three entries for each grid point: the vertices on the edges that start there.
    std::vector<unsigned> m_edgeVertices = std::vector<unsigned>(3 * pointCount, noVertex);
    /// The vertices along each loop of the current cube.
    QVarLengthArray<Rim, 4> m_rims;
    MarchingCubes::Triangulation m_mesh;
};

} // namespace

void MarchingCubes::setWorld(const double* box)
{
    m_mesh = {};
    for (int axis = 0; axis < 3; ++axis) {
        m_origin[axis] = box[2 * axis];
        m_step[axis] = (box[2 * axis + 1] - box[2 * axis]) / gridSize;
    }
}

void MarchingCubes::run()
{
    m_mesh = MeshBuilder(sampleField(), m_origin, m_step).build();
}

std::vector<double> MarchingCubes::sampleField()
{
    std::vector<double> samples;
    samples.reserve(pointCount);
    for (int k = 0; k < gridSize; ++k) {
        const double z = m_origin[2] + k * m_step[2];
        for (int j = 0; j < gridSize; ++j) {
            const double y = m_origin[1] + j * m_step[1];
            for (int i = 0; i < gridSize; ++i)
                samples.push_back(fieldValue(m_origin[0] + i * m_step[0], y, z));
        }
    }
    normalize(samples);
    return samples;
}

bool MarchingCubes::writeMesh(const QString& fileName) const
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;

    QTextStream out(&file);
    out << Qt::fixed << m_mesh.vertices.size() << ' ' << m_mesh.triangles.size() << '\n';
    for (const Vertex& vertex : m_mesh.vertices)
        out << vertex.position[0] << ' ' << vertex.position[1] << ' ' << vertex.position[2] << '\n';
    for (const Triangle& triangle : m_mesh.triangles)
        out << triangle[0] << ' ' << triangle[1] << ' ' << triangle[2] << " \n";
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}
