// Runs the calculator as a person would: typing at a terminal, piping a script in, and asking for help.

#include "support/scripts.h"
#include "support/seed.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>

namespace {

/// The calculator with a pseudo-terminal for its standard input, output and error.
class Terminal : public QProcess
{
public:
    // If the terminal cannot be set up, the constructor returns with the process not started, and
    // the destructor then only closes what was opened.
    Terminal()
        : m_master(posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        // Without this the calculator would inherit the master side too, and closing it here would
        // no longer hang up the terminal.
        fcntl(m_master, F_SETFD, FD_CLOEXEC);
        // O_NOCTTY keeps the terminal from becoming the controlling one of the test. The
        // descriptor has to be open before start(), since the child copies it in
        // setupChildProcess().
        m_slave = ::open(ptsname(m_master), O_RDWR | O_NOCTTY | O_CLOEXEC);
        start(QStringLiteral(CALCULATOR), {});
        waitForStarted();
        // Once the calculator alone holds the terminal, reading it fails when the calculator has ended.
        ::close(m_slave);
    }

    // A test that fails halfway leaves the calculator waiting for keys, so it is killed and reaped
    // before the master side closes.
    ~Terminal() override
    {
        if (state() != NotRunning) {
            kill();
            waitForFinished();
        }
        if (m_master >= 0)
            ::close(m_master);
    }
    Q_DISABLE_COPY_MOVE(Terminal)

    /// Sends @p keys as though they were typed, and forgets what the terminal showed before.
    void type(const QByteArray& keys)
    {
        // This forgets only what shown() has already read. Callers therefore wait for the whole
        // answer to one entry before typing the next, or the rest of it would appear in front of
        // the next answer.
        m_shown.clear();
        QCOMPARE(::write(m_master, keys.constData(), keys.size()), ssize_t(keys.size()));
    }

    /// What the terminal has shown since the last keys were typed, once it ends with @p expected or after
    /// ten seconds without that.
    QByteArray shown(const QByteArray& expected)
    {
        // The ten seconds cover the whole wait, not each read, so a slow trickle of output cannot
        // stretch it.
        const QDeadlineTimer deadline(10000);
        // Output may arrive in pieces, such as the echo "7*6\r\n" first and "42\r\n> " later, so
        // pieces are gathered until the end matches. Only the end is checked here; the caller
        // compares the whole.
        while (!m_shown.endsWith(expected)) {
            pollfd readable{m_master, POLLIN, 0};
            char buffer[256];
            ssize_t count = 0;
            // A timeout, a closed terminal or a read error all end the loop, and what was gathered
            // is returned so that the failed comparison can show it.
            if (poll(&readable, 1, int(deadline.remainingTime())) <= 0
                || (count = ::read(m_master, buffer, sizeof buffer)) <= 0)
                break;
            m_shown.append(buffer, int(count));
        }
        return m_shown;
    }

protected:
    // Runs in the child just before the calculator is executed, and replaces the channels that
    // QProcess prepared. The copies that dup2 makes do not carry the close-on-exec flag, so
    // streams 0 to 2 stay open while m_slave itself closes.
    void setupChildProcess() override
    {
        for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream)
            dup2(m_slave, stream);
    }

private:
    int m_master;
    // Needed only until the child has its copies; the parent closes it at the end of the
    // constructor.
    int m_slave = -1;
    QByteArray m_shown;
};

// Control-D, which a terminal in line mode turns into the end of input when it is typed at the
// start of a line.
constexpr char endOfInput[] = "\x04";

} // namespace

class CalculatorTest : public QObject
{
    Q_OBJECT

private slots:
    // Each entry of "keys" is answered by the entry of "shown" at the same place, so the two lists
    // must be equally long. Enter sends "\r", which the terminal echoes as "\r\n". The prompt "> "
    // asks for a new statement and "... " for the rest of an open one.
    void answersAtATerminalAsSoonAsAStatementIsComplete_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("status");

        // The answer is the echo "7*6\r\n", the result "42\r\n" and the next prompt. The end of
        // input then gives just a line break.
        QTest::newRow("one line") << QStringList{"7*6\r", endOfInput}
                                  << QStringList{"7*6\r\n42\r\n> ", "\r\n"} << 0;
        QTest::newRow("two lines") << QStringList{"(1+\r", "2)\r", endOfInput}
                                   << QStringList{"(1+\r\n... ", "2)\r\n3\r\n> ", "\r\n"} << 0;
        QTest::newRow("blank lines") << QStringList{"\r", "  \r", "1\r", endOfInput}
                                     << QStringList{"\r\n> ", "  \r\n> ", "1\r\n1\r\n> ", "\r\n"} << 0;
        QTest::newRow("names kept") << QStringList{"a:=2\r", "a*x+a\r", endOfInput}
                                    << QStringList{"a:=2\r\n2\r\n> ", "a*x+a\r\n2*x+2\r\n> ", "\r\n"} << 0;
        // The later success does not clear the failure: the exit code stays 1.
        QTest::newRow("a failure") << QStringList{"1/0\r", "1\r", endOfInput}
                                   << QStringList{"1/0\r\nError: Cannot divide by 0.\r\n> ", "1\r\n1\r\n> ",
                                                  "\r\n"}
                                   << 1;
        QTest::newRow("a comment") << QStringList{"// a note\r", "1\r", endOfInput}
                                   << QStringList{"// a note\r\n> ", "1\r\n1\r\n> ", "\r\n"} << 0;
        // No later line could complete these.
        QTest::newRow("a stray character")
            << QStringList{"2 $ (3\r", endOfInput}
            << QStringList{"2 $ (3\r\nError: Unknown token $\r\n> ", "\r\n"} << 1;
        // The first line is incomplete and gets "... ". The second closes one bracket too many,
        // which is an error at once, and the statement after it starts afresh.
        QTest::newRow("a surplus bracket")
            << QStringList{"(1+\r", "2))\r", "3\r", endOfInput}
            << QStringList{"(1+\r\n... ", "2))\r\nError: Expected 'end of file' instead of ')'\r\n> ",
                           "3\r\n3\r\n> ", "\r\n"}
            << 1;
        // The end of input at the "... " prompt reports the unfinished statement instead of
        // dropping it, and the exit code is 1.
        QTest::newRow("ended inside a statement")
            << QStringList{"(1+\r", endOfInput}
            << QStringList{"(1+\r\n... ", "\r\nError: Unexpected token end of file\r\n"} << 1;
    }

    void answersAtATerminalAsSoonAsAStatementIsComplete()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, shown);
        QFETCH(int, status);

        Terminal terminal;
        // Typing before the first prompt would let the echo land in front of it, so the prompt is
        // awaited first.
        QCOMPARE(terminal.shown("> "), "> ");
        for (int i = 0; i < keys.size(); ++i) {
            terminal.type(keys[i].toUtf8());
            // The full comparison also catches extra output in front of the expected ending, which
            // shown() alone would let through.
            QCOMPARE(terminal.shown(shown[i].toUtf8()), shown[i].toUtf8());
        }
        QVERIFY(terminal.waitForFinished(10000));
        QCOMPARE(terminal.exitStatus(), QProcess::NormalExit);
        QCOMPARE(terminal.exitCode(), status);
    }

    // The blank line and the comment print nothing, and the statement split over two lines gives
    // the single answer 3. Standard output holds the two results alone, without "> " or "... ".
    void answersAPipeWithoutPrompts()
    {
        QProcess calculator;
        calculator.start(QStringLiteral(CALCULATOR), {});
        calculator.write("7*6\n\n(1+\n2)\n// the end //\n");
        // The calculator reads until its input ends, so without this waitForFinished() would run
        // into its timeout.
        calculator.closeWriteChannel();
        QVERIFY(calculator.waitForFinished(10000));
        QCOMPARE(calculator.readAllStandardOutput(), "42\n3\n");
        QCOMPARE(calculator.readAllStandardError(), "");
        QCOMPARE(calculator.exitCode(), 0);
    }

    /// Each statement of a script gives its result or its error, in order, broken ones too.
    void answersEachStatementOfAScript()
    {
        // The fixed argument to the seed and the single maker make the 20 rounds differ from each
        // other while each takes up where the last one stopped.
        ScriptMaker maker(testSeed(18));
        for (int round = 0; round < 20; ++round) {
            const QList<ScriptStatement> script = maker.script(12);
            QProcess calculator;
            // Results and errors go to different streams; merging them lets their order be checked
            // against the order of the statements.
            calculator.setProcessChannelMode(QProcess::MergedChannels);
            calculator.start(QStringLiteral(CALCULATOR), {});
            calculator.write(ScriptMaker::text(script).toUtf8());
            calculator.closeWriteChannel();
            QVERIFY(calculator.waitForFinished(10000));

            QStringList expected;
            bool succeeded = true;
            for (const ScriptStatement& statement : script) {
                // A statement that declares must print its value; any other outcome must print an
                // error.
                const bool declares = statement.outcome == ScriptStatement::Declares;
                expected.append(declares ? QString::number(statement.value) : QStringLiteral("Error"));
                // One failed statement is enough to expect exit code 1, wherever it stands in the
                // script.
                succeeded &= declares;
            }
            QStringList answers = QString::fromUtf8(calculator.readAll()).split('\n', Qt::SkipEmptyParts);
            // The wording of an error is left out of the comparison, but not the number of lines:
            // a failing statement that printed two would make the lists differ in length.
            for (QString& answer : answers) {
                if (answer.startsWith("Error: "))
                    answer = "Error";
            }
            QCOMPARE(answers, expected);
            QCOMPARE(calculator.exitCode(), succeeded ? 0 : 1);
        }
    }

    // In the first row "-h" stands before the dashes and is still an option, so the usage appears.
    // After the dashes the same text is a statement: "--help" is the name help negated twice,
    // which prints as "help", and "-h" stays "-h".
    void endsItsOptionsAtTwoDashes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed");
        QTest::newRow("statements that look like options") << QStringList{"-h", "--", "-h"} << "usage";
        QTest::newRow("after the dashes") << QStringList{"--", "-1", "--help"} << "-1\nhelp\n";
        QTest::newRow("on both sides") << QStringList{"2", "--", "-h"} << "2\n-h\n";
    }

    void endsItsOptionsAtTwoDashes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        QProcess calculator;
        calculator.start(QStringLiteral(CALCULATOR), arguments);
        QVERIFY(calculator.waitForFinished(10000));
        const QString output = QString::fromUtf8(calculator.readAllStandardOutput());
        // The word "usage" in a row is a marker for this branch, not the expected output.
        if (printed == "usage")
            QVERIFY2(output.startsWith("usage: "), qPrintable(output));
        else
            QCOMPARE(output, printed);
    }

    // The rows take the three ways to standard output: a statement given as an argument, a script
    // read from input, and the usage text.
    void failsWhenItsResultsCannotBeWritten_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("a statement") << QStringList{"1+1"} << QByteArray();
        QTest::newRow("a script") << QStringList{} << QByteArray("1+1\n");
        QTest::newRow("the usage") << QStringList{"--help"} << QByteArray();
    }

    void failsWhenItsResultsCannotBeWritten()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QProcess calculator;
        // Linux lets this device be opened but fails writes to it as if the disk were full, so the
        // error shows up only when output is written or flushed.
        calculator.setStandardOutputFile("/dev/full");
        calculator.start(QStringLiteral(CALCULATOR), arguments);
        calculator.write(input);
        calculator.closeWriteChannel();
        QVERIFY(calculator.waitForFinished(10000));
        QCOMPARE(calculator.readAllStandardError(), "Error: could not write to standard output\n");
        QCOMPARE(calculator.exitCode(), 1);
    }

    // Messages may quote what was typed, and that text can look like markup. The rows check that
    // tags and entities from the statement reach the terminal unchanged.
    void printsMessagesWithWhatWasTypedAsTyped_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("printed");

        QTest::newRow("markup in a string") << "\"<em>a&b</em>\"+1"
                                            << "Error: Could not find a type that unifies 'plus'\nError: "
                                               "Could not solve '\"<em>a&b</em>\"+1'\n";
        // Reading the MathML turns "&amp;lt;" into "&lt;", which is then the content of the
        // string. Decoding once more while printing would wrongly show "a<b".
        QTest::newRow("an entity in a string")
            << "<math><apply><plus/><cs>a&amp;lt;b</cs><cn>1</cn></apply></math>"
            << "Error: Could not find a type that unifies 'plus'\nError: Could not solve '\"a&lt;b\"+1'\n";
        QTest::newRow("a stray ampersand") << "1 & 2"
                                           << "Error: Unknown token &\n";
        QTest::newRow("the message's own emphasis")
            << "<math><apply><sum/><bvar><ci>n</ci></bvar><ci>x</ci></apply></math>"
            << "Error: n missing bounds on 'sum'\n";
    }

    void printsMessagesWithWhatWasTypedAsTyped()
    {
        QFETCH(QString, statement);
        QProcess calculator;
        calculator.start(QStringLiteral(CALCULATOR), {statement});
        QVERIFY(calculator.waitForFinished(10000));
        QTEST(QString::fromUtf8(calculator.readAllStandardError()), "printed");
        QCOMPARE(calculator.exitCode(), 1);
    }

    void tellsHowToUseIt_data()
    {
        QTest::addColumn<QString>("option");
        QTest::newRow("long") << "--help";
        QTest::newRow("short") << "-h";
    }

    // The option follows a statement, and the output must still begin with the usage, so the
    // result of "1+1" may not be printed before it.
    void tellsHowToUseIt()
    {
        QFETCH(QString, option);
        QProcess calculator;
        calculator.start(QStringLiteral(CALCULATOR), {"1+1", option});
        QVERIFY(calculator.waitForFinished(10000));
        // Joins the wrapped lines with single spaces, so the checks below do not depend on where
        // the usage text breaks.
        const QString usage = QString(calculator.readAllStandardOutput()).simplified();
        QVERIFY2(usage.startsWith("usage: calculator [--] [STATEMENT...]"), qPrintable(usage));
        QVERIFY(usage.contains("reads standard input, one statement a line"));
        QVERIFY(usage.contains("docs/language.md"));
        QCOMPARE(calculator.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(CalculatorTest)
#include "calculatortest.moc"
