// Works out its arguments in order, or else the statements on standard input, and prints one result a line.

#include <norvane/analyzer.h>
#include <norvane/explexer.h>

#include "shared/messagetext.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

const char usage[] = R"(usage: calculator [STATEMENT...]
       calculator --help | -h

Works out each STATEMENT in turn and prints its result, one a line. Without a STATEMENT it reads standard input,
one statement a line; a statement whose brackets are still open goes on over the next lines. At a terminal it
shows the prompt "> ", or "... " while a statement goes on. It ends with status 1 when a statement failed.

The language is described in docs/language.md in Norvane's sources.
)";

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

    for (const QString& error : errors)
        QTextStream(stderr) << "Error: " << plainText(error) << Qt::endl;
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

/// The lines of a statement that have come so far.
class PendingStatement
{
public:
    /// Adds @p line, and tells whether the statement is over: complete, or such that no line can complete it.
    bool addLine(const QString& line)
    {
        const QString ended = line + '\n';
        m_text += ended;
        if (m_text.trimmed().isEmpty()) {
            m_text.clear();
            return false;
        }
        m_lexer->appendLine(ended);
        // After a character that starts no token the lexer reads no further.
        return m_lexer->isCompleteExpression() || m_lexer->current().type == AbstractLexer::Error;
    }

    bool isEmpty() const { return m_text.isEmpty(); }

    /// The statement read so far, and a start on the next one.
    Norvane::Expression take()
    {
        Norvane::Expression statement = read(m_text);
        m_text.clear();
        m_lexer = std::make_unique<ExpLexer>(m_text);
        return statement;
    }

private:
    QString m_text;
    // It follows the statement as it grows, so that no line is read over and over.
    std::unique_ptr<ExpLexer> m_lexer = std::make_unique<ExpLexer>(m_text);
};

/// Answers the statements on standard input, each as soon as its last line has come. A terminal sends a line
/// only when Return is pressed, so waiting for anything beyond that line would hold the answer back until the
/// user typed the next statement.
bool answerInput(Norvane::Analyzer& analyzer)
{
    QTextStream input(stdin);
    QTextStream prompts(stderr);
    const bool prompting = inputIsTerminal();
    bool succeeded = true;

    PendingStatement statement;
    const auto prompt = [&] {
        if (prompting)
            prompts << (statement.isEmpty() ? "> " : "... ") << Qt::flush;
    };
    QString line;
    for (prompt(); input.readLineInto(&line); prompt()) {
        if (statement.addLine(line))
            succeeded &= answer(analyzer, statement.take());
    }
    if (prompting)
        prompts << Qt::endl;

    // The input may end inside a statement, whose error is then reported, or after comments, which are no
    // statement.
    const Norvane::Expression rest = statement.take();
    if (!rest.isCorrect())
        succeeded &= answer(analyzer, rest);
    return succeeded;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.contains("--help") || arguments.contains("-h")) {
        QTextStream(stdout) << usage;
        return 0;
    }

    Norvane::Analyzer analyzer;
    bool succeeded = true;
    for (const QString& text : arguments)
        succeeded &= answer(analyzer, read(text));
    if (arguments.isEmpty())
        succeeded = answerInput(analyzer);
    return succeeded ? 0 : 1;
}
