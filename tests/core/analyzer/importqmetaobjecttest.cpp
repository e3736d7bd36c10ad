/*
 * Checks that the properties of a QObject class, once imported, work as calculator functions: a
 * getter, a setter that answers true or false, and a cast to the parent class. Fixture imports the
 * classes and puts a C++ object into the calculator as a variable; the tests then call the
 * functions by text and compare both the answer and the object itself. Numeric setters are tried
 * with random numbers around the limits of their types. The last test follows the ownership of an
 * object held by two variables at once.
 */
#include "support/calculator.h"
#include "support/seed.h"

#include <norvane/customobject.h>
#include <norvane/importqmetaobject.h>

#include <QMetaProperty>
#include <QPointer>
#include <QRandomGenerator>

#include <cmath>
#include <limits>

using namespace Norvane;

namespace shapes {

// Its functions are named shapes_Box_width and so on, with the scope joined by an underscore.
// CONSTANT makes labels read-only, so it must get no setter.
class Box : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int width MEMBER width)
    Q_PROPERTY(bool open MEMBER open)
    Q_PROPERTY(QStringList labels MEMBER labels CONSTANT)
    Q_PROPERTY(QObject* content MEMBER content)

public:
    int width = 3;
    bool open = false;
    // Reads like a sum on purpose: a string that was parsed on its way through the calculator
    // would come back as 2.
    QStringList labels{"1+1"};
    // Not owned. refusesWhatIsNoObject() relies on it being null at the start.
    QObject* content = nullptr;
};

/// A property of each numeric type.
class Gauge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(signed char sc MEMBER sc)
    Q_PROPERTY(uchar uc MEMBER uc)
    Q_PROPERTY(short s MEMBER s)
    Q_PROPERTY(ushort us MEMBER us)
    Q_PROPERTY(int i MEMBER i)
    Q_PROPERTY(uint ui MEMBER ui)
    Q_PROPERTY(qlonglong ll MEMBER ll)
    Q_PROPERTY(qulonglong ull MEMBER ull)
    Q_PROPERTY(float f MEMBER f)
    Q_PROPERTY(double d MEMBER d)

public:
    signed char sc = 1;
    uchar uc = 1;
    short s = 1;
    ushort us = 1;
    int i = 1;
    uint ui = 1;
    qlonglong ll = 1;
    qulonglong ull = 1;
    float f = 1;
    double d = 1;
};

} // namespace shapes

namespace {

/// The whole numbers that a property of the type @p type holds, in a type wide enough for all of them.
template <typename Integer>
std::pair<long double, long double> range()
{
    // A double would round the largest qulonglong, 2^64-1, up to 2^64, and holds() would then
    // accept 2^64 as well.
    return {std::numeric_limits<Integer>::min(), std::numeric_limits<Integer>::max()};
}

/// Whether a property of @p type holds @p x as it is.
bool holds(int type, double x)
{
    const QHash<int, std::pair<long double, long double>> ranges = {
        {QMetaType::SChar, range<signed char>()},
        {QMetaType::UChar, range<uchar>()},
        {QMetaType::Short, range<short>()},
        {QMetaType::UShort, range<ushort>()},
        {QMetaType::Int, range<int>()},
        {QMetaType::UInt, range<uint>()},
        {QMetaType::LongLong, range<qlonglong>()},
        {QMetaType::ULongLong, range<qulonglong>()},
    };
    // Only the size counts here, since a fraction is stored as the nearest float. The edge
    // 3.4028234663852886e38 is the largest float and fits; 3.5e38 does not.
    if (type == QMetaType::Float)
        return std::fabs(x) <= std::numeric_limits<float>::max();
    // A double property takes whatever number comes, so it has no entry in the table.
    if (!ranges.contains(type))
        return true;
    const auto [low, high] = ranges.value(type);
    return std::floor(x) == x && x >= low && x <= high;
}

/// The value of a numeric property, exactly.
long double numberOf(const QVariant& value)
{
    // The 64-bit types need their own cases: beyond 2^53 a double skips whole numbers, so
    // 9007199254740993 would read as 9007199254740992. The smaller integers fit a double exactly.
    switch (value.userType()) {
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::ULongLong:
        return value.toULongLong();
    case QMetaType::Float:
        return value.toFloat();
    default:
        return value.toDouble();
    }
}

} // namespace

/// A calculator that knows the classes Box and QObject, and one box.
struct Fixture
{
    Fixture()
    {
        ImportQMetaObject importer(&calculator);
        importer.import(shapes::Box::staticMetaObject);
        importer.import(QObject::staticMetaObject);
        // The variable holds a pointer to the member, so scripts change this very box. No
        // destructor is given, as the box belongs to the fixture.
        calculator.insertVariable("box",
                                  Expression::constructCustomObject(QVariant::fromValue(&box), nullptr));
    }

    // Hands the arguments over directly, without an expression text, which allows an empty list.
    // The name must be that of an imported function, as its definition is dereferenced.
    Expression call(const QString& name, const QList<Expression>& args)
    {
        return (*calculator.builtinMethods()->definition(name))(args);
    }

    // Declared before the calculator and so destroyed after it: the variable "box" does not
    // outlive what it points to.
    shapes::Box box;
    Calculator calculator;
};

class ImportQMetaObjectTest : public QObject
{
    Q_OBJECT

private slots:
    void signatures();
    void readsAndWrites();
    void stringsStayStrings();
    void settersRefuseWhatTheirTypeCannotHold();
    void refusesWhatIsNoObject();
    void castKeepsTheObjectAlive_data();
    void castKeepsTheObjectAlive();
};

void ImportQMetaObjectTest::signatures()
{
    const QMap<QString, ExpressionType> types = Fixture().calculator.builtinMethods()->signatures();
    QCOMPARE(types["shapes_Box_width"].toString(), "obj:shapes_Box -> num");
    QCOMPARE(types["shapes_Box_set_width"].toString(), "obj:shapes_Box -> num -> bool");
    QCOMPARE(types["shapes_Box_open"].toString(), "obj:shapes_Box -> obj:bool");
    QCOMPARE(types["shapes_Box_objectName"].toString(), "obj:shapes_Box -> [char]");
    QCOMPARE(types["shapes_Box_toParent"].toString(), "obj:shapes_Box -> obj:QObject");
    QVERIFY(!types.contains("shapes_Box_set_labels"));
    // QObject has no parent class to cast to.
    QVERIFY(!types.contains("QObject_toParent"));
}

void ImportQMetaObjectTest::readsAndWrites()
{
    Fixture fixture;
    Calculator& calculator = fixture.calculator;
    // The getter inside reads 3, so the setter stores 6.
    QCOMPARE(calculator.outcome("shapes_Box_set_width(box, 2*shapes_Box_width(box))"), "true");
    QCOMPARE(fixture.box.width, 6);
    // A value of the wrong kind makes the setter answer false; it is not an error.
    QCOMPARE(calculator.outcome("shapes_Box_set_width(box, any(list{1}))"), "false");
    QCOMPARE(calculator.outcome("shapes_Box_set_content(box, any(box))"), "true");
    QCOMPARE(fixture.box.content, &fixture.box);
}

void ImportQMetaObjectTest::stringsStayStrings()
{
    Fixture fixture;
    Calculator& calculator = fixture.calculator;
    QCOMPARE(calculator.outcome("shapes_Box_set_objectName(box, \"2+3\")"), "true");
    // QObject_objectName is a function of QObject, so the box is cast first.
    QCOMPARE(calculator.value("QObject_objectName(shapes_Box_toParent(box))").stringValue(), "2+3");
    QCOMPARE(calculator.value("shapes_Box_labels(box)").elementAt(0).stringValue(), "1+1");

    // range(0) is an empty list and must be taken as an empty string. The name was "2+3" before,
    // so a count of 0 proves the write.
    QCOMPARE(calculator.outcome("shapes_Box_set_objectName(box, any(range(0)))"), "true");
    QCOMPARE(calculator.outcome("card(shapes_Box_objectName(box))"), "0");
}

/// A number that a property cannot hold, too large or not whole, is refused and leaves the property as it
/// was; any other is stored as it is.
void ImportQMetaObjectTest::settersRefuseWhatTheirTypeCannotHold()
{
    Fixture fixture;
    shapes::Gauge gauge;
    ImportQMetaObject(&fixture.calculator).import(shapes::Gauge::staticMetaObject);
    fixture.calculator.insertVariable(
        "gauge", Expression::constructCustomObject(QVariant::fromValue(&gauge), nullptr));

    QRandomGenerator random(testSeed(2111));
    // Mostly the largest value of an integer type followed by the first one beyond it, such as 127
    // and 128. With the minus sign, 128 turns into the smallest signed char, which fits.
    const double edges[] = {0,
                            1,
                            127,
                            128,
                            255,
                            256,
                            32767,
                            32768,
                            65535,
                            65536,
                            2147483647,
                            2147483648.0,
                            4294967295.0,
                            4294967296.0,
                            1e11,
                            9007199254740992.0,
                            9223372036854775808.0,
                            18446744073709551616.0,
                            3.4028234663852886e38,
                            3.5e38,
                            1e300};
    // Zero stands here twice, so that the edge itself is drawn more often. The halves give numbers
    // that no integer property may take.
    const double offsets[] = {-1, -0.5, 0, 0, 0.5, 1};
    const QMetaObject& meta = shapes::Gauge::staticMetaObject;
    for (int round = 0; round < 400; ++round) {
        const double sign = random.bounded(2) == 0 ? 1 : -1;
        const double x = sign * edges[random.bounded(int(std::size(edges)))]
                         + offsets[random.bounded(int(std::size(offsets)))];
        // The offset skips the inherited objectName. The 10 is the number of properties in Gauge
        // and must follow it: a larger bound would pick a property that does not exist, a smaller
        // one would leave some untested.
        const QMetaProperty property = meta.property(meta.propertyOffset() + int(random.bounded(10)));
        // Read before the call, since a refused number must leave this value; it may stem from an
        // earlier round.
        const QVariant before = property.read(&gauge);
        // Seventeen digits carry a double through text unchanged, so the setter gets exactly x.
        const QString call = QString("shapes_Gauge_set_%1(gauge, any(%2))")
                                 .arg(QString::fromUtf8(property.name()), QString::number(x, 'g', 17));

        const bool fits = holds(property.userType(), x);
        QCOMPARE(fixture.calculator.outcome(call), fits ? "true" : "false");
        const long double expected = property.userType() == QMetaType::Float ? float(x) : x;
        const long double stored = numberOf(property.read(&gauge));
        QVERIFY2(stored == (fits ? expected : numberOf(before)),
                 qPrintable(call + " stored " + QString::number(double(stored), 'g', 17)));
    }
}

void ImportQMetaObjectTest::refusesWhatIsNoObject()
{
    Fixture fixture;
    Calculator& calculator = fixture.calculator;
    const QString noObject = "Invalid parameter type for '%1', was expected an object";
    QCOMPARE(calculator.outcome("shapes_Box_width(any(1))"), noObject.arg("width"));
    // The content is still null, and a null pointer counts as no object.
    QCOMPARE(calculator.outcome("shapes_Box_set_width(any(shapes_Box_content(box)), 1)"),
             noObject.arg("width"));
    QCOMPARE(calculator.outcome("shapes_Box_toParent(any(1))"), noObject.arg("shapes::Box"));
    QVERIFY(!fixture.call("shapes_Box_width", {}).isCorrect());

    // An object, but not a Box: it passes the check for an object and fails at the reading of the
    // property.
    QObject stranger;
    QCOMPARE(fixture
                 .call("shapes_Box_width",
                       {Expression::constructCustomObject(QVariant::fromValue(&stranger), nullptr)})
                 .error(),
             QStringList("Cannot read the property 'width'"));
}

void ImportQMetaObjectTest::castKeepsTheObjectAlive_data()
{
    QTest::addColumn<int>("holder");
    QTest::newRow("held as a QObject") << int(QMetaType::QObjectStar);
    QTest::newRow("held as a Box") << qMetaTypeId<shapes::Box*>();
    QTest::newRow("held by a shared pointer") << qMetaTypeId<QSharedPointer<QObject>>();
}

/// The cast gives the object as a QObject, sharing its ownership: the host's destructor runs once, with the
/// value the host gave, when the last of the two goes.
void ImportQMetaObjectTest::castKeepsTheObjectAlive()
{
    QFETCH(int, holder);
    auto* const created = new shapes::Box;
    created->setObjectName("lid");
    const QPointer<QObject> box = created;
    // Static, so that the lambda can use it without a capture. It lasts from row to row and is
    // therefore cleared.
    static QList<int> destroyed;
    destroyed.clear();
    // Notes the type under which the value arrives: an object given as a Box must come back as a
    // Box, not as the QObject of the cast.
    const CustomObject::Destructor destroy = [](const QVariant& value) {
        destroyed.append(value.userType());
        delete value.value<QObject*>();
    };
    QVariant held = QVariant::fromValue<QObject*>(created);
    if (holder == qMetaTypeId<shapes::Box*>())
        held = QVariant::fromValue(created);
    else if (holder == qMetaTypeId<QSharedPointer<QObject>>())
        held = QVariant::fromValue(QSharedPointer<QObject>(created));
    // A shared pointer deletes the object itself, so a destructor on top would delete it twice.
    const bool hostDestroys = holder != qMetaTypeId<QSharedPointer<QObject>>();

    Fixture fixture;
    fixture.calculator.insertVariable(
        "held", Expression::constructCustomObject(held, hostDestroys ? destroy : nullptr));
    // This copy of a shared pointer would otherwise keep the object alive to the end, and the
    // check that it is gone would fail.
    held.clear();
    fixture.calculator.insertVariable("parent", fixture.calculator.value("shapes_Box_toParent(held)"));
    const auto* parent = objectCast<CustomObject>(fixture.calculator.variables()->value("parent"));
    QVERIFY(parent);
    QCOMPARE(parent->value().userType(), int(QMetaType::QObjectStar));

    // Overwriting "held" drops the first of the two holders, and the object must survive through
    // "parent" alone. The QPointer owns nothing and turns null once the object is deleted.
    fixture.calculator.insertValueVariable("held", 0);
    QVERIFY(box);
    QCOMPARE(fixture.calculator.value("QObject_objectName(parent)").stringValue(), "lid");
    QVERIFY(destroyed.isEmpty());
    fixture.calculator.insertValueVariable("parent", 0);
    QVERIFY(!box);
    QCOMPARE(destroyed, hostDestroys ? QList<int>{holder} : QList<int>{});
}

QTEST_GUILESS_MAIN(ImportQMetaObjectTest)

#include "importqmetaobjecttest.moc"
