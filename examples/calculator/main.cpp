// Works out its arguments in order, or else the statements on standard input, and prints one result a line.

#include <norvane/analyzer.h>
#include <norvane/expressionstream.h>

#include <QCoreApplication>
#include <QTextStream>

namespace {

bool answer(Norvane::Analyzer& analyzer, const Norvane::Expression& statement)
{
    QStringList errors = statement.error();
    if (errors.isEmpty()) {
        analyzer.setExpression(statement);
        errors = analyzer.errors();
    }
    if (errors.isEmpty()) {
        const Norvane::Expression result =
            analyzer.hasUndefined() ? analyzer.evaluate() : analyzer.calculate();
        errors = analyzer.errors();
        if (errors.isEmpty())
            QTextStream(stdout) << result.toString() << Qt::endl;
    }

    // Messages may stress a word for a rich-text view.
    for (QString& error : errors)
        QTextStream(stderr) << "Error: " << error.remove("<em>").remove("</em>") << Qt::endl;
    return errors.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    Norvane::Analyzer analyzer;
    bool succeeded = true;

    for (const QString& text : arguments)
        succeeded &= answer(analyzer, Norvane::Expression(text, text.startsWith('<')));

    if (arguments.isEmpty()) {
        QTextStream input(stdin);
        Norvane::ExpressionStream statements(&input);
        while (!statements.atEnd()) {
            const Norvane::Expression statement = statements.next();
            const bool onlyComments = statement.isCorrect() && statements.isInterrupted();
            if (!onlyComments)
                succeeded &= answer(analyzer, statement);
        }
    }
    return succeeded ? 0 : 1;
}
