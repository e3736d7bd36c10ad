/*
 * Traces random conics and lines with MarchingSquares over fields that are NaN inside small discs.
 * Every segment names the square it comes from, and the test samples the field again at the
 * corners of that square. It then checks that the segment stays within the square.
 */
#include "kinds/marchingsquares.h"
#include "support/seed.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <functional>

using namespace Norvane;

namespace {

using Field = std::function<double(double, double)>;

class Tracing : public MarchingSquares
{
public:
    explicit Tracing(Field field)
        : m_field(std::move(field))
    {
    }

    // Public here, so that the test can read the very values that the tracing is based on.
    double fieldValue(double x, double y) override { return m_field(x, y); }

private:
    Field m_field;
};

} // namespace

class MarchingSquaresTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    /// Conics and lines with holes where they have no value, in the middle of random views: no segment comes
    /// from a square with a corner in a hole, and each lies in its square.
    void aSegmentComesOnlyFromASquareWithAValueAtEveryCorner()
    {
        QRandomGenerator random(testSeed(41142));
        const auto number = [&random](double from, double to) {
            return from + random.generateDouble() * (to - from);
        };
        int segments = 0;
        for (int round = 0; round < 40; ++round) {
            const QRectF view(number(-12, -2), number(-12, -2), number(2, 20), number(2, 20));
            const double a = number(-1, 1);
            const double b = number(-1, 1);
            const double c = number(-0.3, 0.3);
            const QPointF center = view.center();
            // Makes the field 0 at the centre of the view, so the curve passes through there
            // unless a hole covers it.
            const double offset = a * center.x() + b * center.y() + c * QPointF::dotProduct(center, center);
            QVector<QPair<QPointF, double>> holes;
            for (int hole = 0; hole < 12; ++hole)
                holes.append({{number(view.left(), view.right()), number(view.top(), view.bottom())},
                              number(0.01, 0.2) * view.width()});
            // The field refers to holes and the coefficients, which therefore have to live as long
            // as tracing does.
            Tracing tracing([&](double x, double y) {
                for (const auto& [at, radius] : holes) {
                    if (std::hypot(x - at.x(), y - at.y()) < radius)
                        return qQNaN();
                }
                return a * x + b * y + c * (x * x + y * y) - offset;
            });
            tracing.setWorld({view.left(), view.right()}, {view.top(), view.bottom()});

            for (const MarchingSquares::Segment& segment : tracing.buildGeometry()) {
                const QRectF& square = segment.square;
                for (const QPointF& corner :
                     {square.topLeft(), square.topRight(), square.bottomLeft(), square.bottomRight()})
                    QVERIFY(!std::isnan(tracing.fieldValue(corner.x(), corner.y())));
                // The ends of a segment are interpolated and may miss the side of the square by a
                // rounding error.
                const QRectF around = square.adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
                QVERIFY(around.contains(segment.line.p1()) && around.contains(segment.line.p2()));
                ++segments;
            }
        }
        // Each check above sits inside a loop over segments and would pass with none, so a fair
        // number of them is required.
        QVERIFY(segments > 1000);
    }
};

QTEST_GUILESS_MAIN(MarchingSquaresTest)
#include "marchingsquarestest.moc"
