#include <norvane/widgets/expressionedit.h>

#include "helptip.h"
#include "simplification.h"

#include <norvane/analyzer.h>
#include <norvane/gui/operatorsmodel.h>
#include <norvane/norvaneutils.h>
#include <norvane/pendingstatement.h>

#include <QCompleter>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

namespace Norvane {

namespace {

constexpr std::chrono::milliseconds tipDelay(500);
/// In pixels, from the bottom of the editor up to the tip.
constexpr int tipLift = 50;
/// In pixels, what the editor is higher than its lines.
constexpr int verticalPadding = 15;
constexpr int popupMinimumWidth = 300;

constexpr QColor mathMLBackground(255, 255, 200);
constexpr QColor incorrectBackground(255, 222, 222);

QTimer* newTipTimer(QObject* parent)
{
    auto* timer = new QTimer(parent);
    timer->setSingleShot(true);
    timer->setInterval(tipDelay);
    return timer;
}

} // namespace

ExpressionEdit::ExpressionEdit(QWidget* parent, AlgebraHighlighter::Mode mode)
    : QPlainTextEdit(parent)
    , m_helptip(new HelpTip(this))
    , m_highlight(new AlgebraHighlighter(document()))
    , m_completer(new QCompleter(this))
    , m_ops(new OperatorsModel(m_completer))
    , m_hideHelpTip(newTipTimer(this))
    , m_showSimplified(newTipTimer(this))
    , m_lineHeight(QFontMetrics(currentCharFormat().font()).height())
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setTabChangesFocus(true);
    setInputMethodHints(Qt::ImhNoAutoUppercase);
    setUpCompleter();

    connect(m_hideHelpTip, &QTimer::timeout, m_helptip, &QWidget::hide);
    connect(m_showSimplified, &QTimer::timeout, this, &ExpressionEdit::showSimplified);
    connect(this, &ExpressionEdit::returnPressed, this, &ExpressionEdit::returnP);
    connect(this, &ExpressionEdit::cursorPositionChanged, this, &ExpressionEdit::cursorMov);
    connect(this, &ExpressionEdit::textChanged, this, &ExpressionEdit::fitHeightToLines);
    connect(this, &ExpressionEdit::signalHelper, this, qOverload<const QString&>(&ExpressionEdit::helper));

    setMode(mode);
    fitHeightToLines();
}

void ExpressionEdit::setUpCompleter()
{
    auto* list = new QTreeView;
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setMinimumWidth(popupMinimumWidth);

    m_completer->setWidget(this);
    m_completer->setCompletionColumn(OperatorsModel::NameColumn);
    m_completer->setCompletionRole(Qt::DisplayRole);
    m_completer->setPopup(list);
    m_completer->setModel(m_ops);
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this, &ExpressionEdit::completed);

    list->header()->setSectionResizeMode(OperatorsModel::NameColumn, QHeaderView::ResizeToContents);
    list->hideColumn(OperatorsModel::ParametersColumn);
    list->hideColumn(OperatorsModel::ExampleColumn);
}

void ExpressionEdit::setNorvane(Analyzer* analyzer)
{
    m_analyzer = analyzer;
    m_highlight->setAnalyzer(analyzer);
    m_ops->setVariables(analyzer ? analyzer->variables() : nullptr);
    updateCompleter();
}

bool ExpressionEdit::isMathML() const
{
    return mode() == AlgebraHighlighter::MathML
           || (mode() == AlgebraHighlighter::Autodetect && toPlainText().startsWith(u'<'));
}

void ExpressionEdit::setMode(AlgebraHighlighter::Mode mode)
{
    const AlgebraHighlighter::Mode otherNotation =
        isMathML() ? AlgebraHighlighter::Expression : AlgebraHighlighter::MathML;
    if (mode == otherNotation && !document()->isEmpty()) {
        const Expression current = expression();
        if (!current.isCorrect()) {
            setCorrect(false);
            return;
        }
        replaceText(mode == AlgebraHighlighter::MathML ? current.toMathML() : current.toString());
    }

    m_highlight->setMode(mode);
    m_highlight->rehighlight();
    setCorrect(true);
}

void ExpressionEdit::toMathML()
{
    setMode(AlgebraHighlighter::MathML);
}

void ExpressionEdit::toExpression()
{
    setMode(AlgebraHighlighter::Expression);
}

Expression ExpressionEdit::expression() const
{
    return Expression(toPlainText(), isMathML());
}

void ExpressionEdit::setExpression(const Expression& expression)
{
    if (expression.isCorrect())
        replaceText(isMathML() ? expression.toMathML() : expression.toString());
    else
        clear();
    setCorrect(true);
}

void ExpressionEdit::simplify()
{
    if (const std::optional<Expression> result = simplified(expression()))
        setExpression(*result);
    selectAll();
}

void ExpressionEdit::insertText(const QString& text)
{
    insertPlainText(text);
}

void ExpressionEdit::removenl()
{
    replaceText(toPlainText().remove(u'\n'));
}

void ExpressionEdit::setActionText(QAction* action)
{
    replaceText(action->data().toString());
}

void ExpressionEdit::replaceText(const QString& text)
{
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void ExpressionEdit::fitHeightToLines()
{
    setFixedHeight((toPlainText().count(u'\n') + 1) * m_lineHeight + verticalPadding);
}

bool ExpressionEdit::isCorrect() const
{
    return m_correct && Expression::isCompleteExpression(toPlainText());
}

void ExpressionEdit::setCorrect(bool correct)
{
    m_correct = correct;

    QPalette colors = QGuiApplication::palette();
    const QColor usual = isMathML() ? mathMLBackground : colors.color(QPalette::Base);
    colors.setColor(QPalette::Active, QPalette::Base, correct ? usual : incorrectBackground);
    setPalette(colors);
}

void ExpressionEdit::keyPressEvent(QKeyEvent* event)
{
    dispatchKey(event);

    const bool nothingLeftToComplete = m_completer->completionCount() == 1
                                       && m_completer->currentCompletion() == m_completer->completionPrefix();
    if (nothingLeftToComplete)
        m_completer->popup()->hide();
    setCorrect(m_highlight->isCorrect());
}

void ExpressionEdit::dispatchKey(QKeyEvent* event)
{
    QAbstractItemView* popup = m_completer->popup();
    switch (event->key()) {
    case Qt::Key_Asterisk:
    case Qt::Key_Plus:
    case Qt::Key_Slash:
        continueFromAnswer();
        QPlainTextEdit::keyPressEvent(event);
        break;
    case Qt::Key_Escape:
        if (!popup->isVisible())
            selectAll();
        popup->hide();
        dismissTip();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        handleReturn(event);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        m_highlight->rehighlight();
        QPlainTextEdit::keyPressEvent(event);
        break;
    case Qt::Key_Alt:
        QPlainTextEdit::keyPressEvent(event);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (!popup->isVisible())
            stepThroughHistory(event->key() == Qt::Key_Up ? -1 : 1);
        break;
    case Qt::Key_F2:
        simplify();
        break;
    default:
        QPlainTextEdit::keyPressEvent(event);
        m_history.last() = toPlainText();
        offerCompletions();
    }
}

/// An operator that would replace the whole text gets the last answer for its left operand.
void ExpressionEdit::continueFromAnswer()
{
    const QTextCursor cursor = textCursor();
    if (cursor.position() - cursor.anchor() == toPlainText().size())
        replaceText(m_ans);
}

void ExpressionEdit::handleReturn(QKeyEvent* event)
{
    QAbstractItemView* popup = m_completer->popup();
    const QModelIndexList chosen = popup->selectionModel()->selectedRows();
    if (popup->isVisible() && !chosen.isEmpty())
        completed(chosen.first().data().toString());
    else if (returnPress())
        QPlainTextEdit::keyPressEvent(event);
    popup->hide();
}

bool ExpressionEdit::returnPress()
{
    // A statement that no later line could mend is entered too, so that its error is shown.
    PendingStatement statement;
    statement.addLine(toPlainText());
    const bool over = isMathML() || statement.isOver();
    if (!isMathML())
        setCorrect(statement.state() == PendingStatement::Complete);
    if (over)
        Q_EMIT returnPressed();
    dismissTip();
    return !over;
}

void ExpressionEdit::returnP()
{
    if (document()->isEmpty())
        return;

    m_history.last() = toPlainText();
    m_history.append(QString());
    m_histPos = m_history.size() - 1;
}

void ExpressionEdit::stepThroughHistory(int step)
{
    m_histPos = std::clamp(m_histPos + step, 0, m_history.size() - 1);
    replaceText(m_history.at(m_histPos));
}

QString ExpressionEdit::wordAtCursor() const
{
    return OperatorsModel::lastWord(textCursor().selectionStart(), toPlainText());
}

void ExpressionEdit::offerCompletions()
{
    const QString word = wordAtCursor();
    if (word.isEmpty()) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->setCompletionPrefix(word);
    m_completer->complete();
}

void ExpressionEdit::completed(const QString& word)
{
    QString rest = word.mid(wordAtCursor().size());
    if (Expression::whatType(word) == Object::oper && !isMathML())
        rest += u'(';
    insertText(rest);
}

void ExpressionEdit::updateCompleter()
{
    m_ops->updateInformation();
}

void ExpressionEdit::cursorMov()
{
    m_highlight->setPos(textCursor().position());
    if (document()->isEmpty())
        setCorrect(true);

    const QString help =
        helpShow(m_highlight->editingName(), m_highlight->editingParameter(), m_highlight->editingBounds(),
                 m_analyzer ? m_analyzer->variables().data() : nullptr);
    if (help.isEmpty() && isCorrect()) {
        m_showSimplified->start();
    } else {
        m_showSimplified->stop();
        helper(help);
    }
}

QString ExpressionEdit::helpShow(const QString& funcname, int param, bool inbounds,
                                 const Variables* vars) const
{
    if (const QModelIndex index = m_ops->indexForOperatorName(funcname); index.isValid())
        return m_ops->parameterHelp(index, param, inbounds);

    const Expression value = vars ? vars->valueExpression(funcname) : Expression();
    if (!value.isLambda())
        return {};
    return OperatorsModel::standardFunctionCallHelp(funcname, param, value.bvarList().size(), false, false);
}

void ExpressionEdit::showSimplified()
{
    const Expression typed = expression();
    const std::optional<Expression> result = simplifiesQuickly(typed) ? simplified(typed) : std::nullopt;
    // A string in the result may hold markup characters and runs of blanks, which the tip shows as they
    // stand.
    helper(result ? NorvaneUtils::richText(QCoreApplication::tr("Result: %1").arg(result->toString()))
                  : QString());
}

void ExpressionEdit::helper(const QString& msg)
{
    if (!msg.isEmpty()) {
        helper(msg, mapToGlobal({cursorRect().x(), height() - tipLift}));
        m_hideHelpTip->stop();
    } else if (!m_hideHelpTip->isActive()) {
        m_hideHelpTip->start();
    }
}

void ExpressionEdit::helper(const QString& msg, const QPoint& pos)
{
    if (!isVisible())
        return;
    m_helptip->present(msg, pos);
    setFocus(Qt::OtherFocusReason);
}

/// Also drops a preview that is still due, which would bring the tip and the focus back.
void ExpressionEdit::dismissTip()
{
    m_showSimplified->stop();
    m_helptip->hide();
}

void ExpressionEdit::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::OtherFocusReason)
        selectAll();
}

void ExpressionEdit::focusOutEvent(QFocusEvent* event)
{
    dismissTip();
    QPlainTextEdit::focusOutEvent(event);
}

void ExpressionEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu is the editor's child, and the editor may be deleted while the menu runs.
    const QPointer<QMenu> menu = createStandardContextMenu();
    menu->addSeparator();
    if (isMathML())
        menu->addAction(QCoreApplication::tr("To Expression"), this, &ExpressionEdit::toExpression);
    else
        menu->addAction(QCoreApplication::tr("To MathML"), this, &ExpressionEdit::toMathML);
    menu->addAction(QCoreApplication::tr("Simplify"), this, &ExpressionEdit::simplify);

    QMenu* examples = menu->addMenu(QCoreApplication::tr("Examples"));
    examples->setEnabled(!m_examples.isEmpty());
    for (const QString& example : std::as_const(m_examples))
        examples->addAction(example)->setData(example);
    connect(examples, &QMenu::triggered, this, &ExpressionEdit::setActionText);

    menu->exec(event->globalPos());
    delete menu;
}

} // namespace Norvane
