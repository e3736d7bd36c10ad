/*
 * Checks how a line of algebra or MathML is coloured and what the highlighter says about the call
 * around the cursor. A Highlighted puts a text in a document, sets the cursor and highlights; its
 * picture() then turns the resulting formats into one letter per character, so that expected
 * colours can be written as strings. The tables compare such pictures and the reported call with
 * fixed cases, and a random test checks rules that hold for any text.
 */
#include "support/seed.h"

#include <norvane/gui/algebrahighlighter.h>

#include <QGuiApplication>
#include <QPalette>
#include <QRandomGenerator>
#include <QTest>
#include <QTextDocument>

namespace {

// Weight is tested first, because bold formats differ by background and not by foreground. Some
// colours come from the application's palette, so the lookup needs a running QGuiApplication. A
// colour outside the table gives '?', which the random test treats as a failure.
QChar letterFor(const QTextCharFormat& format)
{
    if (format.fontWeight() == QFont::Bold)
        return format.background() == Qt::yellow ? 'Y' : 'B';

    const QPalette theme = QGuiApplication::palette();
    const QHash<QRgb, char> letters = {
        {theme.link().color().rgb(), 'n'},
        {theme.linkVisited().color().rgb(), 'v'},
        {theme.window().color().rgb(), '#'},
        {qRgb(150, 0, 50), 'i'},
        {qRgb(187, 0, 0), 's'},
        {qRgb(255, 0, 0), '!'},
        {qRgb(150, 0, 0), 'o'},
        {qRgb(150, 100, 0), 'a'},
        {qRgb(100, 0, 0), 'c'},
    };
    return letters.value(format.foreground().color().rgb(), '?');
}

struct Highlighted
{
    Highlighted(const QString& text, int cursor)
        : document(text)
    {
        // The cursor must be set before highlighting, since the marks depend on it. rehighlight()
        // works at once, so the formats are ready when the constructor returns.
        highlighter.setPos(cursor);
        highlighter.rehighlight();
    }

    /// A letter for each character: Bold, bold on Yellow, number, variable, # comment, identifier, string,
    /// ! error, opening tag, attribute, closing tag, or a dot for a plain one.
    QString picture() const
    {
        const QTextBlock block = document.firstBlock();
        // Starts with all dots and overwrites each formatted range with as many letters, so the
        // picture stays as long as the text. Only the first block is read, so a text has to be a
        // single line.
        QString letters(block.text().size(), '.');
        for (const QTextLayout::FormatRange& range : block.layout()->formats())
            letters.replace(range.start, range.length, QString(range.length, letterFor(range.format)));
        return letters;
    }

    QTextDocument document;
    // Declared after the document because it is constructed on it, and so it is also destroyed
    // first.
    AlgebraHighlighter highlighter{&document};
};

} // namespace

class AlgebraHighlighterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("correct");

        // The text and cursor form the row's name, so the same text can be listed with several
        // cursors.
        const auto row = [](const char* text, int cursor, const char* picture, bool correct = true) {
            QTest::addRow("%s at %d", text, cursor) << text << cursor << picture << correct;
        };
        row("fn(3.5) <= \"a\" //c", 0, "iiBnnnB.BB.sss.###");
        // With the cursor just before either bracket, at 2 or at 6, both brackets of the pair turn
        // yellow. At 7, after the closing one, neither does.
        row("2*(1+2)", 2, "nBYnBnY");
        row("2*(1+2)", 6, "nBYnBnY");
        row("2*(1+2)", 7, "nBBnBnB");
        // The cursor stands behind y, and the comma that opens this argument, at 3, is marked, not
        // the one after it.
        row("f(x, y, z", 6, "iBiY.iB.i");
        row("sum(x:x=1)", 8, "iiiBiYiBnB");
        row("(a}", 3, "BiB");
        row("{a))", 4, "Bi!!");
        row("2 + _x+1", 0, "n.B.!!!!");
        // A string that is never closed is an error from its quote to the end of the line.
        row("1+\"open", 0, "nB!!!!!");
        row("<apply><plus /><cn>1</cn><ci>x</ci></apply>", 0, "BoooooBBiiiiBBBBooBnBBccBBooBvBBccBBBcccccB");
        row("<cn type='real'>1</cn>", 0, "BooBaaaaaaaaaaa..BBccB");
        row("<apply><ci>x</ci", 0, "BoooooBBooBvBBcc", false);
    }
    void colours()
    {
        QFETCH(QString, text);
        QFETCH(int, cursor);

        const Highlighted result(text, cursor);
        QTEST(result.picture(), "picture");
        QTEST(result.highlighter.isCorrect(), "correct");
    }

    // The row's name is itself the input, and parameters count from 0.
    void followsTheCall_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<bool>("bounds");

        // The bar is the cursor.
        QTest::newRow("sin(x, y|") << "sin" << 1 << false;
        // The commas inside g(b, c) belong to the inner call, so d is parameter 2 of f and not 3.
        QTest::newRow("f(a, g(b, c), |d, e)") << "f" << 2 << false;
        QTest::newRow("f(a, g(|b, c), d)") << "g" << 0 << false;
        QTest::newRow("sum(x : x=1|..3)") << "sum" << 0 << true;
        // Behind the closing bracket the cursor is in no call, which gives an empty name and
        // parameter 0.
        QTest::newRow("f(1, 2)|+g(3") << "" << 0 << false;
    }
    void followsTheCall()
    {
        QString text = QTest::currentDataTag();
        // The bar has to be found before it is removed; its index is then the cursor's place in
        // the remaining text.
        const int cursor = text.indexOf('|');
        const Highlighted result(text.remove('|'), cursor);

        QTEST(result.highlighter.editingName(), "name");
        QTEST(result.highlighter.editingParameter(), "parameter");
        QTEST(result.highlighter.editingBounds(), "bounds");
    }

    void marksAnyTextByRole()
    {
        // Angle brackets appear twice to make tags more likely, and the superscript brings in a
        // character beyond ASCII.
        const QString alphabet = "<<>>/(){}, :\"x1_²";
        QRandomGenerator random(testSeed(7));
        for (int round = 0; round < 3000; ++round) {
            QString text;
            for (int length = random.bounded(10); length > 0; --length)
                text += alphabet.at(random.bounded(alphabet.size()));

            // Texts have 0 to 9 characters and the cursor runs from -2 to 12, so it also falls
            // before and behind the text.
            const Highlighted result(text, random.bounded(-2, 13));
            const QString picture = result.picture();
            const QByteArray what = text.toUtf8() + " as " + picture.toUtf8();
            // Each format is one that the highlighter gives.
            QVERIFY2(!picture.contains('?'), what);
            for (int at = 0; at < text.size(); ++at) {
                // Only brackets and the separators of a call are marked.
                if (picture.at(at) == 'Y')
                    QVERIFY2(QStringLiteral("(){},:").contains(text.at(at)), what);
                // A closing bracket may be wrong on its own; any other error runs to the end.
                const QString rest = picture.mid(at + 1).remove('Y');
                if (picture.at(at) == '!' && text.at(at) != ')' && text.at(at) != '}')
                    QVERIFY2(rest == QString(rest.size(), '!'), what);
            }
            QVERIFY2(result.highlighter.editingParameter() <= text.count(','), what);
        }
    }
};

QTEST_MAIN(AlgebraHighlighterTest)
#include "algebrahighlightertest.moc"
