/*
 * Keys, context menu picks and inserted text go through a real, active window, and the tests read
 * back the editor's text, tip, colours and signals. Each test that does so makes its own Form, so
 * it starts with a fresh editor and analyzer. Completions open while typing and then take the
 * keys, so typing goes through the Form, which finds the right target. Previews come after a
 * delay: tests poll for one that must appear, and wait a fixed time for one that must not.
 */
#include <norvane/analyzer.h>
#include <norvane/widgets/expressionedit.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Norvane;

namespace {

/// An editor with the focus, in a window that has one more field.
struct Form
{
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(&edit);
        layout->addWidget(&otherField);
        edit.setNorvane(&analyzer);
        window.show();
        window.activateWindow();
        edit.setFocus();
        // Focus only takes effect in an active window, so a test that went on without one would
        // fail in misleading ways.
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("The window did not become active");
    }

    QAbstractItemView* popup() const { return edit.findChild<QCompleter*>()->popup(); }
    /// As with a real keyboard, the list of completions gets the keys while it is open.
    QWidget* keyTarget() { return popup()->isVisible() ? static_cast<QWidget*>(popup()) : &edit; }
    void press(Qt::Key key) { QTest::keyClick(keyTarget(), key); }
    void type(const QByteArray& text)
    {
        // The target is looked up anew for each character, since any key may open or close the
        // list.
        for (const char character : text)
            QTest::keyClick(keyTarget(), character);
    }

    QString text() const { return edit.toPlainText(); }
    QColor background() const { return edit.palette().color(QPalette::Active, QPalette::Base); }

    /// What the tip reads like; empty while it is hidden.
    QString tip() const
    {
        // The label holds HTML, so it is rendered before it is compared: "<em>g</em>(par1,
        // <b>par2</b>)" reads "g(par1, par2)". Tests that care about the markup read the label
        // itself.
        const auto* label = edit.findChild<QLabel*>();
        QTextDocument rendered;
        rendered.setHtml(label->text());
        return label->isVisible() ? rendered.toPlainText() : QString();
    }

    /// Picks an entry of the context menu, or of a submenu, as a click would.
    void choose(const QString& entry)
    {
        // Must be set before the event is sent: the menu runs its own event loop inside
        // sendEvent(), and the timer fires there. That is also why capturing by reference works.
        // Closing the menu lets sendEvent() return.
        QTimer::singleShot(0, &edit, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            // The search is recursive, which is how entries of submenus are found.
            for (QAction* action : menu->findChildren<QAction*>()) {
                if (action->text() == entry)
                    action->trigger();
            }
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, edit.mapToGlobal({5, 5}));
        QApplication::sendEvent(edit.viewport(), &event);
    }

    Analyzer analyzer;
    // Order matters: members are destroyed from the last to the first, so both fields leave the
    // window before it would delete them as its children, and the analyzer outlives the editor
    // that uses it.
    QWidget window;
    ExpressionEdit edit;
    QLineEdit otherField;
};

/// Inserts a list of @p count names, whose preview is as long as they are.
void insertListOfNames(ExpressionEdit& edit, int count)
{
    QStringList names;
    for (int number = 0; number < count; ++number)
        names.append(QStringLiteral("x%1").arg(number));
    // Inserted in one go, as typing would send a key for each character. A count of 2 gives "list
    // { x0, x1 }".
    edit.insertText("list { " + names.join(", ") + " }");
}

} // namespace

class ExpressionEditTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void returnWaitsForACompleteExpression()
    {
        Form form;
        const QSignalSpy entered(&form.edit, &ExpressionEdit::returnPressed);
        const int oneLine = form.edit.height();

        form.type("f(2\r");
        QCOMPARE(form.text(), "f(2\n");
        QCOMPARE(form.edit.height(), oneLine + form.edit.fontMetrics().height());
        QVERIFY(entered.isEmpty());

        // The parenthesis completes the expression, so this Return is the first to give the
        // signal. The line feed inside the call does not matter to the parser.
        form.type(")\r");
        QCOMPARE(entered.size(), 1);
        QCOMPARE(form.edit.expression().toString(), "f(2)");

        form.edit.removenl();
        QCOMPARE(form.text(), "f(2)");
        QCOMPARE(form.edit.height(), oneLine);
    }

    void returnEntersWhatNoLineCouldMend_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<QString>("text");
        QTest::newRow("a surplus parenthesis") << QByteArray("f(2))\r") << "f(2))";
        QTest::newRow("a surplus brace on the second line") << QByteArray("f(2\r})\r") << "f(2\n})";
        QTest::newRow("a character that starts no token") << QByteArray("(1\r2 $\r") << "(1\n2 $";
    }

    void returnEntersWhatNoLineCouldMend()
    {
        QFETCH(QByteArray, typed);
        Form form;
        const QSignalSpy entered(&form.edit, &ExpressionEdit::returnPressed);
        form.type(typed);
        // One signal also means that an earlier Return gave none: in "f(2\r})\r" the first only
        // starts a line, because the parenthesis is still open.
        QCOMPARE(entered.size(), 1);
        QTEST(form.text(), "text");
        QVERIFY(!form.edit.isCorrect());
    }

    void historyKeepsTheLineBeingEdited()
    {
        Form form;
        // Clearing after each entry leaves "1+1" and "2+3" in the history and "45" as the
        // unfinished line.
        connect(&form.edit, &ExpressionEdit::returnPressed, &form.edit, &ExpressionEdit::clear);
        form.type("1+1\r2+3\r45");

        QStringList seen;
        // Three steps each way for two entries, so the last step runs past the end and must change
        // nothing: "1+1" stays on top, "45" at the bottom.
        for (const Qt::Key key :
             {Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}) {
            form.press(key);
            seen.append(form.text());
        }
        QCOMPARE(seen, (QStringList{"2+3", "1+1", "1+1", "2+3", "45", "45"}));
    }

    void anOperatorContinuesFromTheAnswer()
    {
        Form form;
        form.type("+1*2");
        QCOMPARE(form.text(), "ans+1*2");

        form.press(Qt::Key_Escape);
        form.type("/");
        QCOMPARE(form.text(), "ans/");

        // This selects all of "ans/" and leaves the cursor at the start. An operator that replaces
        // a selection gets no "ans" before it.
        QTest::keyClick(&form.edit, Qt::Key_Home, Qt::ShiftModifier);
        form.type("*");
        QCOMPARE(form.text(), "*");
    }

    void completes_data()
    {
        QTest::addColumn<QByteArray>("typed");
        QTest::addColumn<int>("stepsDown");
        QTest::addColumn<bool>("mathML");
        QTest::addColumn<QString>("result");

        // A completed function brings its opening parenthesis, a variable does not, and neither
        // does a function in MathML mode.
        QTest::newRow("an operator") << QByteArray("2*si") << 1 << false << "2*sin(";
        QTest::newRow("the chosen row") << QByteArray("si") << 2 << false << "sinh(";
        QTest::newRow("a variable") << QByteArray("eu") << 1 << false << "euler";
        QTest::newRow("in MathML") << QByteArray("<si") << 1 << true << "<sin";
        QTest::newRow("nothing chosen") << QByteArray("si") << 0 << false << "si";
    }
    void completes()
    {
        QFETCH(QByteArray, typed);
        QFETCH(int, stepsDown);
        QFETCH(bool, mathML);

        Form form;
        form.edit.setMode(mathML ? AlgebraHighlighter::MathML : AlgebraHighlighter::Expression);
        const QSignalSpy entered(&form.edit, &ExpressionEdit::returnPressed);
        form.type(typed);
        QVERIFY(form.popup()->isVisible());
        for (int step = 0; step < stepsDown; ++step)
            form.press(Qt::Key_Down);
        form.press(Qt::Key_Return);

        QTEST(form.text(), "result");
        // Return either takes the chosen row or, with none chosen, enters the text as typed; it
        // must never do both.
        QCOMPARE(entered.isEmpty(), stepsDown > 0);
        QVERIFY(!form.popup()->isVisible());
    }

    void completionsGoOnceTheNameIsWhole()
    {
        Form form;
        form.type("eule");
        QVERIFY(form.popup()->isVisible());
        form.type("r");
        QVERIFY(!form.popup()->isVisible());
    }

    void tipExplainsTheCall()
    {
        Form form;
        // The tip numbers the parameters and does not use the names a and b.
        form.analyzer.insertVariable("g", Expression("(a, b)->a+b"));

        form.type("sin(");
        QCOMPARE(form.tip(), "");
        form.type("1");
        QCOMPARE(form.tip(), "sin(par1)");
        form.type("+g(1,2");
        // Compared with its markup, since tip() would lose the bold that marks the argument being
        // typed. The innermost open call is the one explained, not sin.
        QCOMPARE(form.edit.findChild<QLabel*>()->text(), "<em>g</em>(par1, <b>par2</b>)");

        // The preview that fell due after "sin" must not take the tip away.
        QTest::qWait(1200);
        QCOMPARE(form.tip(), "g(par1, par2)");
        form.press(Qt::Key_Escape);
        QCOMPARE(form.tip(), "");
    }

    void tipPreviewsTheResult_data()
    {
        // There is no column for the input: the name of each row is the text that gets typed.
        QTest::addColumn<QString>("tip");

        QTest::newRow("y+y+y") << "Result: 3*y";
        // This row and the next hold characters that HTML would swallow if the result were not
        // escaped.
        QTest::newRow("x<y") << "Result: x<y";
        QTest::newRow("\"<b>&amp;\"") << "Result: \"<b>&amp;\"";
        // -1+0+1+2+3+4 = 9.
        QTest::newRow("sum(k:k=(-1)..4)+0") << "Result: 9";
        QTest::newRow("k:=1+2") << "Result: k:=3";
        QTest::newRow("1/0") << "Result: 1/0";
        QTest::newRow("\"a  b\"") << "Result: \"a  b\"";
        QTest::newRow("x+x+1/0") << "Result: x+x+1/0";
    }
    void tipPreviewsTheResult()
    {
        QFETCH(QString, tip);

        Form form;
        const QString variables = form.analyzer.variables()->toString();
        form.type(QTest::currentDataTag());
        QTRY_COMPARE(form.tip(), tip);
        // Previewing "k:=1+2" must not declare k.
        QCOMPARE(form.analyzer.variables()->toString(), variables);
    }

    void previewLeavesLongSumsAlone()
    {
        // Just beyond what is previewed, so that a mistake shows as a tip and not as a hang.
        for (const char* text : {"sum(k:k=1..(2*10^6))+1", "sum(sum(k:k=1..n):n=1..2000)+1"}) {
            // The first sum has 2,000,000 terms. The second hides its size in the nesting:
            // 1+2+...+2000 = 2,001,000 inner terms.
            Form form;
            form.edit.insertText(text);
            // A polling check would pass at once, before an unwanted preview had time to show.
            QTest::qWait(700);
            QVERIFY2(!form.tip().startsWith("Result"), text);
        }
    }

    void tipGoesOnceTheCursorLeavesTheCall()
    {
        Form form;
        form.type("sin(1");
        QCOMPARE(form.tip(), "sin(par1)");
        // Each Left describes the place that the one before it left.
        for (int step = 0; step < 3; ++step)
            form.press(Qt::Key_Left);
        // The cursor goes from 5 to 4, 3 and 2, so the third Left describes place 3, between "sin"
        // and its parenthesis, which is outside the call.
        QTRY_COMPARE(form.tip(), "");
    }

    void returnDropsThePreviewThatIsDue()
    {
        Form form;
        // Return comes while the preview of "1+2" is still pending, and the wait shows that it
        // does not turn up afterwards.
        form.type("1+2\r");
        QTest::qWait(700);
        QCOMPARE(form.tip(), "");
    }

    void longPreviewFitsOnTheScreen()
    {
        Form form;
        insertListOfNames(form.edit, 3000);
        QTRY_VERIFY(form.tip().startsWith("Result"));
        QVERIFY(form.edit.findChild<QLabel*>()->width() <= form.edit.screen()->size().width());
    }

    void longPreviewBreaksIntoLines()
    {
        Form form;
        insertListOfNames(form.edit, 60);
        QTRY_VERIFY(form.tip().startsWith("Result"));
        const auto* tip = form.edit.findChild<QLabel*>();
        // The tip is narrower than its text would be on a single line, so it must have wrapped.
        QVERIFY(tip->width() < tip->fontMetrics().horizontalAdvance(form.tip()));
        QVERIFY(tip->height() > 2 * tip->fontMetrics().height());
    }

    void previewDoesNotTakeTheFocusBack()
    {
        Form form;
        form.type("1+2");
        // The focus moves before the preview is due, so the tip appears while another field has
        // it.
        form.otherField.setFocus();
        QTest::qWait(700);
        QVERIFY(form.otherField.hasFocus());
    }

    void switchesToMathMLAndBack()
    {
        Form form;
        const QColor usual = form.background();
        form.type("y+1");

        form.choose("To MathML");
        QCOMPARE(form.text(), Expression("y+1").toMathML());
        QCOMPARE(form.background(), QColor(255, 255, 200));
        form.type("<1>");
        QCOMPARE(form.background(), QColor(255, 222, 222));
        // Three backspaces take "<1>" out again, since only correct text is converted.
        form.type("\b\b\b");

        form.choose("To Expression");
        QCOMPARE(form.text(), "y+1");
        QCOMPARE(form.background(), usual);

        form.type("+");
        form.choose("To MathML");
        // Text that does not parse stays as it is, and so does the mode.
        QCOMPARE(form.text(), "y+1+");
        QCOMPARE(form.edit.mode(), AlgebraHighlighter::Expression);
        QVERIFY(!form.edit.isCorrect());
    }

    void simplifiesOnRequest()
    {
        Form form;
        form.edit.setExamples({"1", "y*y"});
        form.choose("y*y");
        form.choose("Simplify");
        // The result is left selected, so the next typing replaces it.
        QCOMPARE(form.edit.textCursor().selectedText(), "y^2");

        form.type("2+");
        form.press(Qt::Key_F2);
        // F2 cannot simplify "2+" and only selects it, which lets "2+3" take its place.
        QCOMPARE(form.edit.textCursor().selectedText(), "2+");
        form.type("2+3");
        form.press(Qt::Key_F2);
        QCOMPARE(form.text(), "5");
    }
};

QTEST_MAIN(ExpressionEditTest)
#include "expressionedittest.moc"
