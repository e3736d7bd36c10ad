/*
 * Colours a block of text as it is edited and finds out which call the cursor stands in. A block
 * that starts with an angle bracket is walked tag by tag as MathML, and any other is split into
 * tokens by the lexer. On the token path, Nesting carries the open brackets and calls from one
 * token to the next, and reportCall() finally copies the innermost call at the cursor into
 * members. Each setFormat() replaces the format set before at the same place, so the order of the
 * colouring steps decides what is seen.
 */
#include <norvane/gui/algebrahighlighter.h>

#include <norvane/explexer.h>

#include <QGuiApplication>
#include <QPalette>
#include <QStack>

namespace {

constexpr QColor identifierColor(150, 0, 50);
constexpr QColor stringColor(187, 0, 0);
constexpr QColor openingTagColor(150, 0, 0);
constexpr QColor closingTagColor(100, 0, 0);
constexpr QColor attributeColor(150, 100, 0);
constexpr Qt::GlobalColor errorColor = Qt::red;
constexpr Qt::GlobalColor markColor = Qt::yellow;

constexpr QPalette::ColorRole numberRole = QPalette::Link;
constexpr QPalette::ColorRole mathMLIdentifierRole = QPalette::LinkVisited;
constexpr QPalette::ColorRole commentRole = QPalette::Window;

// The palette is asked at each use, so a changed theme shows at the next highlighting.
QColor themeColor(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(QPalette::Active, role);
}

/// Where the next @p character is, or else the end of @p text.
int nextOrEnd(const QString& text, QChar character, int from)
{
    const int found = text.indexOf(character, from);
    return found < 0 ? text.size() : found;
}

} // namespace

/// What is open at some point of the way through a block.
struct AlgebraHighlighter::Nesting
{
    struct Call
    {
        // The last identifier met before the bracket.
        QString name;
        // Counts from 0, one up for each comma directly inside this call.
        int parameter = 0;
        /// Where the last comma or colon is.
        int separator = -1;
        bool inBounds = false;
    };

    // Holds the open brackets on both sides of the cursor, since pairs are matched over the whole
    // block.
    QStack<AbstractLexer::TOKEN> brackets;
    /// Stands still once the cursor has been passed.
    QStack<Call> calls;
};

AlgebraHighlighter::AlgebraHighlighter(QTextDocument* doc, const Norvane::Analyzer* analyzer)
    : QSyntaxHighlighter(doc)
    , m_analyzer(analyzer)
{
    m_boldFormat.setFontWeight(QFont::Bold);
}

void AlgebraHighlighter::highlightBlock(const QString& text)
{
    m_correct = true;
    // A position past the end is pulled back to it; a negative one stays negative and keeps its
    // special meaning in isBeforeCursor().
    m_pos = std::min(m_pos, text.size());
    m_editingParameter = 0;
    // An empty name tells that the cursor is in no call, which is how it stays if reportCall()
    // finds none.
    m_editingName.clear();

    if (text.startsWith(u'<'))
        highlightMathML(text);
    else
        highlightTokens(text);
}

void AlgebraHighlighter::highlightMathML(const QString& text)
{
    int depth = 0;
    // In <cn>2</cn>, the first round has open 0, close 3 and nextOpen 5, adds one level and
    // colours the 2 at position 4. The second starts at 5, takes the level away and ends at 10,
    // the size of the text. A missing bracket counts as the end of the text, so each round moves
    // forward and the loop stops.
    for (int open = 0; open < text.size();) {
        const int close = nextOrEnd(text, u'>', open);
        const int nextOpen = nextOrEnd(text, u'<', close);
        depth += highlightTag(text, open, close);
        highlightContents(QStringView(text).mid(open + 1, close - open - 1), close + 1, nextOpen);
        open = nextOpen;
    }
    m_correct = depth == 0;
}

/// Colours the tag between the angle brackets at @p open and @p close, and gives the levels that it opens.
int AlgebraHighlighter::highlightTag(const QString& text, int open, int close)
{
    const int start = open + 1;
    const QStringView tag = QStringView(text).mid(start, close - start);
    // The name has at least one character and includes the slash of a closing tag.
    int nameLength = 1;
    while (nameLength < tag.size() && !tag.at(nameLength).isSpace())
        ++nameLength;
    const int afterName = start + nameLength;

    embolden(open);
    // This is the closing bracket, or the blank before the attributes if there are any.
    embolden(afterName);
    if (tag.startsWith(u'/')) {
        setFormat(start, nameLength, closingTagColor);
        // This has to follow the colouring of the name, which covers the slash too and would undo
        // the bold.
        embolden(start);
        return -1;
    }
    if (tag.endsWith(u'/')) {
        setFormat(start, nameLength, identifierColor);
        // In <pi />, the name ends before the blank, and the two characters after it are the slash
        // and the bracket.
        embolden(afterName + 1, 2);
        return 0;
    }
    setFormat(start, nameLength, openingTagColor);
    if (afterName < close)
        setFormat(afterName + 1, close - afterName - 1, attributeColor);
    return 1;
}

// A closing tag arrives here as /cn or /ci and matches neither name, so text after it is left
// alone.
void AlgebraHighlighter::highlightContents(QStringView tag, int start, int end)
{
    if (tag == u"cn")
        setFormat(start, end - start, themeColor(numberRole));
    else if (tag == u"ci")
        setFormat(start, end - start, themeColor(mathMLIdentifierRole));
}

void AlgebraHighlighter::highlightTokens(const QString& text)
{
    ExpLexer lexer(text);
    Nesting nesting;
    while (lexer.lex() != AbstractLexer::EndOfFile && lexer.error().isEmpty())
        highlightToken(lexer.current(), nesting);

    // The lexer stops at its first error, and everything from that token on turns red. Tokens
    // before it keep their colours, and the call found so far is still reported.
    if (!lexer.error().isEmpty())
        setFormat(lexer.current().pos, text.size() - lexer.current().pos, errorColor);
    reportCall(nesting);
}

void AlgebraHighlighter::highlightToken(const AbstractLexer::TOKEN& token, Nesting& nesting)
{
    switch (token.type) {
    case AbstractLexer::Identifier:
        m_lastIdentifier = token.val;
        setFormat(token.pos, token.len, identifierColor);
        break;
    case AbstractLexer::Value:
        setFormat(token.pos, token.len, themeColor(numberRole));
        break;
    case AbstractLexer::Comment:
        setFormat(token.pos, token.len, themeColor(commentRole));
        break;
    case AbstractLexer::String:
        setFormat(token.pos, token.len, stringColor);
        break;
    case AbstractLexer::LeftParen:
    case AbstractLexer::LeftBrace:
        openBracket(token, nesting);
        break;
    case AbstractLexer::RightParen:
    case AbstractLexer::RightBrace:
        closeBracket(token, nesting);
        break;
    default:
        followSeparator(token, nesting);
        embolden(token.pos, token.len);
    }
}

void AlgebraHighlighter::openBracket(const AbstractLexer::TOKEN& token, Nesting& nesting)
{
    nesting.brackets.push(token);
    // Up to the cursor, both stacks grow and shrink together. Later brackets go on the first stack
    // alone, which leaves the calls as they were at the cursor.
    if (isBeforeCursor(token))
        nesting.calls.push({m_lastIdentifier});
    embolden(token.pos);
}

void AlgebraHighlighter::closeBracket(const AbstractLexer::TOKEN& token, Nesting& nesting)
{
    if (nesting.brackets.isEmpty()) {
        setFormat(token.pos, token.len, errorColor);
        return;
    }

    const AbstractLexer::TOKEN opening = nesting.brackets.pop();
    // The pop cannot meet an empty stack: a closing bracket before the cursor has its opening one
    // before it too, and that pushed a call. With the cursor at 4 in f(a, b), the bracket at 6
    // lies beyond it, so f stays open and is reported.
    if (isBeforeCursor(token))
        nesting.calls.pop();

    embolden(token.pos);
    // The cursor has to stand directly before one of the two: in f(x), positions 1 and 3 mark the
    // pair.
    if (m_pos == opening.pos || m_pos == token.pos) {
        mark(opening.pos);
        mark(token.pos);
    }
    // This comes last so that the red of a mismatched bracket replaces the bold and the mark.
    if (token.type == AbstractLexer::RightParen && opening.type != AbstractLexer::LeftParen)
        setFormat(token.pos, token.len, errorColor);
}

void AlgebraHighlighter::followSeparator(const AbstractLexer::TOKEN& token, Nesting& nesting) const
{
    if (!isBeforeCursor(token) || nesting.calls.isEmpty())
        return;

    // Only the innermost call counts the separator. At the end of f(a, g(b, c), d the comma in g
    // went with g when its bracket closed, so f is left with parameter 2 and its separator at 12.
    Nesting::Call& call = nesting.calls.top();
    if (token.type == AbstractLexer::Comma) {
        ++call.parameter;
        call.separator = token.pos;
    } else if (token.type == AbstractLexer::Colon) {
        call.inBounds = true;
        call.separator = token.pos;
    }
}

void AlgebraHighlighter::reportCall(const Nesting& nesting)
{
    if (nesting.calls.isEmpty())
        return;

    const Nesting::Call& call = nesting.calls.top();
    m_editingName = call.name;
    m_editingParameter = call.parameter;
    m_editingBounds = call.inBounds;
    // Marking waits until all tokens are coloured, because the comma or colon was made bold on the
    // way and only the last one before the cursor should stand out.
    if (call.separator >= 0)
        mark(call.separator);
}

/// A negative position lies beyond every token.
bool AlgebraHighlighter::isBeforeCursor(const AbstractLexer::TOKEN& token) const
{
    return m_pos < 0 || token.pos < m_pos;
}

void AlgebraHighlighter::embolden(int start, int count)
{
    setFormat(start, count, m_boldFormat);
}

void AlgebraHighlighter::mark(int position)
{
    // It starts from a copy, so the background does not spread to everything else that is bold.
    QTextCharFormat marked = m_boldFormat;
    marked.setBackground(markColor);
    setFormat(position, 1, marked);
}
