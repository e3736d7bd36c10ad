// Messages are light HTML: whatever they quote of the input is escaped, so that their own emphasis is the
// only markup in them, and their text shows the input as it was typed.

#include "support/seed.h"

#include <norvane/analyzer.h>

#include <QRandomGenerator>
#include <QTest>
#include <QXmlStreamReader>

using namespace Norvane;

namespace {

/// The messages of reading, checking and calculating @p input, which is MathML if it starts with '<'.
QStringList messagesFor(const QString& input)
{
    // Quotation marks put a typed string's own "<" out of first place, so "<em>x</em>" in quotes
    // is still read as typed text.
    const Expression expression(input, input.startsWith(u'<'));
    if (!expression.isCorrect())
        return expression.error();
    // Errors are collected after both steps, so one list can hold messages from checking and from
    // calculating.
    Analyzer analyzer;
    analyzer.setExpression(expression);
    if (analyzer.isCorrect())
        analyzer.calculate();
    return analyzer.errors();
}

/// A message read as markup: its text with the entities decoded, and its tags.
struct Reading
{
    // Pieces of text between tags are joined with nothing in place of the tags.
    QString text;
    // Names in the order the tags open, repeats included, without the wrapper that read() adds.
    QStringList tags;
    // Empty if the message is well formed; otherwise the text and tags hold only what came before
    // the error.
    QString fault;
};

Reading read(const QString& message)
{
    Reading reading;
    // XML needs exactly one root element, while a message may be bare text or hold several tags.
    // The next call steps past the wrapper's start, which keeps it out of the tags.
    QXmlStreamReader markup(QLatin1String("<message>") + message + QLatin1String("</message>"));
    markup.readNextStartElement();
    // atEnd() also turns true on an error, so a malformed message ends the loop.
    while (!markup.atEnd()) {
        markup.readNext();
        if (markup.isStartElement())
            reading.tags.append(markup.name().toString());
        else if (markup.isCharacters())
            reading.text += markup.text();
    }
    if (markup.hasError())
        reading.fault = markup.errorString() + QLatin1String(" in ") + message;
    return reading;
}

/// The texts of @p messages, after checking that each is well formed and marks up no more than @p tags.
QStringList textsOf(const QStringList& messages, const QStringList& tags = {})
{
    QStringList texts;
    for (const QString& message : messages) {
        const Reading reading = read(message);
        // The reason is returned in place of the texts, so the comparison in the test fails and
        // prints it.
        if (!reading.fault.isEmpty())
            return {reading.fault};
        // Tags are allowed here, not required: a listed one may be absent.
        for (const QString& tag : reading.tags) {
            if (!tags.contains(tag))
                return {QLatin1String("markup <") + tag + QLatin1String("> in ") + message};
        }
        texts.append(reading.text);
    }
    return texts;
}

} // namespace

class MessagesTest : public QObject
{
    Q_OBJECT

private slots:
    void quoteTheInputAsText_data()
    {
        // The names and types must match those that quoteTheInputAsText() fetches. The texts are
        // what a reader sees, with entities decoded, in the order the messages were reported.
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("texts");

        const QStringList none;
        QTest::newRow("string in a sum that cannot be typed")
            << "\"<em>x</em>&\"+1" << none
            << QStringList{"Could not find a type that unifies 'plus'",
                           "Could not solve '\"<em>x</em>&\"+1'"};
        QTest::newRow("string as a condition")
            << "piecewise { \"a<b\" ? 1 }" << none << QStringList{"Cannot convert '\"a<b\"' to 'bool'"};
        QTest::newRow("call with the wrong count")
            << "(x->x)(\"<b>\", 2)" << none
            << QStringList{"Invalid parameter count for '(x->x)(\"<b>\", 2)'. Should have 1 parameters.",
                           "Could not call '(x->x)(\"<b>\", 2)'"};
        QTest::newRow("type of an argument")
            << "range(1,vector{2})" << none
            << QStringList{"Cannot reduce '<num,1>' to 'num'. Invalid type of parameter '2' for "
                           "'range(1, vector { 2 })'",
                           "Could not call 'range(1, vector { 2 })'"};
        // A bare "&" would make the message malformed, so this passes only if the message holds
        // "&amp;".
        QTest::newRow("unknown character") << "1 & 2" << none << QStringList{"Unknown token &"};
        QTest::newRow("unexpected token")
            << "(x)->x" << none << QStringList{"Expected 'end of file' instead of '->'"};
        QTest::newRow("names from MathML")
            << "<math><apply><plus/><ci>a&amp;b</ci><ci>c\"d</ci></apply></math>" << none
            << QStringList{"Unknown identifier: 'a&b', 'c\"d'"};
        QTest::newRow("markup as a name")
            << "<math><apply><plus/><ci>&lt;i&gt;big&lt;/i&gt;</ci><cn>1</cn></apply></math>" << none
            << QStringList{"Unknown identifier: '<i>big</i>'"};
        QTest::newRow("number from MathML") << "<math><cn>&lt;em&gt;1&lt;/em&gt;</cn></math>" << none
                                            << QStringList{"Cannot codify the <em>1</em> value."};
        QTest::newRow("condition from MathML")
            << "<math><piecewise><ci>a&amp;b</ci></piecewise></math>" << none
            << QStringList{"a&b is not a proper condition inside the piecewise"};
        QTest::newRow("parameters from MathML")
            << "<math><lambda><bvar><ci>a&lt;b</ci></bvar><bvar><ci>a&lt;b</ci></bvar><ci>x</ci></lambda></"
               "math>"
            << none << QStringList{"Cannot have two parameters with the same name like 'a<b'."};
        // Allowing em hides nothing: an unescaped name would have its "<em>" read as a tag and
        // lose it from the text.
        QTest::newRow("bound variable from MathML, beside the message's own emphasis")
            << "<math><apply><sum/><bvar><ci>&lt;em&gt;n</ci></bvar><ci>x</ci></apply></math>"
            << QStringList{"em"} << QStringList{"<em>n missing bounds on 'sum'"};
        // The source is quoted undecoded, so its "&lt;" has to stand in the message as "&amp;lt;"
        // to be read back as "&lt;".
        QTest::newRow("malformed MathML")
            << "<math><ci>a&lt;</math>" << none << QStringList{"Error while parsing: <math><ci>a&lt;</math>"};
    }

    void quoteTheInputAsText()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, tags);
        QTEST(textsOf(messagesFor(input), tags), "texts");
    }

    void quoteAnyTypedTextAsText()
    {
        // Entities are among the pieces because text that already looks escaped must be escaped
        // again. No piece has a double quote, which would end the string literal built below.
        const QStringList pieces{"<em>", "</em>", "<i>",  "</i>",  "<font color='red' size='7'>",
                                 "&",    "&amp;", "&lt;", "<",     ">",
                                 "'",    "x",     " ",    "<br/>", "<!--",
                                 "]]>"};
        QRandomGenerator random(testSeed(13));
        for (int round = 0; round < 200; ++round) {
            // One to five pieces, repeats allowed, so the text is never empty.
            QString typed;
            for (int count = 1 + random.bounded(5); count > 0; --count)
                typed += pieces.at(random.bounded(pieces.size()));

            // Adding 1 to a string cannot be typed, which makes the messages quote it.
            const QString string = u'"' + typed + u'"';
            QCOMPARE(textsOf(messagesFor(string + "+1")),
                     QStringList({"Could not find a type that unifies 'plus'",
                                  "Could not solve '" + string + "+1'"}));
            // Escaping keeps the MathML well formed and gives the name exactly as typed: "<i>"
            // goes in as "&lt;i&gt;", is parsed to "<i>", and the message must escape it once
            // more.
            const QString name =
                "<math><apply><plus/><ci>" + typed.toHtmlEscaped() + "</ci><cn>1</cn></apply></math>";
            QCOMPARE(textsOf(messagesFor(name)), QStringList{"Unknown identifier: '" + typed + "'"});
        }
    }
};

QTEST_APPLESS_MAIN(MessagesTest)
#include "messagestest.moc"
