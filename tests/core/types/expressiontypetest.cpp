/*
 * Checks how expression types print, compare, reduce, carry assumptions about variables, and have
 * their type variables renumbered and substituted. Small builder functions make the types, so a
 * check reads much like the signature it is about. Many results are compared as printed text, so
 * those checks also lean on the printing that text() covers. The constants are shared between the
 * tests, and a test that changes a type does so on a copy.
 */
#include <norvane/expressiontype.h>

#include <QDebug>
#include <QTest>

using Type = Norvane::ExpressionType;
using Types = QList<Type>;

namespace {

// The last part is the result and those before it are the arguments, so lambda({num, chr}) returns
// char.
Type lambda(const Types& parts)
{
    Type type(Type::Lambda);
    for (const Type& part : parts)
        type.addParameter(part);
    return type;
}

Type many(const Types& alternatives)
{
    return Type(Type::Many, alternatives);
}

// Low numbers print as letters: 1 is a, 5 is e and 24 is x, while 0 prints as nothing.
Type star(int number)
{
    return Type(Type::Any, number);
}

// A size of -1 leaves the length open. When a signature is matched with a use, a negative size
// acts as a variable: -2 matched with 3 becomes 3 elsewhere in the signature too.
Type vector(const Type& element, int size)
{
    return Type(Type::Vector, element, size);
}

Type list(const Type& element)
{
    return Type(Type::List, element, 0);
}

const Type err;
const Type num(Type::Value);
const Type chr(Type::Char);
const Type boolean(Type::Bool);
const Type a = star(1);
const Type b = star(2);

// Rows are the outer size and columns the inner one, so matrix(2, 3) prints as {num,2x3}.
Type matrix(int rows, int columns)
{
    return Type(Type::Matrix, vector(num, columns), rows);
}

Type assumingX(Type type, const Type& x)
{
    type.addAssumption("x", x);
    return type;
}

QString texts(const Types& types)
{
    QStringList all;
    for (const Type& type : types)
        all += type.toString();
    return all.join("; ");
}

} // namespace

class ExpressionTypeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void text()
    {
        QCOMPARE(texts({err, list(chr), vector(boolean, -1), matrix(2, 3), Type(QString("Foo"))}),
                 "err; [char]; <bool,-1>; {num,2x3}; obj:Foo");
        QCOMPARE(texts({star(0), a, star(24), star(25), star(26)}), "; a; x; a`; aa");
        QCOMPARE(lambda({lambda({num, a}), num, a}).toString(), "(num -> a) -> num -> a");
        QCOMPARE(many({num, many({num, lambda({num, num})})}).toString(), "num | num | (num -> num)");

        QString logged;
        QDebug(&logged).nospace() << list(num);
        QCOMPARE(logged, "([num])");
    }

    void errorsAndResults()
    {
        QVERIFY(lambda({num, list(err)}).isError());
        QVERIFY(many({}).isError());
        QCOMPARE(many({lambda({num, chr}), lambda({a, boolean})}).returnValue().toString(), "char | bool");
        QVERIFY(num.returnValue().isError());
    }

    void relations()
    {
        // Equal has the bits of Compares and Reduces set as well as one of its own, so an equal
        // pair is also expected to reduce and to compare.
        enum { Unrelated = 0, Compares = 1, Reduces = 2, Equal = 7 };
        const Type foo(QString("Foo"));
        const struct
        {
            Type left, right;
            int relation;
            const char* minimum;
        } rows[] = {
            {num, assumingX(num, chr), Equal, "num"},
            {num, chr, Unrelated, "err"},
            {a, num, Reduces | Compares, "num"},
            {num, a, Compares, "num"},
            {b, star(5), Reduces | Compares, "e"},
            {err, list(num), Reduces | Compares, "[num]"},
            {vector(num, 3), vector(num, -1), Equal, "<num,-1>"},
            {vector(num, 3), vector(num, 2), Unrelated, "err"},
            {vector(a, -1), vector(chr, 2), Reduces | Compares, "<char,2>"},
            {list(num), vector(num, 1), Unrelated, "err"},
            {matrix(2, 3), matrix(5, 3), Reduces, "{num,5x3}"},
            {matrix(2, 3), matrix(2, 4), Unrelated, "err"},
            {foo, Type(QString("Bar")), Unrelated, "err"},
            {many({foo}), foo, Equal, "obj:Foo"},
            {many({num, chr}), chr, Reduces, "char"},
            {chr, many({num, chr}), Reduces, "char"},
            {many({num, chr}), many({boolean, chr}), Reduces | Compares, "char"},
            {many({num, chr}), many({boolean, foo}), Compares, "err"},
            {lambda({a, a}), lambda({num, num}), Reduces | Compares, "num -> num"},
            {lambda({a, a}), lambda({num, chr}), Compares, "num -> char"},
            {lambda({num, num}), lambda({num, num, num}), Unrelated, "err"},
            {lambda({num}), list(num), Unrelated, "err"},
        };
        for (const auto& [left, right, relation, minimum] : rows) {
            // Fills in just the pair and leaves four places open. Both sides of the comparison
            // start from this text, so a failure names its row: for num and a, both must read
            // "num; a: 0 0 1 num".
            const QString found = QString("%1: %2 %3 %4 %5").arg(texts({left, right}));
            QCOMPARE(found.arg(left == right)
                         .arg(left.canReduceTo(right))
                         .arg(left.canCompareTo(right))
                         .arg(Type::minimumType(left, right).toString()),
                     found.arg(relation == Equal)
                         .arg(bool(relation & Reduces))
                         .arg(bool(relation & Compares))
                         .arg(minimum));
        }
    }

    void reducingKeepsAssumptions()
    {
        Type either = assumingX(many({num, chr}), boolean);
        either.reduce(chr);
        QCOMPARE(either.type(), Type::Char);
        QCOMPARE(either.assumptions().value("x"), boolean);

        // The variable a could become num, but x cannot be num and char at once, so the reduction
        // ends in an error.
        Type contradicted = assumingX(a, num);
        contradicted.reduce(assumingX(num, chr));
        QVERIFY(contradicted.isError());
    }

    void assumptions()
    {
        Type type = assumingX(list(assumingX(num, a)), num);
        QVERIFY(!type.addAssumption("x", chr));
        QCOMPARE(type.assumptions().value("x"), num);
        type.removeAssumptions({"x"});
        QVERIFY(type.assumptions().isEmpty() && type.contained().assumptions().isEmpty());

        // Merging matches x, which binds a to num, and that binding reaches the other assumptions:
        // y turns from [a] into [num].
        Type::Assumptions merged{{"x", num}, {"y", list(a)}};
        QVERIFY(Type::assumptionsMerge(merged, {{"x", a}, {"z", chr}}));
        QCOMPARE(texts(merged.values()), "num; [num]; char");
        QCOMPARE(Type::wrongAssumptions(merged, {{"x", a}, {"z", num}}), QStringList{"z"});
        QVERIFY(!Type::assumptionsMerge(merged, {{"z", num}}));

        Type::Assumptions united{{"x", num}};
        Type::assumptionsUnion(united, {{"x", chr}});
        QCOMPARE(united["x"].toString(), "char | num");
        QCOMPARE(united["x"].contained().assumptions().value("x"), chr);

        Type::Stars stars;
        QVERIFY(!Type::matchAssumptions(&stars, {{"x", num}}, {{"x", chr}}));
        QVERIFY(Type::matchAssumptions(&stars, {{"x", a}}, {{"x", num}}));
        QCOMPARE(stars.value(1), num);
    }

    void renumbering()
    {
        // The star inside the assumption counts too. Raised by 5, the stars are 12, 8, 12 and 14,
        // and the result is the next free number, 15. Simplifying then numbers them by first
        // appearance, so l and h become a and b.
        Type type = assumingX(lambda({star(7), list(star(3)), star(7)}), star(9));
        QCOMPARE(type.increaseStars(5), 15);
        QCOMPARE(type.toString(), "l -> [h] -> l");
        QCOMPARE(type.simplifyStars().toString(), "a -> [b] -> a");
        QCOMPARE(Type(num).increaseStars(5), 5);
    }

    void substitution()
    {
        const auto result = [](const Type& signature, const Type& use) {
            return signature.starsToType(Type::computeStars({}, signature, use)).toString();
        };
        // The use gives just the first argument. It binds a to char and the size -2 to 3, while b
        // stays free.
        QCOMPARE(result(lambda({vector(a, -2), list(a), vector(b, -2)}), lambda({vector(chr, 3)})),
                 "<char,3> -> [char] -> <b,3>");
        QCOMPARE(result(matrix(-1, -2), matrix(2, 3)), "{num,2x3}");
        // The first argument binds a to [b] and the second then binds b to num, so both places end
        // as [num].
        QCOMPARE(result(lambda({a, a}), lambda({list(b), list(num)})), "[num] -> [num]");
        QCOMPARE(lambda({a, boolean}).starsToType({{1, many({num, chr})}}).toString(),
                 "(num -> bool) | (char -> bool)");
        // Alternatives stand side by side, so one that becomes a Many is not combined with the others.
        QCOMPARE(many({a, chr}).starsToType({{1, many({num, boolean})}}).toString(), "num | bool | char");

        // A variable that is bound to a type that contains it must not be followed for ever.
        QVERIFY(result(lambda({a, a}), lambda({lambda({a, a}), lambda({a, a})})).contains("->"));
    }

    void combinations()
    {
        QCOMPARE(texts(Type::lambdaFromArgs({many({num, chr}), many({boolean, a})})),
                 "num -> bool; char -> bool; num -> a; char -> a");
        // Each alternative fixes x to its own type. Of the four pairings, the two that need x to
        // be num and char at once drop out.
        const Type x = many({assumingX(num, num), assumingX(chr, chr)});
        QCOMPARE(texts(Type::manyFromArgs({x, x})), "num | num; char | char");
    }
};

QTEST_GUILESS_MAIN(ExpressionTypeTest)
#include "expressiontypetest.moc"
