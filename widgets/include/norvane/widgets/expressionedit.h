#pragma once

#include <norvane/expression.h>
#include <norvane/gui/algebrahighlighter.h>
#include <norvane/widgets/export.h>

#include <QPlainTextEdit>

class HelpTip;
class OperatorsModel;
class QCompleter;
class QTimer;

namespace Norvane {

class Analyzer;
class Variables;

/// The input line for expressions, in infix text or MathML. It highlights, completes names, shows a tip
/// about the call being typed or the simplified result, keeps a history, and grows with its lines.
class NORVANE_WIDGETS_EXPORT ExpressionEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    /// Starts empty, expecting @p mode, with no analyzer.
    explicit ExpressionEdit(QWidget* parent = nullptr,
                            AlgebraHighlighter::Mode mode = AlgebraHighlighter::Autodetect);

    /// Borrows @p analyzer, or none for null, to complete and explain its variables. The editor never
    /// changes it or them.
    void setNorvane(Analyzer* analyzer);

    /// The notation that the editor expects.
    AlgebraHighlighter::Mode mode() const { return m_highlight->mode(); }
    /// Converts the text to the notation of @p mode. If it cannot be read, text and mode stay as they are
    /// and the editor is marked incorrect.
    void setMode(AlgebraHighlighter::Mode mode);
    /// Whether the text is taken as MathML.
    bool isMathML() const;

    /// The text, read in the present notation. It carries its errors, if it has any.
    Expression expression() const;
    /// Shows @p expression in the present notation. One that has errors clears the editor.
    void setExpression(const Expression& expression);
    /// Joins the lines of the text.
    void removenl();

    /// Whether the editor is not marked incorrect and the text is a complete expression.
    bool isCorrect() const;
    /// Shows the mark by the colour of the background, until the next key.
    void setCorrect(bool correct);

    /// Emits returnPressed() if the text is a statement that is over: complete, or such that no later line
    /// could mend it. True if it is not, so that a new line is called for.
    bool returnPress();

    /// What takes the place of an empty or wholly selected text when *, + or / is typed. At first "ans".
    QString ans() const { return m_ans; }
    void setAns(const QString& ans) { m_ans = ans; }
    /// The texts that the context menu offers.
    QStringList examples() const { return m_examples; }
    void setExamples(const QStringList& examples) { m_examples = examples; }

    /// The prototype of an operator or of a function among @p vars, as HTML; empty for any other name.
    QString helpShow(const QString& funcname, int param, bool inbounds, const Variables* vars) const;
    /// Shows the HTML @p msg as a tip at the global position @p pos, if the editor is visible.
    void helper(const QString& msg, const QPoint& pos);

public Q_SLOTS:
    /// Inserts @p text at the cursor.
    void insertText(const QString& text);

Q_SIGNALS:
    /// Return was pressed on a statement that is over, or on MathML.
    void returnPressed();
    /// Emit this to show the HTML @p msg as a tip at the cursor. An empty one makes the tip go.
    void signalHelper(const QString& msg);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private Q_SLOTS:
    void showSimplified();
    void cursorMov();
    void updateCompleter();
    void setActionText(QAction* action);
    void helper(const QString& msg);
    void completed(const QString& word);
    void toMathML();
    void toExpression();
    void simplify();
    void returnP();

private:
    void setUpCompleter();
    void replaceText(const QString& text);
    void fitHeightToLines();

    void dispatchKey(QKeyEvent* event);
    void continueFromAnswer();
    void handleReturn(QKeyEvent* event);
    void stepThroughHistory(int step);

    QString wordAtCursor() const;
    void offerCompletions();
    void dismissTip();

    HelpTip* const m_helptip;
    AlgebraHighlighter* const m_highlight;
    int m_histPos = 0;
    /// Oldest first. The last entry is the line being edited.
    QStringList m_history{QString()};
    Analyzer* m_analyzer = nullptr;
    bool m_correct = true;
    QString m_ans = QStringLiteral("ans");
    QCompleter* const m_completer;
    OperatorsModel* const m_ops;
    QStringList m_examples;
    QTimer* const m_hideHelpTip;
    QTimer* const m_showSimplified;
    const int m_lineHeight;
};

} // namespace Norvane
