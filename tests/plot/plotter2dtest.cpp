/*
 * Paints curves into images through an ImagePlotter and checks single pixels, colours and whole
 * pictures. The plotter owns a model named plots. Curves added to it are sampled for the current
 * view, and picture() then returns the finished image. Expected pixels are worked out by hand from
 * the scale of the first view, in which x lies at 400 + 30x and y at 300 - 30y. Other tests cover
 * mapping, panning and zooming, extreme views, and the plotter's ties to its model.
 */
#include "support/imageplotter.h"
#include "support/planecurves.h"

#include <QPainter>
#include <QSortFilterProxyModel>
#include <QtTest>

using namespace Norvane;

Q_DECLARE_METATYPE(GridStyle)

// In the plotter's first view a unit is 30 pixels long and the origin lies at (400, 300).

namespace {

const QColor axisColor(100, 100, 255);

// The model takes the curve over. The returned pointer is good only while the row keeps this item.
PlaneCurve* addRedCurve(ImagePlotter& plotter, const QString& text)
{
    PlaneCurve* curve = planeCurve(text).release();
    plotter.plots.addPlot(curve);
    return curve;
}

/// Whether a pixel next to @p point has this colour. A thin line may be rounded either way.
bool showsNear(const QImage& image, const QPoint& point, const QColor& color)
{
    // Looks at the nine pixels around the point for an exact match, so a shade blended by
    // antialiasing does not count. The point must lie at least one pixel inside the image.
    for (const int dx : {-1, 0, 1}) {
        for (const int dy : {-1, 0, 1}) {
            if (image.pixel(point + QPoint(dx, dy)) == color.rgb())
                return true;
        }
    }
    return false;
}

/// How many pixels' worth of red a column of the picture holds, over a white or grey ground.
int redInColumn(const QImage& image, int x)
{
    // Red minus green is 0 on white, on grey and on the axis colour, and 255 on pure red. A half
    // covered pixel over white adds about 127, so the sum divided by 255 is the thickness of the
    // line in pixels.
    int sum = 0;
    for (int y = 0; y < image.height(); ++y)
        sum += qRed(image.pixel(x, y)) - qGreen(image.pixel(x, y));
    return qRound(sum / 255.0);
}

} // namespace

class Plotter2DTest : public QObject
{
    Q_OBJECT

    static void addRatios()
    {
        // The ratio 1.5 is the one at which whole logical pixels can fall between device pixels.
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
        QTest::newRow("2") << 2.0;
    }

private Q_SLOTS:
    void widensTheViewToKeepTheAspectRatio()
    {
        ImagePlotter plotter;
        // The view asked for is 20 by 20. On 800 by 600 pixels the height sets 30 pixels a unit,
        // so the width grows to 800 / 30 = 80 / 3. The height is negative because y grows upwards.
        QCOMPARE(plotter.viewport(), QRectF(-40.0 / 3, 10, 80.0 / 3, -20));
        plotter.setPaintedSize({400, 800});
        // Now the width is the tighter side: 400 / 20 = 20 pixels a unit, so the height grows to
        // 40. It starts again from the 20 by 20 view and not from the one widened before.
        QCOMPARE(plotter.viewport(), QRectF(-10, 20, 20, -40));
        plotter.setKeepAspectRatio(false);
        QCOMPARE(plotter.viewport(), QRectF(-10, 10, 20, -20));
        // Each axis has its own scale now: x = (5 + 10) / 20 * 400 = 300 and y = (10 - 5) / 20 *
        // 800 = 200.
        QCOMPARE(plotter.toWidget(QPointF(5, 5)), QPointF(300, 200));
    }

    void mapsPansAndZooms_data() { addRatios(); }

    void mapsPansAndZooms()
    {
        QFETCH(double, ratio);
        ImagePlotter plotter(ratio);
        QCOMPARE(plotter.toWidget(QPointF(2, 3)), QPointF(460, 210));
        QCOMPARE(plotter.fromWidget({460, 210}), QPointF(2, 3));

        plotter.viewportChanges = 0;
        // The move is given in device pixels, while toWidget and fromWidget use logical ones,
        // hence the factor. The point (2, 3) goes along with the move, from (460, 210) to (490,
        // 150).
        plotter.moveViewport(QPoint(30, -60) * ratio);
        QCOMPARE(plotter.fromWidget({490, 150}), QPointF(2, 3));
        QCOMPARE(plotter.viewportChanges, 1);

        // Halves the view around the given position, so the point shown there must not move.
        plotter.scaleViewport(0.5, {490, 150});
        QCOMPARE(plotter.fromWidget({490, 150}), QPointF(2, 3));
        QCOMPARE(plotter.viewport().height(), -10.0);

        const QPointF center = plotter.viewport().center();
        plotter.zoomIn();
        // Zooming in multiplies the height of 10 by 0.485 and zooming out by 2.06. The product is
        // 0.9991, so the pair comes back only nearly to the start, but about the same centre.
        QCOMPARE(plotter.viewport().height(), -4.85);
        plotter.zoomOut();
        QCOMPARE(plotter.viewport().height(), -4.85 * 2.06);
        QCOMPARE(plotter.viewport().center(), center);
    }

    void returnsFromAnyNumberOfZooms()
    {
        // Unbounded, 2000 steps would give about 10^-628 or 10^628, far beyond what a double can
        // hold. The view must stop at a normal number instead.
        for (const double factor : {Plotter2D::ZoomInFactor, Plotter2D::ZoomOutFactor}) {
            ImagePlotter plotter;
            for (int step = 0; step < 2000; ++step)
                plotter.scaleViewport(factor, {400, 300});
            const double height = plotter.viewport().height();
            QVERIFY(std::isnormal(height));
            // One step back must take full effect at once, so the steps refused at the limit may
            // not have been stored up.
            plotter.scaleViewport(1 / factor, {400, 300});
            QCOMPARE(height / plotter.viewport().height(), factor);
        }
    }

    void theNumberAtTheRightEdgeIsWhole()
    {
        ImagePlotter plotter;
        plotter.setShowGrid(false);
        // Without the x axis in view, nothing else is painted beside the number.
        plotter.setViewport({-10, 120, 20, -20});
        const QImage image = plotter.picture();
        // Compares the area with a white copy of itself, which has the same size and format, as
        // equality of images requires.
        const auto isBlank = [&image](const QRect& area) {
            QImage blank = image.copy(area);
            blank.fill(Qt::white);
            return image.copy(area) == blank;
        };
        QVERIFY(!isBlank({770, 280, 20, 20}));
        // Column 799 is the last of the picture. A number cut off by the edge would leave ink
        // there.
        QVERIFY(isBlank({799, 280, 1, 20}));
    }

    void paintsTheSamePictureAtAnyRatio_data() { addRatios(); }

    void paintsTheSamePictureAtAnyRatio()
    {
        QFETCH(double, ratio);
        ImagePlotter plotter(ratio);
        addRedCurve(plotter, "x*x/4");
        const QImage image = plotter.picture();
        const auto shows = [&](int x, int y, const QColor& color) {
            return showsNear(image, QPoint(x, y) * ratio, color);
        };

        // At x = 4 the curve has the value 4, which is (400 + 120, 300 - 120).
        QVERIFY(shows(520, 180, Qt::red));
        // Probes at x = 10.5 or y = -6.5 and -8.5 lie midway between grid lines, so the colour
        // found belongs to the one line meant. The point (715, 555) is midway in both directions
        // and must show no grid.
        QVERIFY(shows(715, 300, axisColor));
        QVERIFY(shows(400, 495, axisColor));
        QVERIFY(shows(700, 555, plotter.gridColor()));
        QVERIFY(shows(715, 540, plotter.gridColor()));
        QVERIFY(!shows(715, 555, plotter.gridColor()));
        // Both points lie two pixels beside an axis, near its end, where only the arrowhead
        // reaches.
        QVERIFY2(shows(789, 298, axisColor) && shows(398, 11, axisColor), "the arrowheads");
    }

    void paintsWithThePainterItIsGiven()
    {
        ImagePlotter plotter;
        addRedCurve(plotter, "x*x/4");
        QImage image(plotter.paintedSize().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        // A conspicuous pen: if it leaked into the plot the pictures would differ, and if it were
        // not restored the next comparison would fail.
        const QPen pen(Qt::green, 7);
        painter.setPen(pen);
        plotter.drawFunctions(&painter);
        QCOMPARE(painter.pen(), pen);
        QVERIFY(!painter.testRenderHint(QPainter::Antialiasing));
        // The painter has to finish before the image is read.
        painter.end();
        QCOMPARE(image, plotter.picture());
    }

    /// The host paints the grid with two painters, one after the other, and leaves out the usual grid.
    void aHostPaintsItsOwnGrid()
    {
        struct OwnGrid : ImagePlotter
        {
            void drawGrid(QPaintDevice* device) override
            {
                // Each temporary painter ends with its statement. A device takes one painter at a
                // time, so the second works only after the first is gone, and both only if the
                // plotter has none active on this device.
                QPainter(device).fillRect(0, 0, 50, 50, Qt::magenta);
                QPainter(device).fillRect(100, 0, 50, 50, Qt::cyan);
            }
        } plotter;
        addRedCurve(plotter, "x*x/4");

        const QImage picture = plotter.picture();
        QCOMPARE(picture.pixelColor(25, 25), QColor(Qt::magenta));
        QCOMPARE(picture.pixelColor(125, 25), QColor(Qt::cyan));
        QVERIFY(showsNear(picture, {520, 180}, Qt::red));
        // The axes belong to the usual grid, so they vanish with it, while the curve is still
        // painted.
        QVERIFY(!showsNear(picture, {715, 300}, axisColor));

        QImage image(plotter.paintedSize().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::green, 7));
        // The caller's painter is active on the image during this call, so the grid cannot simply
        // be painted on that image by further painters. The result must still equal the picture.
        plotter.drawFunctions(&painter);
        painter.end();
        QCOMPARE(image, picture);
    }

    void paintsEachGridStyle_data()
    {
        // In the marks a "#" means that grid colour was found at the place and a "." that it was
        // not.
        QTest::addColumn<GridStyle>("style");
        QTest::addColumn<QString>("marks");

        // At (3, 4), (3, 4.5), (4.5, 3) and on the circle of radius 3 at (2.5, 1.66).
        QTest::newRow("squares") << Squares << "###.";
        QTest::newRow("vertical") << VerticalLines << "##..";
        QTest::newRow("horizontal") << HorizontalLines << "#.#.";
        // Crosses mark only the points where lines would meet, so of the four places just (3, 4)
        // counts.
        QTest::newRow("crosses") << Crosses << "#...";
        // The point (3, 4) is 5 from the origin and lies on a circle, while the next two are 5.41
        // away and fall between circles.
        QTest::newRow("circles") << Circles << "#..#";
    }

    void paintsEachGridStyle()
    {
        QFETCH(GridStyle, style);
        ImagePlotter plotter;
        // The hint decides the style only when the automatic choice is off.
        plotter.setAutoGridStyle(false);
        plotter.setGridStyleHint(style);
        const auto marks = [&plotter] {
            const QImage image = plotter.picture();
            QString found;
            for (const QPoint place :
                 {QPoint(490, 180), QPoint(490, 165), QPoint(535, 210), QPoint(475, 250)})
                found += showsNear(image, place, plotter.gridColor()) ? '#' : '.';
            return found;
        };
        QTEST(marks(), "marks");

        plotter.setShowGrid(false);
        // Hiding the grid a second time changes nothing and must not be counted.
        plotter.setShowGrid(false);
        QCOMPARE(marks(), "....");
        QCOMPARE(plotter.gridChanges, 1);
    }

    void aPolarCurrentPlotGetsCirclesHoweverFarOut()
    {
        ImagePlotter plotter;
        addRedCurve(plotter, "q->1");
        // Centres the view on (3000, 4000), which is 5000 from the origin. Pixel (454, 228) is 1.8
        // right of and 2.4 above the centre, and that is 3 further out along the same ray.
        plotter.setViewport({3000 - 10, 4000 + 10, 20, -20});
        // The circle of radius 5003 passes (3001.8, 4002.4), well clear of the squares' lines.
        QVERIFY(!showsNear(plotter.picture(), {454, 228}, plotter.gridColor()));
        // The curve turns the grid into circles only once it is the current one. Being in the
        // model is not enough.
        plotter.currentRow = 0;
        QVERIFY(showsNear(plotter.picture(), {454, 228}, plotter.gridColor()));
    }

    void paintsMinorLinesAndTicksOnRequest()
    {
        ImagePlotter plotter;
        const QColor minor = plotter.computeSubGridColor();
        QCOMPARE(minor.value(), 249);
        // Paints a new picture at every call, so each setting changed between calls is seen.
        const auto shows = [&](int x, int y, const QColor& color) {
            return showsNear(plotter.picture(), {x, y}, color);
        };
        // Pixel 505 is x = 3.5, halfway between major lines. Row 191 avoids the horizontal lines,
        // and row 298 is just above the x axis, where a tick stands.
        QVERIFY(!shows(505, 191, minor) && !shows(505, 298, Qt::black));
        plotter.setShowMinorGrid(true);
        QVERIFY(shows(505, 191, minor) && !shows(505, 298, Qt::black));
        plotter.setShowMinorTicks(true);
        QVERIFY(shows(505, 298, Qt::black));

        // Leaves ticks on the vertical axis alone: the one at x = 3 goes and the one at y = 3
        // stays.
        plotter.setTickMarksShown(Qt::Vertical);
        QVERIFY(!shows(490, 298, Qt::black) && shows(402, 210, Qt::black));
    }

    void numbersEveryThirdLineOfAWideView_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("numbersOne");

        // The views are widened to 26.7 and 66.7: log10 of these is 1.43 and 1.82.
        QTest::newRow("narrow") << 20.0 << true;
        QTest::newRow("wide") << 50.0 << false;
    }

    void numbersEveryThirdLineOfAWideView()
    {
        QFETCH(double, width);
        ImagePlotter plotter;
        plotter.setViewport({-10, 10, width, -width});
        const QImage image = plotter.picture();
        const auto hasTextBelowTheAxisAt = [&](double x) {
            // The second view is not centred on the origin, so the place below the axis is asked
            // of the plotter.
            const QPoint foot = plotter.toWidget(QPointF(x, 0)).toPoint();
            for (int dx = -2; dx <= 2; ++dx) {
                // Starts three pixels down because the axis itself would pass for text: the grey
                // value of its colour is 124, below the limit of 128.
                for (int dy = 3; dy < 20; ++dy) {
                    if (qGray(image.pixel(foot + QPoint(dx, dy))) < 128)
                        return true;
                }
            }
            return false;
        };
        QTEST(hasTextBelowTheAxisAt(1), "numbersOne");
        QVERIFY(!hasTextBelowTheAxisAt(0.5));
        // The line at 3 has a number in both views, the one at 1 only in the narrow view, and 0.5
        // in neither.
        QVERIFY(hasTextBelowTheAxisAt(3));
    }

    void suitsTheMinorGridToTheBackground_data()
    {
        QTest::addColumn<int>("background");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("minor");

        // The values of grey background and grid colours, and of the minor grid's colour.
        QTest::newRow("white") << 255 << 200 << 249;
        // This row and the next lie on either side of a step: one shade less of background takes
        // the minor colour from 240 down to 230.
        QTest::newRow("just above 244") << 245 << 200 << 240;
        QTest::newRow("light") << 244 << 200 << 230;
        QTest::newRow("dark, white grid") << 0 << 255 << 120;
        QTest::newRow("dark, grey grid") << 0 << 100 << 90;
        QTest::newRow("dark, dark grid") << 0 << 30 << 15;
        // The value ends at 0. A negative one would make QColor::fromHsv return an invalid colour.
        QTest::newRow("dark, black grid") << 0 << 10 << 0;
    }

    void suitsTheMinorGridToTheBackground()
    {
        QFETCH(int, background);
        QFETCH(int, grid);
        ImagePlotter plotter;
        plotter.setBackgroundColor(QColor::fromHsv(0, 0, background));
        plotter.setGridColor(QColor::fromHsv(200, 100, grid));

        const QColor minor = plotter.computeSubGridColor();
        QVERIFY(minor.isValid());
        QTEST(minor.value(), "minor");
        // Hue and saturation come from the grid colour even at value 0, where a colour that had
        // passed through RGB would have lost both.
        QCOMPARE(minor.hsvHue(), 200);
        QCOMPARE(minor.hsvSaturation(), 100);
    }

    void theCurrentCurveIsWiderAndAHiddenOneIsGone()
    {
        ImagePlotter plotter;
        PlaneCurve* curve = addRedCurve(plotter, "x->2.5");
        // The curve is level at 2.5, so the red in a column is the width of the line. Column 505
        // lies midway between two grid lines.
        QCOMPARE(redInColumn(plotter.picture(), 505), 2);
        plotter.currentRow = 0;
        QCOMPARE(redInColumn(plotter.picture(), 505), 3);
        curve->setVisible(false);
        QCOMPARE(redInColumn(plotter.picture(), 505), 0);
    }

    void paintsBreaksAndValuesOutOfSight_data()
    {
        QTest::addColumn<QString>("text");
        // One pixel that the curve must reach, and one that only a wrong connecting line would
        // touch.
        QTest::addColumn<QPoint>("painted");
        QTest::addColumn<QPoint>("blank");

        // Beyond 3 these leave the level 2.5, which they do at (490, 225) or at (475, 210).
        const QString leap = "piecewise { %1>3 ? %2, ? 2.5 }";
        // Just beyond 3 the exponent is over 3000 and the result is infinite. The line must leave
        // its level towards the top and not the bottom.
        QTest::newRow("up to infinity")
            << leap.arg("x", "exp(1000*x)") << QPoint(490, 20) << QPoint(490, 500);
        QTest::newRow("down to infinity")
            << leap.arg("x", "-exp(1000*x)") << QPoint(490, 580) << QPoint(490, 99);
        // As a function of y the curve runs along x = 2.5 and leaves to the right at y = 3.
        QTest::newRow("right to infinity")
            << leap.arg("y", "exp(1000*y)") << QPoint(780, 209) << QPoint(99, 210);
        // Here exp(600) is about 10^260, still finite, but far too large to become a pixel
        // coordinate directly.
        QTest::newRow("huge") << leap.arg("x", "exp(200*x)") << QPoint(490, 20) << QPoint(490, 500);
        // The sine of infinity is NaN, which has no direction, so the line just ends at 3.
        QTest::newRow("NaN") << leap.arg("x", "sin(exp(1000*x))") << QPoint(480, 225) << QPoint(490, 20);
        // At x = 4 the value is about 1, near pixel (520, 270). A line joining the two branches
        // would run down past (490, 285).
        QTest::newRow("pole") << "1/(x-3.01)" << QPoint(520, 270) << QPoint(490, 285);
        // Left of 0 the value is -1, right of it the division by zero fails. Failed samples must
        // not appear as zeros on the axis.
        QTest::newRow("failed samples") << "1/floor(x/1000)" << QPoint(250, 330) << QPoint(505, 300);
        QTest::newRow("failure as a number")
            << "piecewise { x<0 ? -1 }" << QPoint(250, 330) << QPoint(505, 300);
    }

    void paintsBreaksAndValuesOutOfSight()
    {
        QFETCH(QString, text);
        QFETCH(QPoint, painted);
        QFETCH(QPoint, blank);
        ImagePlotter plotter;
        addRedCurve(plotter, text);

        const QImage image = plotter.picture();
        QVERIFY(showsNear(image, painted, Qt::red));
        QVERIFY(!showsNear(image, blank, Qt::red));
    }

    void paintsAPieceOfOnePointAsADot()
    {
        // Defined at the integers alone. Every other sample falls halfway between them.
        ImagePlotter plotter;
        plotter.setKeepAspectRatio(false);
        PlaneCurve* curve = addRedCurve(plotter, "piecewise { floor(x)=x ? x/2 }");
        // A view of 20 units in 40 steps puts a sample at every half unit, so defined and
        // undefined samples alternate.
        curve->setResolution(40);
        plotter.setViewport({-10, 10, 20, -20});
        // The dots at -10 to 9 are 20 pieces with 19 breaks between them.
        QCOMPARE(curve->jumps().size(), 19);

        const QImage image = plotter.picture();
        // Without the fixed aspect ratio a unit is 800 / 20 = 40 pixels wide and 600 / 20 = 30
        // high. The value is x / 2, hence 15 pixels of height for each x.
        const auto pixelAt = [](double x) { return QPoint(qRound(400 + 40 * x), qRound(300 - 15 * x)); };
        for (int x = -10; x <= 9; ++x) {
            QVERIFY2(showsNear(image, pixelAt(x), Qt::red), qPrintable(QString::number(x)));
            QVERIFY2(!showsNear(image, pixelAt(x + 0.5), Qt::red), qPrintable(QString::number(x)));
        }
    }

    void repaintingDoesNotRepeatDebugLines()
    {
        ImagePlotter plotter;
        addRedCurve(plotter, "exp(1000*x)+ln(x)");
        plotter.currentRow = 0;

        // Static because a message handler is a plain function pointer, so the lambda may not
        // capture anything.
        static QStringList lines;
        const QtMessageHandler usual = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& line) { lines << line.left(16); });
        for (int frame = 0; frame < 3; ++frame) {
            // Moves by a pixel so that every frame has to sample the curve again, yet each message
            // may come only once in three frames.
            plotter.moveViewport({1, 0});
            plotter.picture();
            plotter.slope({0, 0});
        }
        // Restored before the comparison, so that a failure is reported in the usual way.
        qInstallMessageHandler(usual);
        QCOMPARE(lines, (QStringList{"trying to plot f", "Derivative error"}));
    }

    void survivesAnyViewport_data()
    {
        QTest::addColumn<QRectF>("viewport");

        QTest::newRow("empty") << QRectF();
        QTest::newRow("reversed") << QRectF(10, -10, -20, 20);
        QTest::newRow("NaN") << QRectF(qQNaN(), 1, 2, qQNaN());
        QTest::newRow("infinite") << QRectF(0, qInf(), qInf(), -qInf());
        QTest::newRow("tiny") << QRectF(1, 1, 1e-12, -1e-12);
        QTest::newRow("thin") << QRectF(-10, 1e-12, 20, -2e-12);
        QTest::newRow("huge") << QRectF(-5e11, 5e11, 1e12, -1e12);
        // Near 1e17 neighbouring doubles are 16 apart. A loop that steps from line to line by
        // adding 1 would never advance.
        QTest::newRow("far away") << QRectF(1e17, 10, 20, -20);
    }

    void survivesAnyViewport()
    {
        QFETCH(QRectF, viewport);
        ImagePlotter plotter;
        for (const char* text : {"tan(x)", "y*y", "vector{t,t*t}", "q+3", "x=y"})
            addRedCurve(plotter, text);
        const QImage before = plotter.picture();

        plotter.setAutoGridStyle(false);
        // Both loops end on the values the first picture was painted with, the kept aspect ratio
        // and Squares. In another order the final comparison would fail.
        for (const bool keepAspectRatio : {false, true}) {
            plotter.setKeepAspectRatio(keepAspectRatio);
            plotter.setViewport(viewport);
            plotter.zoomIn(false);
            QImage image = plotter.picture();
            for (const GridStyle style : {Circles, Crosses, Squares}) {
                plotter.setGridStyleHint(style);
                plotter.drawGrid(&image);
            }
        }

        // After all the odd views an ordinary one must give the first picture again, so no bad
        // number may stay in the plotter or the curves.
        plotter.setViewport({-10, 10, 20, -20});
        QCOMPARE(plotter.picture(), before);
    }

    void samplesWhatTheModelAndTheViewChange()
    {
        ImagePlotter plotter;
        PlaneCurve* first = addRedCurve(plotter, "y");
        QCOMPARE(first->points().first().y(), -10.0);

        // With false the curves are not sampled again at once, so the first keeps its lowest point
        // at -10. The second is added later and is sampled for the new view, from 100 up.
        plotter.setViewport({0, 120, 20, -20}, false);
        const PlaneCurve* second = addRedCurve(plotter, "y");
        QCOMPARE(first->points().first().y(), -10.0);
        QCOMPARE(second->points().first().y(), 100.0);

        // An interval of its own ties the first curve to 3, whatever the view shows. The second
        // follows the move of 30 pixels, one unit, to 101.
        first->setInterval("y", 3, 4);
        plotter.moveViewport({0, 30});
        QCOMPARE(first->points().first().y(), 3.0);
        QCOMPARE(second->points().first().y(), 101.0);

        plotter.repaints = 0;
        plotter.plots.removeRow(0);
        QCOMPARE(plotter.repaints, 1);
    }

    void followsAnyModelForAsLongAsItLives()
    {
        ImagePlotter plotter;
        const QImage gridOnly = plotter.picture();
        auto plots = std::make_unique<PlotsModel>();
        plots->addFunction("x*y", Dim3D);
        plots->addFunction("x", Dim2D);
        auto proxy = std::make_unique<QSortFilterProxyModel>();
        // The proxy is still empty here. Its rows arrive only with the source model, and the
        // plotter has to notice them.
        plotter.setModel(proxy.get());
        proxy->setSourceModel(plots.get());
        // Row 0 is a 3D plot, which this plotter passes over like a row that does not exist.
        QVERIFY(!plotter.itemAt(-1) && !plotter.itemAt(0) && plotter.itemAt(1) && !plotter.itemAt(2));
        QVERIFY(plotter.picture() != gridOnly);
        // The range must be cut to the existing rows before it is walked through.
        plotter.updateFunctions({}, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());

        plotter.repaints = 0;
        // Goes into the plotter's own model, which is no longer the one shown, so it may not cause
        // a repaint.
        addRedCurve(plotter, "x");
        QCOMPARE(plotter.repaints, 0);

        proxy.reset();
        // Points at a row of the deleted model, and painting must cope with that.
        plotter.currentRow = 1;
        QVERIFY(!plotter.model());
        plotter.setViewport({-10, 10, 20, -20});
        QCOMPARE(plotter.picture(), gridOnly);
    }

    void readsTheCurrentCurve()
    {
        ImagePlotter plotter;
        addRedCurve(plotter, "x*x");
        for (const int row : {-1, 1}) {
            plotter.currentRow = row;
            QCOMPARE(plotter.calcImage({2, 0}), qMakePair(QPointF(), QString()));
            QVERIFY(plotter.slope({2, 0}).isNull());
        }

        plotter.currentRow = 0;
        // Only the x of the position counts: for 2 the point on the curve is (2, 4).
        QCOMPARE(plotter.calcImage({2, 0}).first, QPointF(2, 4));
        const QLineF tangent = plotter.slope({2, 0});
        // The derivative of x*x at 2 is 4. The ratio is compared because the length of the tangent
        // is left open.
        QCOMPARE(tangent.dy() / tangent.dx(), 4.0);
    }
};

QTEST_MAIN(Plotter2DTest)
#include "plotter2dtest.moc"
