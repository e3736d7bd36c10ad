// Works out its arguments in order, or else the statements on standard input, and prints one result a line.

#include <norvane/analyzer.h>
#include <norvane/pendingstatement.h>

#include "shared/messagetext.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

const char usage[] = R"(usage: calculator [--] [STATEMENT...]
       calculator --help | -h

Works out each STATEMENT in turn and prints its result, one a line; after "--" every argument is a STATEMENT,
even one such as -1. Without a STATEMENT it reads standard input, one statement a line; a statement whose
brackets are still open goes on over the next lines, and one that closes a bracket it never opened, or holds a
character that the language does not know, ends at its line with its error. At a terminal it shows the prompt
"> ", or "... " while a statement goes on. It ends with status 1 when a statement failed or its results could
not be written.

The language is described in docs/language.md in Norvane's sources.
)";

/// Where the answers go. A failed write, as on a full disk, is remembered.
struct Answers
{
    QTextStream results{stdout};
    QTextStream errors{stderr};

    bool areWritten()
    {
        results.flush();
        return results.status() == QTextStream::Ok && std::fflush(stdout) == 0;
    }
};

bool answer(Norvane::Analyzer& analyzer, const Norvane::Expression& statement, Answers& answers)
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
            answers.results << result.toString() << Qt::endl;
    }

    for (const QString& error : errors)
        answers.errors << "Error: " << plainText(error) << Qt::endl;
    return errors.isEmpty();
}

Norvane::Expression read(const QString& source)
{
    const QString text = source.trimmed();
    return Norvane::Expression(text, text.startsWith('<'));
}

bool inputIsTerminal()
{
#ifdef Q_OS_WIN
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(fileno(stdin)) != 0;
#endif
}

/// Answers the statements on standard input, each as soon as its last line has come. A terminal sends a line
/// only when Return is pressed, so waiting for anything beyond that line would hold the answer back until the
/// user typed the next statement.
bool answerInput(Norvane::Analyzer& analyzer, Answers& answers)
{
    QTextStream input(stdin);
    const bool prompting = inputIsTerminal();
    bool succeeded = true;

    Norvane::PendingStatement statement;
    const auto prompt = [&] {
        if (prompting) {
            const bool goesOn = statement.state() == Norvane::PendingStatement::Open;
            answers.errors << (goesOn ? "... " : "> ") << Qt::flush;
        }
    };
    QString line;
    for (prompt(); input.readLineInto(&line); prompt()) {
        statement.addLine(line);
        if (statement.isOver())
            succeeded &= answer(analyzer, statement.take(), answers);
    }
    if (prompting)
        answers.errors << Qt::endl;

    // The input may end inside a statement, whose error is then reported, or after comments, which are no
    // statement.
    const Norvane::Expression rest = statement.take();
    if (!rest.isCorrect())
        succeeded &= answer(analyzer, rest, answers);
    return succeeded;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    // After "--" every argument is a statement, even one that looks like an option.
    QStringList statements = QCoreApplication::arguments().mid(1);
    const int optionsEnd = statements.indexOf(QStringLiteral("--"));
    const QStringList options = statements.mid(0, optionsEnd);
    if (optionsEnd >= 0)
        statements.removeAt(optionsEnd);

    Answers answers;
    bool succeeded = true;
    if (options.contains("--help") || options.contains("-h")) {
        answers.results << usage;
    } else {
        Norvane::Analyzer analyzer;
        for (const QString& text : statements)
            succeeded &= answer(analyzer, read(text), answers);
        if (statements.isEmpty())
            succeeded = answerInput(analyzer, answers);
    }

    if (!answers.areWritten()) {
        answers.errors << "Error: could not write to standard output" << Qt::endl;
        succeeded = false;
    }
    return succeeded ? 0 : 1;
}
