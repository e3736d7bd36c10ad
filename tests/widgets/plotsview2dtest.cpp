#include "support/fulldisk.h"
#include "support/pointer.h"

#include <norvane/plot/plotsmodel.h>
#include <norvane/widgets/plotsview2d.h>

#include <QApplication>
#include <QClipboard>
#include <QPainter>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>

using namespace Norvane;

namespace {

const QRectF firstViewport(-10, 10, 20, -20);
constexpr QRgb curveColor = qRgb(0, 200, 0);
constexpr QRgb crosshairColor = qRgb(192, 0, 0);

void addCurve(PlotsModel& plots, const QString& text)
{
    QCOMPARE(plots.addFunction(text, Dim2D), QStringList());
    plots.setData(plots.index(plots.rowCount() - 1), QColor(curveColor), Qt::DecorationRole);
}

/// The line y=x/2+1 in a view with 20 pixels to the unit, and the origin at (200, 200).
struct Plane
{
    Plane()
    {
        addCurve(plots, "x/2+1");
        view.setModel(&plots);
        view.resize(400, 400);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qFatal("The view did not appear");
    }

    QString status() const { return messages.isEmpty() ? QString() : messages.last().first().toString(); }
    QRgb pixel(int x, int y) { return view.grab().toImage().pixel(x, y); }

    PlotsModel plots;
    PlotsView2D view;
    QSignalSpy messages{&view, &PlotsView2D::status};
};

QImage renderSvg(const QString& path)
{
    QSvgRenderer renderer(path);
    QImage image(renderer.viewBox().size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

/// How often each of @p texts stands in the file.
QVector<int> countInFile(const QString& path, const QVector<QByteArray>& texts)
{
    QFile file(path);
    const QByteArray contents = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    QVector<int> counts;
    for (const QByteArray& text : texts)
        counts.append(contents.count(text));
    return counts;
}

} // namespace

class PlotsView2DTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dragging_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QRectF>("viewport");
        QTest::addColumn<QString>("status");

        const QRectF panned(-12, 9, 20, -20);
        const QString tooSmall = "Selected viewport too small";
        QTest::newRow("middle pans") << int(Qt::MiddleButton) << false << QPoint(40, -20) << panned
                                     << "(-12, 9)-(8, -11)";
        QTest::newRow("control pans")
            << int(Qt::LeftButton) << true << QPoint(40, -20) << panned << "(-12, 9)-(8, -11)";
        QTest::newRow("left selects")
            << int(Qt::LeftButton) << false << QPoint(80, 40) << QRectF(-5, 5, 4, -2) << "(-5, 6)-(-1, 2)";
        QTest::newRow("smallest") << int(Qt::LeftButton) << false << QPoint(21, 21)
                                  << QRectF(-5, 5, 1.05, -1.05) << "(-5, 5)-(-3.95, 3.95)";
        QTest::newRow("narrow") << int(Qt::LeftButton) << false << QPoint(20, 50) << firstViewport
                                << tooSmall;
        QTest::newRow("upwards") << int(Qt::LeftButton) << false << QPoint(50, -50) << firstViewport
                                 << tooSmall;
        QTest::newRow("right") << int(Qt::RightButton) << false << QPoint(50, 50) << firstViewport << "";
    }
    void dragging()
    {
        QFETCH(int, button);
        QFETCH(bool, control);
        QFETCH(QPoint, by);

        Plane plane;
        drag(&plane.view, Qt::MouseButton(button), {100, 100}, by,
             control ? Qt::ControlModifier : Qt::NoModifier);
        QTEST(plane.view.userViewport(), "viewport");
        QTEST(plane.status(), "status");
    }

    void panFollowsThePointerBackToItsStart()
    {
        Plane plane;
        QTest::mousePress(&plane.view, Qt::MiddleButton, {}, {100, 100});
        movePointer(&plane.view, {120, 90}, Qt::MiddleButton);
        QCOMPARE(plane.view.userViewport(), QRectF(-11, 9.5, 20, -20));
        movePointer(&plane.view, {100, 100}, Qt::MiddleButton);
        QCOMPARE(plane.view.userViewport(), firstViewport);
        QTest::mouseRelease(&plane.view, Qt::MiddleButton, {}, {100, 100});
    }

    void keys_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QRectF>("viewport");

        QTest::newRow("left") << Qt::Key_Left << firstViewport.translated(-20. / 12, 0);
        QTest::newRow("right") << Qt::Key_Right << firstViewport.translated(20. / 12, 0);
        QTest::newRow("up") << Qt::Key_Up << firstViewport.translated(0, -2);
        QTest::newRow("down") << Qt::Key_Down << firstViewport.translated(0, 2);
        QTest::newRow("plus") << Qt::Key_Plus << QRectF(-4.85, 4.85, 9.7, -9.7);
        QTest::newRow("minus") << Qt::Key_Minus << QRectF(-20.6, 20.6, 41.2, -41.2);
    }
    void keys()
    {
        QFETCH(Qt::Key, key);

        Plane plane;
        QTest::keyClick(&plane.view, key);
        QTEST(plane.view.userViewport(), "viewport");

        const QSignalSpy changes(&plane.view, qOverload<const QRectF&>(&PlotsView2D::viewportChanged));
        plane.view.resetViewport();
        QCOMPARE(changes.size(), 1);
        QCOMPARE(changes.first().first(), firstViewport);
    }

    void wheelZoomsAboutThePointer_data()
    {
        QTest::addColumn<int>("notches");
        QTest::addColumn<double>("factor");

        QTest::newRow("in") << 4 << 0.88;
        QTest::newRow("out") << -1 << 1.03;
        QTest::newRow("would flip") << 34 << 1.0;
    }
    void wheelZoomsAboutThePointer()
    {
        QFETCH(int, notches);
        QFETCH(double, factor);

        Plane plane;
        turnWheel(&plane.view, notches, {300, 100});
        QCOMPARE(plane.view.viewport().size(), firstViewport.size() * factor);
        QCOMPARE(plane.view.fromWidget({300, 100}), QPointF(5, 5));
    }

    void crosshairFollowsThePointerOrTheCurrentCurve()
    {
        Plane plane;
        QItemSelectionModel selection(&plane.plots);
        plane.view.setSelectionModel(&selection);
        QVERIFY(plane.pixel(5, 0) != crosshairColor);

        movePointer(&plane.view, {280, 50});
        QCOMPARE(plane.status(), "x=4 y=7.5");
        QCOMPARE(plane.pixel(5, 50), crosshairColor);
        QCOMPARE(plane.pixel(280, 395), crosshairColor);

        selection.setCurrentIndex(plane.plots.index(0), QItemSelectionModel::Select);
        const QRgb withoutTangent = plane.pixel(301, 129);
        movePointer(&plane.view, {280, 50});
        QCOMPARE(plane.pixel(5, 140), crosshairColor);
        QVERIFY(plane.pixel(5, 50) != crosshairColor);
        QVERIFY(plane.pixel(301, 129) != withoutTangent);
    }

    void readOnlyViewIgnoresThePointer()
    {
        Plane plane;
        plane.view.setReadOnly(true);
        const QImage before = plane.view.grab().toImage();

        drag(&plane.view, Qt::LeftButton, {100, 100}, {80, 80});
        drag(&plane.view, Qt::MiddleButton, {100, 100}, {80, 80});
        movePointer(&plane.view, {50, 50});
        QCOMPARE(plane.view.grab().toImage(), before);
        QCOMPARE(plane.status(), "");
    }

    void exportsTheCurrentDrawingWhileHidden()
    {
        Plane plane;
        plane.view.hide();
        plane.view.resize(600, 400);
        addCurve(plane.plots, "x->-4.5");

        const QTemporaryDir folder;
        plane.view.snapshotToClipboard();
        QVERIFY(plane.view.toImage(folder.filePath("a.png"), PlotsView2D::PNG));
        QVERIFY(plane.view.toImage(folder.filePath("a.svg"), PlotsView2D::SVG));

        for (const QImage& image : {QApplication::clipboard()->image(), QImage(folder.filePath("a.png")),
                                    renderSvg(folder.filePath("a.svg"))}) {
            QCOMPARE(image.size(), QSize(600, 400));
            QCOMPARE(image.pixel(590, 290), curveColor);
            QVERIFY2(image.pixel(300, 330) != image.pixel(310, 330), "The y axis is missing");
        }

        // One document, in which the grid and its numbers are painted once.
        QCOMPARE(countInFile(folder.filePath("a.svg"), {"<svg", ">y<"}), (QVector<int>{1, 1}));
    }

    /// A host adds to the grid with a painter of its own, and the document still has one grid.
    void exportsAHostsOwnGrid()
    {
        struct Labelled : PlotsView2D
        {
            void drawGrid(QPaintDevice* device) override
            {
                PlotsView2D::drawGrid(device);
                QPainter(device).fillRect(0, 0, 50, 50, Qt::magenta);
            }
        } view;
        view.resize(400, 400);
        const QTemporaryDir folder;
        QVERIFY(view.toImage(folder.filePath("a.svg"), PlotsView2D::SVG));
        QVERIFY(view.toImage(folder.filePath("a.png"), PlotsView2D::PNG));

        for (const QImage& image : {QImage(folder.filePath("a.png")), renderSvg(folder.filePath("a.svg"))}) {
            QCOMPARE(image.pixelColor(25, 25), QColor(Qt::magenta));
            QVERIFY2(image.pixel(200, 330) != image.pixel(210, 330), "The y axis is missing");
        }
        QCOMPARE(countInFile(folder.filePath("a.svg"), {"<svg", ">y<"}), (QVector<int>{1, 1}));
    }

    void reportsAFailedExport()
    {
        PlotsView2D view;
        const QTemporaryDir folder;
        // So small a picture stays in the file's buffer until the very end.
        view.resize(view.minimumSize());
        for (const PlotsView2D::Format format : {PlotsView2D::PNG, PlotsView2D::SVG}) {
            QVERIFY(!view.toImage(folder.filePath("missing/a"), format));
            QVERIFY(!onFullDisk([&] { return view.toImage(folder.filePath("a"), format); }));
        }
        QVERIFY(!view.toImage(folder.filePath("a"), PlotsView2D::Format(2)));
        QVERIFY(QDir(folder.path()).isEmpty());
    }

    void survivesItsModels()
    {
        Plane plane;
        const auto attachOwnModels = [&view = plane.view] {
            auto* plots = new PlotsModel(&view);
            addCurve(*plots, "x");
            auto* selection = new QItemSelectionModel(plots, &view);
            selection->setCurrentIndex(plots->index(0), QItemSelectionModel::Select);
            view.setModel(plots);
            view.setSelectionModel(selection);
            return selection;
        };

        const std::function<void()> losses[] = {
            [&] { delete attachOwnModels(); },
            [&] { delete attachOwnModels()->model(); },
            [&] { plane.view.setModel(nullptr); },
            [&] { plane.view.setSelectionModel(nullptr); },
        };
        for (const auto& lose : losses) {
            attachOwnModels();
            QCOMPARE(plane.view.currentFunction(), 0);
            lose();
            movePointer(&plane.view, {280, 50});
            QCOMPARE(plane.view.currentFunction(), -1);
        }
        // These go down with the view, and signal as they go.
        attachOwnModels();
    }
};

QTEST_MAIN(PlotsView2DTest)
#include "plotsview2dtest.moc"
