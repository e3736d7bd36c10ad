#include <norvane/plot/spacerenderer.h>

#include <norvane/plot/plotter3des.h>

#include <QOpenGLBuffer>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>

#include <algorithm>
#include <array>
#include <limits>

namespace Norvane {

namespace {

constexpr char vertexShader[] = "attribute highp vec4 vertex;\n"
                                "attribute highp vec4 normal;\n"
                                "uniform highp mat4 matrix;\n"
                                "void main(void)\n"
                                "{\n"
                                "   gl_Position = matrix * vertex;\n"
                                "}";

/// Blends each colour with a grey that darkens with distance.
constexpr char depthCueShader[] = "uniform mediump vec4 color;\n"
                                  "void main(void)\n"
                                  "{\n"
                                  "   highp float w = 10.*gl_FragCoord.w;\n"
                                  "   highp vec4 zvec = vec4(w, w, w, 1.0);"
                                  "   gl_FragColor = mix(color, zvec, vec4(.5,.5,.5,1.));\n"
                                  "}";

/// Keeps each colour exact, so that a pixel tells what was drawn there.
constexpr char flatShader[] = "uniform mediump vec4 color;\n"
                              "void main(void)\n"
                              "{\n"
                              "   gl_FragColor = color;\n"
                              "}";

constexpr int vertexAttribute = 0;
/// The length of the axes, and half the side of the reference plane.
constexpr int extent = 10;
/// How many pixels beside an arrow a click still counts. An arrowhead is only a few pixels across.
constexpr int pickReach = 2;
constexpr int pickSide = 2 * pickReach + 1;

struct Axis
{
    CartesianAxis name;
    QVector3D direction;
    /// The other two axes, in the order in which the arrowhead goes round them.
    QVector3D across[2];
    Qt::GlobalColor color;
    const GLubyte* pickBytes;

    QColor pickColor() const { return {pickBytes[0], pickBytes[1], pickBytes[2]}; }
};

constexpr QVector3D unitX(1, 0, 0);
constexpr QVector3D unitY(0, 1, 0);
constexpr QVector3D unitZ(0, 0, 1);

constexpr Axis axes[] = {
    {XAxis, unitX, {unitY, unitZ}, Qt::red, Plotter3DES::XAxisArrowColor},
    {YAxis, unitY, {unitX, unitZ}, Qt::green, Plotter3DES::YAxisArrowColor},
    {ZAxis, unitZ, {unitX, unitY}, Qt::blue, Plotter3DES::ZAxisArrowColor},
};

/// A fan from the tip.
QVector<QVector3D> arrowhead(const Axis& axis)
{
    constexpr float length = 0.2F;
    constexpr float radius = 0.1F;
    const QVector3D base = (extent - length) * axis.direction;
    const QVector3D u = radius * axis.across[0];
    const QVector3D v = radius * axis.across[1];
    return {extent * axis.direction, base + u, base + v, base - u, base - v, base + u};
}

QVector<QVector3D> referenceLines(float height)
{
    QVector<QVector3D> ends;
    for (int x = -extent; x <= extent; ++x)
        ends << QVector3D(x, -extent, height) << QVector3D(x, extent, height);
    for (int y = -extent; y <= extent; ++y)
        ends << QVector3D(-extent, y, height) << QVector3D(extent, y, height);
    return ends;
}

/// Applied after the camera, makes the few pixels around @p pixel fill the whole view.
QMatrix4x4 closeUp(const QSizeF& viewSize, const QPoint& pixel)
{
    const QVector2D size(viewSize.width(), viewSize.height());
    const QVector2D center = QVector2D(pixel) + QVector2D(0.5F, 0.5F);
    QMatrix4x4 matrix;
    matrix.scale(size.x() / pickSide, size.y() / pickSide);
    matrix.translate(1 - 2 * center.x() / size.x(), 2 * center.y() / size.y() - 1);
    return matrix;
}

CartesianAxis axisNearestToCenter(const QImage& image)
{
    CartesianAxis nearest = NoAxis;
    int nearestDistance = std::numeric_limits<int>::max();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int distance = QPoint(x - pickReach, y - pickReach).manhattanLength();
            for (const Axis& axis : axes) {
                if (distance < nearestDistance && image.pixel(x, y) == axis.pickColor().rgb()) {
                    nearest = axis.name;
                    nearestDistance = distance;
                }
            }
        }
    }
    return nearest;
}

void link(QOpenGLShaderProgram& program, const char* fragmentShader)
{
    program.addShaderFromSourceCode(QOpenGLShader::Vertex, vertexShader);
    program.addShaderFromSourceCode(QOpenGLShader::Fragment, fragmentShader);
    program.bindAttributeLocation("vertex", vertexAttribute);
    program.link();
}

} // namespace

class SpaceRenderer::Private : private QOpenGLFunctions
{
public:
    Private()
    {
        initializeOpenGLFunctions();
        link(m_pictureProgram, depthCueShader);
        link(m_pickProgram, flatShader);
    }

    void drawPicture(const SpaceScene& scene)
    {
        dropBuffersNotIn(scene);
        if (!begin(m_pictureProgram, scene, {}))
            return;
        for (const Axis& axis : axes)
            drawArrow(axis, axis.color);
        glLineWidth(1);
        drawVertices(GL_LINES, referenceLines(scene.referencePlaneHeight), scene.referencePlaneColor);
        for (const SpaceScene::Curve& curve : scene.curves)
            drawCurve(curve);
        for (const SpaceScene::Mesh& mesh : scene.meshes) {
            drawMesh(GL_TRIANGLES, mesh, mesh.color);
            drawMesh(GL_POINTS, mesh, Qt::black);
        }
        end();
    }

    /// A small image of the arrows in their exact colours, as far as the surfaces do not hide them.
    QImage pickImage(const SpaceScene& scene, const QMatrix4x4& lens)
    {
        GLint hostFramebuffer = 0;
        std::array<GLint, 4> hostViewport{};
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &hostFramebuffer);
        glGetIntegerv(GL_VIEWPORT, hostViewport.data());

        QImage image;
        QOpenGLFramebufferObject target(pickSide, pickSide, QOpenGLFramebufferObject::Depth);
        glViewport(0, 0, pickSide, pickSide);
        if (target.bind() && begin(m_pickProgram, scene, lens)) {
            for (const Axis& axis : axes)
                drawArrow(axis, axis.pickColor());
            for (const SpaceScene::Mesh& mesh : scene.meshes)
                drawMesh(GL_TRIANGLES, mesh, Qt::black);
            end();
            image = target.toImage();
        }

        glBindFramebuffer(GL_FRAMEBUFFER, hostFramebuffer);
        glViewport(hostViewport[0], hostViewport[1], hostViewport[2], hostViewport[3]);
        return image;
    }

private:
    /// Shares the vertices that were uploaded. Their address can thus not be used again for other ones, and
    /// identifies the buffer whatever becomes of the item.
    struct Upload
    {
        QVector<QVector3D> vertices;
        QOpenGLBuffer buffer;

        bool holds(const SpaceScene::Mesh& mesh) const { return vertices.isSharedWith(mesh.vertices); }
    };

    /// Clears the frame. True if there is something to draw, in which case end() has to follow.
    bool begin(QOpenGLShaderProgram& program, const SpaceScene& scene, const QMatrix4x4& lens)
    {
        glClearColor(0, 0, 0, 1);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (scene.isBlank || !program.isLinked() || !program.bind())
            return false;

        // A buffer that the host left bound would turn the addresses of our arrays into offsets.
        QOpenGLBuffer::release(QOpenGLBuffer::VertexBuffer);
        QOpenGLBuffer::release(QOpenGLBuffer::IndexBuffer);
        m_program = &program;
        m_program->setUniformValue("matrix", lens * scene.camera);
        m_program->enableAttributeArray(vertexAttribute);
        return true;
    }

    void end()
    {
        m_program->disableAttributeArray(vertexAttribute);
        m_program->release();
        m_program = nullptr;
    }

    void drawArrow(const Axis& axis, const QColor& color)
    {
        glLineWidth(1.5F);
        drawVertices(GL_LINES, {QVector3D(), extent * axis.direction}, color);
        drawVertices(GL_TRIANGLE_FAN, arrowhead(axis), color);
    }

    void drawVertices(GLenum mode, const QVector<QVector3D>& vertices, const QColor& color)
    {
        m_program->setUniformValue("color", color);
        m_program->setAttributeArray(vertexAttribute, vertices.constData());
        glDrawArrays(mode, 0, vertices.size());
    }

    /// One line strip for each piece between the jumps, and a point for a piece of one point, which a strip
    /// would not show.
    void drawCurve(const SpaceScene::Curve& curve)
    {
        m_program->setUniformValue("color", curve.color);
        m_program->setAttributeArray(vertexAttribute, curve.points.constData());
        int start = 0;
        for (const int end : curve.jumps + QVector<int>{curve.points.size()}) {
            glDrawArrays(end - start == 1 ? GL_POINTS : GL_LINE_STRIP, start, end - start);
            start = end;
        }
    }

    /// No normals are supplied, since the shaders do not light the surface.
    void drawMesh(GLenum mode, const SpaceScene::Mesh& mesh, const QColor& color)
    {
        QOpenGLBuffer& buffer = bufferOf(mesh);
        if (!buffer.bind())
            return;
        m_program->setUniformValue("color", color);
        m_program->setAttributeBuffer(vertexAttribute, GL_FLOAT, 0, 3);
        glDrawElements(mode, mesh.indexes.size(), GL_UNSIGNED_INT, mesh.indexes.constData());
        buffer.release();
    }

    QOpenGLBuffer& bufferOf(const SpaceScene::Mesh& mesh)
    {
        for (Upload& upload : m_uploads) {
            if (upload.holds(mesh))
                return upload.buffer;
        }

        QOpenGLBuffer buffer(QOpenGLBuffer::VertexBuffer);
        if (buffer.create() && buffer.bind())
            buffer.allocate(mesh.vertices.constData(), mesh.vertices.size() * int(sizeof(QVector3D)));
        return m_uploads.emplace_back(Upload{mesh.vertices, buffer}).buffer;
    }

    void dropBuffersNotIn(const SpaceScene& scene)
    {
        const auto isUnused = [&scene](const Upload& upload) {
            return std::none_of(scene.meshes.begin(), scene.meshes.end(),
                                [&upload](const SpaceScene::Mesh& mesh) { return upload.holds(mesh); });
        };
        m_uploads.erase(std::remove_if(m_uploads.begin(), m_uploads.end(), isUnused), m_uploads.end());
    }

    QOpenGLShaderProgram m_pictureProgram;
    QOpenGLShaderProgram m_pickProgram;
    /// The program that is bound, between begin() and end().
    QOpenGLShaderProgram* m_program = nullptr;
    std::vector<Upload> m_uploads;
};

SpaceRenderer::SpaceRenderer()
    : d(std::make_unique<Private>())
{
}

SpaceRenderer::~SpaceRenderer() = default;

void SpaceRenderer::draw(const SpaceScene& scene)
{
    d->drawPicture(scene);
}

CartesianAxis SpaceRenderer::axisAt(const SpaceScene& scene, const QSizeF& viewSize, const QPoint& pixel)
{
    if (!QRectF({}, viewSize).contains(pixel))
        return NoAxis;
    return axisNearestToCenter(d->pickImage(scene, closeUp(viewSize, pixel)));
}

} // namespace Norvane
