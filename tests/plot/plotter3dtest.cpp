/*
 * Draws 3D plots with real OpenGL into an offscreen framebuffer and checks the image read back
 * from it. A View joins a SpaceHost with a Canvas, which supplies the current context that must
 * exist before initGL and until releaseGL. pixelOf repeats the projection of the first camera, so
 * tests can name points in space and look at the pixels where these should appear. Tests of
 * bookkeeping alone use a bare SpaceHost, without any context.
 */
#include "support/spacehost.h"

#include <norvane/plot/spacecurve.h>
#include <norvane/plot/surface.h>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QTest>
#include <QtMath>

using namespace Norvane;

namespace {

constexpr QSize viewSize(800, 600);

/// A current context with a framebuffer bound.
class Canvas
{
public:
    explicit Canvas(int pixelRatio = 1)
    {
        // The order is fixed: the context needs a created surface to become current, and the
        // framebuffer needs a current context.
        m_surface.create();
        if (!m_context.create() || !m_context.makeCurrent(&m_surface))
            qFatal("These tests need OpenGL");
        m_target = std::make_unique<QOpenGLFramebufferObject>(viewSize * pixelRatio,
                                                              QOpenGLFramebufferObject::Depth);
        m_target->bind();
        // Set in real pixels, so for a ratio of 2 it covers 1600 by 1200.
        m_context.functions()->glViewport(0, 0, m_target->width(), m_target->height());
    }

    QImage image() const { return m_target->toImage(); }

    int bufferCount() const
    {
        int count = 0;
        // Tries low names only, which serves as long as the driver hands out small numbers. Each
        // existing buffer adds 1.
        for (GLuint name = 1; name < 100; ++name)
            count += m_context.functions()->glIsBuffer(name);
        return count;
    }

private:
    // Members are destroyed from the last to the first, so the framebuffer goes while its context
    // is still there, and the context before its surface.
    QOffscreenSurface m_surface;
    QOpenGLContext m_context;
    std::unique_ptr<QOpenGLFramebufferObject> m_target;
};

class View : public SpaceHost
{
public:
    explicit View(int pixelRatio = 1)
        : canvas(std::make_unique<Canvas>(pixelRatio))
    {
        // The canvas, a member, is complete by now and its context is current, as initGL requires.
        initGL();
        // The size stays 800 by 600 logical pixels even when the canvas has a ratio of 2.
        setViewport(QRectF({}, viewSize));
    }

    // Runs before the canvas member is destroyed, so the buffers are released in a live context.
    // After a test has called releaseGL itself, this is a second call.
    ~View() override { releaseGL(); }

    QImage grabImage() override
    {
        drawPlots();
        return canvas->image();
    }

    CartesianAxis axisAt(const QPoint& pixel) { return selectAxisArrow(pixel.x(), pixel.y()); }

    std::unique_ptr<Canvas> canvas;
};

/// Where the first camera shows a point. It looks down at 45 degrees from between the x and y axes.
QPoint pixelOf(double x, double y, double z)
{
    // Splits the point along the camera's directions: its part towards the viewer on the ground,
    // to the right and upwards on the screen.
    const double towardsViewer = (x + y) * M_SQRT1_2;
    const double right = (y - x) * M_SQRT1_2;
    const double up = (z - towardsViewer) * M_SQRT1_2;
    // The camera stands 20 from the origin, and a point nearer to it is magnified more.
    const double distance = 20 - (z + towardsViewer) * M_SQRT1_2;
    // Half the height of 600 covers 30 degrees. For (0, 0, 2) the distance is 18.6 and the scale
    // about 28, so the point lies 39.5 pixels above the centre, at (400, 260).
    const double scale = viewSize.height() / 2.0 / std::tan(qDegreesToRadians(30.0)) / distance;
    return {qFloor(viewSize.width() / 2.0 + right * scale), qFloor(viewSize.height() / 2.0 - up * scale)};
}

/// Whether a pixel at or next to @p pixel has the hue of @p color. Blending with grey keeps the hue.
bool shows(const QImage& image, const QPoint& pixel, const QColor& color)
{
    // Walks the nine pixels around the place. Greys and black have the hue -1, so the colour
    // sought must not be a grey.
    for (int i = 0; i < 9; ++i) {
        if (image.pixelColor(pixel + QPoint(i % 3 - 1, i / 3 - 1)).hue() == color.hue())
            return true;
    }
    return false;
}

bool isBlack(const QImage& image)
{
    QImage black = image;
    black.fill(Qt::black);
    return image == black;
}

} // namespace

class Plotter3DTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frameShowsEachThingInItsPlace()
    {
        View view;
        view.add("(x-3)^2+(y+3)^2+(z-1)^2=1", Qt::yellow);
        view.add("t->vector{-5,t/4,2}", Qt::cyan);
        view.add("x+y", Qt::magenta)->setVisible(false);
        const QImage image = view.grabImage();

        QVERIFY(shows(image, pixelOf(3, -3, 1), Qt::yellow));
        // The sphere has radius 1. This point is 0.85 sideways from its centre and so inside the
        // outline, the next is 1.27 away and outside.
        QVERIFY(shows(image, pixelOf(3.6, -3.6, 1), Qt::yellow));
        QVERIFY(!shows(image, pixelOf(3.9, -3.9, 1), Qt::yellow));
        // The curve passes here at t = 12. The next point would need t = 16.8, which is past its
        // end.
        QVERIFY(shows(image, pixelOf(-5, 3, 2), Qt::cyan));
        QVERIFY(!shows(image, pixelOf(-5, 4.2, 2), Qt::cyan));
        QVERIFY(!shows(image, pixelOf(1, 1, 2), Qt::magenta));
        // The axes are told apart by colour: x is red, y green and z blue.
        QVERIFY(shows(image, pixelOf(9, 0, 0), Qt::red));
        QVERIFY(shows(image, pixelOf(0, 9, 0), Qt::green));
        QVERIFY(shows(image, pixelOf(0, 0, 9), Qt::blue));
        QVERIFY(!isBlack(image.copy(QRect(pixelOf(10, 10, -5) - QPoint(2, 2), QSize(4, 4)))));
        QVERIFY(isBlack(image.copy(0, 0, 200, 150)));
    }

    /// Each piece of one point, where the function has a value at a single sample, is drawn as a point.
    void aPieceOfOnePointIsDrawn()
    {
        // The samples of the interval from 0 to 1, as the curve takes them.
        double sample = 0;
        // Adds up the steps one by one, because the sum carries rounding errors that 0.5 would not
        // have, and the condition must meet the curve's own sample.
        for (int step = 0; step < 2500; ++step)
            sample += 1.0 / 5000;
        const QString text = QStringLiteral("t->piecewise{t<0.1 ? vector{2+t, 0, 3}, abs(t-%1)<0.00005 ? "
                                            "vector{-5, 3, 2}, t>0.8 ? vector{0, 3+t, 2}}");

        View view;
        // Seventeen digits are enough to give the same double back when the text is parsed. The
        // tolerance of 0.00005 is a quarter of the step of 0.0002, so no neighbouring sample
        // passes.
        auto* curve = static_cast<SpaceCurve*>(view.add(text.arg(sample, 0, 'g', 17), Qt::cyan));
        curve->setInterval("t", 0, 1);
        curve->update({}, {});
        // Three pieces make two breaks. The breaks are one index apart because the middle piece is
        // a single point.
        QCOMPARE(curve->jumps().size(), 2);
        QCOMPARE(curve->jumps().at(1) - curve->jumps().at(0), 1);
        const QImage image = view.grabImage();
        QVERIFY(shows(image, pixelOf(-5, 3, 2), Qt::cyan));
        QVERIFY(shows(image, pixelOf(2.05, 0, 3), Qt::cyan));
        QVERIFY(shows(image, pixelOf(0, 3.9, 2), Qt::cyan));
        QVERIFY(!shows(image, pixelOf(-2, 3, 2), Qt::cyan));
    }

    void arrowsArePicked_data()
    {
        QTest::addColumn<int>("pixelRatio");
        QTest::newRow("ordinary screen") << 1;
        QTest::newRow("dense screen") << 2;
    }

    void arrowsArePicked()
    {
        QFETCH(int, pixelRatio);
        View view(pixelRatio);
        // A sphere of radius 0.7 around (0, 0, 5), which covers that part of the z axis. Its red
        // is close to the colour of the x axis but must not be picked as one.
        view.add("x^2+y^2+(z-5)^2=0.5", QColor(249, 1, 1));
        const QImage before = view.grabImage();

        // Positions are in logical pixels, so the same ones must work on the dense canvas.
        QCOMPARE(view.axisAt(pixelOf(9.9, 0, 0)), XAxis);
        QCOMPARE(view.axisAt(pixelOf(0, 9.9, 0)), YAxis);
        QCOMPARE(view.axisAt(pixelOf(0, 0, 9.9)), ZAxis);
        QCOMPARE(view.axisAt(pixelOf(0, 0, 2)), ZAxis);
        // Six pixels beside the axis is already too far to pick it.
        QCOMPARE(view.axisAt(pixelOf(0, 0, 2) + QPoint(6, 0)), NoAxis);
        QCOMPARE(view.axisAt(pixelOf(0, 0, 5)), NoAxis);
        QCOMPARE(view.axisAt({-1, 100000}), NoAxis);

        // Read without drawing again: picking must leave the visible picture as it was, and the
        // next frame too.
        QCOMPARE(view.canvas->image(), before);
        QCOMPARE(view.grabImage(), before);
    }

    void changedPlotsAreDrawnAnew()
    {
        View view;
        // Draws a new frame at each call, so buffers counted after it reflect the latest plots.
        const auto showsPlaneAt = [&view](double x, double z) {
            return shows(view.grabImage(), pixelOf(x, -3, z), Qt::yellow);
        };
        auto* plane = static_cast<Surface*>(view.add("(x,y)->0"));
        QVERIFY(showsPlaneAt(3, 0));
        plane->setInterval("x", -4, 0);
        QVERIFY(!showsPlaneAt(3, 0));
        QVERIFY(showsPlaneAt(-3, 0));

        view.plots.clear();
        view.add("(x,y)->9");
        QVERIFY(!showsPlaneAt(-3, 0));
        QVERIFY(showsPlaneAt(3, 9));
        // The buffer of the removed plane must be gone, or two would be counted.
        QCOMPARE(view.canvas->bufferCount(), 1);

        view.plots.clear();
        QVERIFY(!showsPlaneAt(3, 9));
        QCOMPARE(view.canvas->bufferCount(), 0);
    }

    void contextMayBeReplaced()
    {
        View view;
        view.add("x*y/4");
        const QImage first = view.grabImage();

        // The old context goes without notice.
        view.canvas.reset();
        // The old canvas is destroyed first. A plain assignment would build the new one while the
        // old was still alive.
        view.canvas = std::make_unique<Canvas>();
        // Whatever was kept for the old context is useless in this one, so everything has to be
        // set up again to give the same picture.
        view.initGL();
        QCOMPARE(view.grabImage(), first);

        view.releaseGL();
        QCOMPARE(view.canvas->bufferCount(), 0);
        // Without its OpenGL resources the view picks nothing, even where the arrow was.
        QCOMPARE(view.axisAt(pixelOf(9.9, 0, 0)), NoAxis);
    }

    void sceneOutlivesItsPlotter()
    {
        auto view = std::make_unique<View>();
        view->add("x*y/4");
        view->add("t->vector{cos(t),sin(t),t}");
        const QImage expected = view->grabImage();
        // The scene must hold all it needs, since the view, its plots and its context are gone
        // before it is drawn.
        const SpaceScene scene = view->scene();
        view.reset();

        const Canvas canvas;
        // The temporary renderer ends with this statement, while the context of the canvas is
        // still current.
        SpaceRenderer().draw(scene);
        QCOMPARE(canvas.image(), expected);
    }

    void modelMayBeDeleted()
    {
        View view;
        auto model = std::make_unique<PlotsModel>();
        model->addFunction("x*y", Dim3D);
        view.setModel(model.get());
        QVERIFY(!isBlack(view.grabImage()));

        model.reset();
        view.updatePlots({}, 0, 0);
        QCOMPARE(view.itemAt(0), nullptr);
        // Without a model the frame stays entirely black, so the axes are gone as well.
        QVERIFY(isBlack(view.grabImage()));
    }

    void updatePassesOverOtherRows()
    {
        // Declared before the host, so it outlives it. The rows are a plane curve, a surface, a
        // space curve and a hidden surface.
        PlotsModel model;
        model.addFunction("sin(x)", Dim2D);
        model.addFunction("x*y", Dim3D);
        model.addFunction("t->vector{t,t,t}", Dim3D);
        model.addFunction("x+y", Dim3D);
        model.setData(model.index(3), false, Qt::CheckStateRole);

        SpaceHost host;
        host.setModel(&model);
        QCOMPARE(host.itemAt(0), nullptr);
        QVERIFY(!static_cast<Surface*>(host.itemAt(1))->indexes().isEmpty());
        // A hidden surface is not calculated.
        QVERIFY(static_cast<Surface*>(host.itemAt(3))->indexes().isEmpty());

        auto* curve = static_cast<SpaceCurve*>(host.itemAt(2));
        // The copy shares its data with the curve. If the curve were calculated again it would get
        // other data, and isSharedWith would be false below.
        const QVector<QVector3D> points = curve->points();
        host.framesRequested = 0;
        // Both ends of the range lie outside the rows. The call must ask for one frame, not one
        // for each row.
        host.updatePlots({}, -1, std::numeric_limits<int>::max());
        QCOMPARE(host.framesRequested, 1);
        QVERIFY(curve->points().isSharedWith(points));
        curve->setInterval("t", 1, 2);
        host.updatePlots({}, 2, 2);
        QCOMPARE(curve->points().first(), QVector3D(1, 1, 1));
    }

    void zoomIsBounded()
    {
        View view;
        view.scale(0.5);
        // The field of view starts at 60 degrees and is multiplied by the factor.
        QCOMPARE(view.fieldOfView(), 30.0);
        const QPoint center(400, 300);
        // A narrower angle enlarges everything around the centre by tan 30 / tan 15, about 2.15,
        // so places from the first camera are moved outwards by that much.
        const double magnification = std::tan(qDegreesToRadians(30.0)) / std::tan(qDegreesToRadians(15.0));
        QCOMPARE(view.axisAt(center + (pixelOf(0, 0, 3) - center) * magnification), ZAxis);
        QCOMPARE(view.axisAt(center + (pixelOf(3, 0, 0) - center) * magnification), XAxis);

        // The steps build on each other: NaN changes nothing, 30 * 100 is cut to 140, and 140 * -1
        // is raised to 1.
        for (const auto& [factor, degrees] : {std::pair(qQNaN(), 30.0), {100.0, 140.0}, {-1.0, 1.0}}) {
            view.scale(factor);
            QCOMPARE(view.fieldOfView(), degrees);
        }
    }

    void rotation()
    {
        View view;
        const QPoint xArrow = pixelOf(9.9, 0, 0);
        const QPoint yArrow = pixelOf(0, 9.9, 0);
        view.framesRequested = 0;
        // Until an axis is fixed or simple rotation is on, a drag does nothing and asks for no
        // frame.
        view.rotate(10, 10);
        QCOMPARE(view.framesRequested, 0);

        // A quarter of the width is a quarter of a turn.
        view.fixRotation({0, 0, 5});
        // The drag is 200 pixels long, since 120 and 160 are the sides of a right triangle, and
        // that is a quarter of 800.
        view.rotate(120, -160);
        QCOMPARE(view.framesRequested, 1);
        QCOMPARE(view.axisAt(yArrow), XAxis);
        view.resetViewport();
        QCOMPARE(view.axisAt(yArrow), YAxis);

        view.setUseSimpleRotation(true);
        // In simple rotation a pixel is a degree, so 90 across is a quarter turn. It changes the z
        // angle, and the 10 down changes the x angle.
        view.rotate(90, 0);
        QCOMPARE(view.axisAt(xArrow), YAxis);
        view.rotate(0, 10);
        QCOMPARE(view.rotationAngles(), QVector3D(-55, 0, -225));
    }

    void hintIgnoresNoAxis()
    {
        SpaceHost host;
        host.showAxisArrowHint(YAxis);
        // Passing NoAxis keeps the present hint. Only hideAxisHint removes it.
        host.showAxisArrowHint(NoAxis);
        QCOMPARE(host.hintedAxis(), YAxis);
        host.hideAxisHint();
        QCOMPARE(host.hintedAxis(), NoAxis);
    }
};

QTEST_MAIN(Plotter3DTest)
#include "plotter3dtest.moc"
