#include "support/calculator.h"

#include <norvane/importqmetaobject.h>

#include <QPointer>

using namespace Norvane;

namespace shapes {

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
    QStringList labels{"1+1"};
    QObject* content = nullptr;
};

} // namespace shapes

/// A calculator that knows the classes Box and QObject, and one box.
struct Fixture
{
    Fixture()
    {
        ImportQMetaObject importer(&calculator);
        importer.import(shapes::Box::staticMetaObject);
        importer.import(QObject::staticMetaObject);
        calculator.insertVariable("box",
                                  Expression::constructCustomObject(QVariant::fromValue(&box), nullptr));
    }

    Expression call(const QString& name, const QList<Expression>& args)
    {
        return (*calculator.builtinMethods()->definition(name))(args);
    }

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
    QVERIFY(!types.contains("QObject_toParent"));
}

void ImportQMetaObjectTest::readsAndWrites()
{
    Fixture fixture;
    Calculator& calculator = fixture.calculator;
    QCOMPARE(calculator.outcome("shapes_Box_set_width(box, 2*shapes_Box_width(box))"), "true");
    QCOMPARE(fixture.box.width, 6);
    QCOMPARE(calculator.outcome("shapes_Box_set_width(box, any(list{1}))"), "false");
    QCOMPARE(calculator.outcome("shapes_Box_set_content(box, any(box))"), "true");
    QCOMPARE(fixture.box.content, &fixture.box);
}

void ImportQMetaObjectTest::stringsStayStrings()
{
    Fixture fixture;
    Calculator& calculator = fixture.calculator;
    QCOMPARE(calculator.outcome("shapes_Box_set_objectName(box, \"2+3\")"), "true");
    QCOMPARE(calculator.value("QObject_objectName(shapes_Box_toParent(box))").stringValue(), "2+3");
    QCOMPARE(calculator.value("shapes_Box_labels(box)").elementAt(0).stringValue(), "1+1");

    QCOMPARE(calculator.outcome("shapes_Box_set_objectName(box, any(range(0)))"), "true");
    QCOMPARE(calculator.outcome("card(shapes_Box_objectName(box))"), "0");
}

void ImportQMetaObjectTest::refusesWhatIsNoObject()
{
    Fixture fixture;
    Calculator& calculator = fixture.calculator;
    const QString noObject = "Invalid parameter type for '%1', was expected an object";
    QCOMPARE(calculator.outcome("shapes_Box_width(any(1))"), noObject.arg("width"));
    QCOMPARE(calculator.outcome("shapes_Box_set_width(any(shapes_Box_content(box)), 1)"),
             noObject.arg("width"));
    QCOMPARE(calculator.outcome("shapes_Box_toParent(any(1))"), noObject.arg("shapes::Box"));
    QVERIFY(!fixture.call("shapes_Box_width", {}).isCorrect());

    QObject stranger;
    QCOMPARE(fixture
                 .call("shapes_Box_width",
                       {Expression::constructCustomObject(QVariant::fromValue(&stranger), nullptr)})
                 .error(),
             QStringList("Cannot read the property 'width'"));
}

void ImportQMetaObjectTest::castKeepsTheObjectAlive_data()
{
    QTest::addColumn<bool>("bySubclass");
    QTest::newRow("held as a QObject") << false;
    QTest::newRow("held as a Box") << true;
}

void ImportQMetaObjectTest::castKeepsTheObjectAlive()
{
    QFETCH(bool, bySubclass);
    auto* const created = new shapes::Box;
    created->setObjectName("lid");
    const QPointer<QObject> box = created;
    const auto destroy = [](const QVariant& value) { delete value.value<QObject*>(); };
    const QVariant held = bySubclass ? QVariant::fromValue(created) : QVariant::fromValue<QObject*>(created);

    Fixture fixture;
    fixture.calculator.insertVariable("held", Expression::constructCustomObject(held, destroy));
    fixture.calculator.insertVariable("parent", fixture.calculator.value("shapes_Box_toParent(held)"));
    fixture.calculator.insertValueVariable("held", 0);
    QVERIFY(box);
    QCOMPARE(fixture.calculator.value("QObject_objectName(parent)").stringValue(), "lid");
    fixture.calculator.insertValueVariable("parent", 0);
    QVERIFY(!box);
}

QTEST_GUILESS_MAIN(ImportQMetaObjectTest)

#include "importqmetaobjecttest.moc"
