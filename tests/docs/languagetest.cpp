// Runs the examples of docs/language.md, so that they stay true.

#include <norvane/analyzer.h>
#include <norvane/operator.h>
#include <norvane/plot/functiongraph.h>
#include <norvane/plot/plotsfactory.h>

#include <QRegularExpression>
#include <QTest>

using namespace Norvane;

namespace {

// An unreadable file gives an empty string. No test passes on that by accident: no blocks are
// found, no name is found, and the count of plot kinds stays below 14.
QString document()
{
    QFile file(LANGUAGE_DOCUMENT);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Reads the document afresh on each call. The matches keep their own copy of the text, so they
// outlive it.
QList<QRegularExpressionMatch> findAll(const QString& pattern)
{
    QList<QRegularExpressionMatch> matches;
    for (auto found = QRegularExpression(pattern).globalMatch(document()); found.hasNext();)
        matches.append(found.next());
    return matches;
}

// Definitions stay in the analyzer that the caller passes, so a later line can use a name that an
// earlier one gave. Text with undefined names is evaluated symbolically, other text is calculated
// to a value, and a failure gives its first error.
QString answer(Analyzer& analyzer, const QString& text)
{
    analyzer.setExpression(Expression(text));
    const Expression result = analyzer.hasUndefined() ? analyzer.evaluate() : analyzer.calculate();
    return analyzer.isCorrect() ? result.toString() : "Error: " + analyzer.errors().first();
}

} // namespace

class LanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void examplesGiveTheirAnswers()
    {
        const auto blocks = findAll("```norvane\n([^`]*)\n```");
        QVERIFY(!blocks.isEmpty());
        for (const QRegularExpressionMatch& block : blocks) {
            // One analyzer serves one block, so names do not leak from one example into the next.
            Analyzer analyzer;
            for (const QString& line : block.captured(1).split('\n')) {
                // For "1+1 → 2" this takes "1+1", and the line is then rebuilt with the real
                // answer. A line without an arrow is taken whole and fails the comparison.
                const QString text = line.section(" → ", 0, 0);
                QCOMPARE(text + " → " + answer(analyzer, text), line);
            }
        }
    }

    void everyOperatorAndCommandIsNamed()
    {
        QStringList names = Analyzer().builtinMethods()->identifiers();
        // Counts through the enumeration, so it relies on the operators from plus up to function
        // having consecutive values.
        for (int type = Operator::plus; type < Operator::function; ++type)
            names.append(Operator(Operator::OperatorType(type)).name());
        // The name must begin at a word boundary and be followed by a backtick or a bracket, so
        // "arcsin(" does not count as naming "sin".
        for (const QString& name : names)
            QVERIFY2(!findAll("\\b" + name + "[`(]").isEmpty(), qPrintable(name));
    }

    // The table of kinds names each once, and the table of equations names them again.
    void plotExamplesAreOfTheKindsTheyName()
    {
        QHash<QString, QString> kinds;
        for (const QRegularExpressionMatch& row :
             findAll(R"(\| ([23])D \| ([a-z ]+) \| ([^|]+) \|.*`(.*)`)")) {
            const Dimension dimension = row.captured(1) == "2" ? Dim2D : Dim3D;
            const PlotBuilder builder =
                PlotsFactory::self()->requestPlot(Expression(row.captured(4)), dimension);
            QVERIFY2(builder.canDraw(), qPrintable(row.captured()));

            const std::unique_ptr<FunctionGraph> graph(builder.create(Qt::black, {}));
            QCOMPARE(graph->parameters().join(' '), row.captured(2));
            const QString kind = row.captured(1) + "D " + row.captured(3);
            // The first row of a kind passes by way of the default value; a later row of that kind
            // must give the same graph type.
            QVERIFY2(kinds.value(kind, graph->typeName()) == graph->typeName(), qPrintable(row.captured()));
            kinds.insert(kind, graph->typeName());
        }
        const QStringList names = kinds.values();
        QCOMPARE(kinds.size(), 14);
        // With 14 kinds and 14 distinct type names, no two kinds share a graph type.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), 14);
    }
};

QTEST_GUILESS_MAIN(LanguageTest)
#include "languagetest.moc"
