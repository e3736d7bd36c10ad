#include "support/pointer.h"

#include <norvane/plot/plotsmodel.h>
#include <norvane/widgets/plotsview3des.h>

using namespace Norvane;

namespace {

class CountingView : public PlotsView3DES
{
public:
    void renderGL() override
    {
        ++framesRequested;
        PlotsView3DES::renderGL();
    }

    int framesRequested = 0;
};

struct Space
{
    Space()
    {
        view.setModel(&plots);
        view.resize(400, 400);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("The view did not appear");
    }

    /// Where a point of the plot is on the screen.
    QPoint pixelOf(const QVector3D& point) const
    {
        const QVector3D clip = view.scene().camera.map(point);
        return {int((1 + clip.x()) * view.width() / 2), int((1 - clip.y()) * view.height() / 2)};
    }
    void click(const QPoint& at) { QTest::mouseClick(&view, Qt::LeftButton, {}, at); }

    PlotsModel plots;
    CountingView view;
};

void addSurface(PlotsModel& plots)
{
    QCOMPARE(plots.addFunction("(x, y)->x*y/9", Dim3D), QStringList());
    plots.setData(plots.index(plots.rowCount() - 1), QColor(Qt::yellow), Qt::DecorationRole);
}

} // namespace

class PlotsView3DTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsItsModel()
    {
        Space space;
        const QImage empty = space.view.grabImage();
        addSurface(space.plots);
        QVERIFY(space.view.grabImage() != empty);

        const int beforeHiding = space.view.framesRequested;
        space.plots.setData(space.plots.index(0), Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(space.view.grabImage(), empty);
        space.plots.clear();
        QCOMPARE(space.view.framesRequested, beforeHiding + 2);
    }

    void letsGoOfModels()
    {
        Space space;
        auto* second = new PlotsModel;
        addSurface(*second);
        space.view.setModel(second);
        space.view.framesRequested = 0;
        addSurface(space.plots);
        QCOMPARE(space.view.framesRequested, 0);

        delete second;
        const QImage blank = space.view.grabImage();
        space.click({200, 200});
        space.view.setModel(nullptr);
        space.view.setSelectionModel(nullptr);
        QCOMPARE(space.view.grabImage(), blank);

        // This one goes down with the view, and signals as it goes.
        auto* child = new PlotsModel(&space.view);
        addSurface(*child);
        space.view.setModel(child);
        QVERIFY(space.view.grabImage() != blank);
    }

    void drawsTheSameWhenHiddenOrMoved()
    {
        QWidget otherWindow;
        Space space;
        addSurface(space.plots);
        const QImage shown = space.view.grabImage();

        PlotsView3DES hidden;
        hidden.setModel(&space.plots);
        hidden.resize(400, 400);
        QCOMPARE(hidden.grabImage(), shown);

        space.view.setParent(&otherWindow);
        otherWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&otherWindow));
        QCOMPARE(space.view.grabImage(), shown);
    }

    void leftDragAndArrowKeysRotate()
    {
        Space space;
        space.view.setUseSimpleRotation(true);
        const QVector3D start = space.view.rotationAngles();

        drag(&space.view, Qt::RightButton, {20, 20}, {30, 10});
        QCOMPARE(space.view.rotationAngles(), start);
        drag(&space.view, Qt::LeftButton, {20, 20}, {30, 10});
        QCOMPARE(space.view.rotationAngles() - start, QVector3D(10, 0, 30));

        QTest::keyClick(&space.view, Qt::Key_Right);
        QTest::keyClick(&space.view, Qt::Key_Up);
        QCOMPARE(space.view.rotationAngles() - start, QVector3D(20, 0, 20));
        QTest::keyClick(&space.view, Qt::Key_Left);
        QTest::keyClick(&space.view, Qt::Key_Down);
        QCOMPARE(space.view.rotationAngles() - start, QVector3D(10, 0, 30));
    }

    void wheelAndKeysZoom()
    {
        Space space;
        QTest::keyClicks(&space.view, "wws");
        QCOMPARE(space.view.fieldOfView(), 60 * 0.81 * 1.1);
        turnWheel(&space.view, 1);
        QCOMPARE(float(space.view.fieldOfView()), float(60 * 0.81 * 1.1 * 0.88));
        turnWheel(&space.view, 20);
        QCOMPARE(space.view.fieldOfView(), 1.0);
    }

    void clickOnAnArrowLocksItsAxis()
    {
        Space space;
        // It leaves its own context current, which the click must not use.
        Space other;

        for (const QVector3D axis : {QVector3D(1, 0, 0), QVector3D(0, 1, 0), QVector3D(0, 0, 1)}) {
            other.view.makeCurrent();
            space.click(space.pixelOf(9.85F * axis));
            QCOMPARE(space.view.fixedRotationAxis(), axis);
            QVERIFY(space.view.hintedAxis() != NoAxis);

            space.click({5, 5});
            QCOMPARE(space.view.fixedRotationAxis(), axis);

            space.click(space.pixelOf({9.85F, 0, 0}));
            QVERIFY(!space.view.isRotationFixed());
            QCOMPARE(space.view.hintedAxis(), NoAxis);
        }
    }
};

QTEST_MAIN(PlotsView3DTest)
#include "plotsview3dtest.moc"
