// The conversions of coordinates are tested through the kinds of plot that use them.

#include "kinds/coordinates.h"

#include <QTest>

using namespace Norvane;

class CoordinatesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rightAngleInOtherUnits()
    {
        QCOMPARE(radiansToDegrees(std::acos(0.0)), 90.0);
        QCOMPARE(radiansToGradians(std::acos(0.0)), 100.0);
    }

    void fractionsInLowestTerms()
    {
        QCOMPARE(simplifyFraction(6, 4), std::pair(3U, 2U));
        QCOMPARE(simplifyFraction(0, 5), std::pair(0U, 1U));
        QCOMPARE(simplifyFraction(5, 0), std::pair(1U, 0U));
        QCOMPARE(simplifyFraction(0, 0), std::pair(0U, 0U));
    }
};

QTEST_APPLESS_MAIN(CoordinatesTest)

#include "coordinatestest.moc"
