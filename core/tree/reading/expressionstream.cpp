#include <norvane/expressionstream.h>

#include <norvane/explexer.h>

#include <QTextStream>

namespace Norvane {

namespace {

/// Follows a statement as its lines come in, so that no line is lexed twice.
class StatementEnd
{
public:
    void append(const QString& line)
    {
        m_lexer.appendLine(line);
        // An error token comes back at every call, so nothing after it counts.
        for (int type = m_lexer.lex(); type > AbstractLexer::EndOfFile; type = m_lexer.lex()) {
            m_sawCode = m_sawCode || type != AbstractLexer::Comment;
            m_parentheses += (type == AbstractLexer::LeftParen) - (type == AbstractLexer::RightParen);
            m_braces += (type == AbstractLexer::LeftBrace) - (type == AbstractLexer::RightBrace);
        }
    }

    /// Whether there is more than comments, and the parentheses and braces are closed.
    bool isReached() const { return m_sawCode && m_parentheses == 0 && m_braces == 0; }

private:
    ExpLexer m_lexer{QString()};
    bool m_sawCode = false;
    int m_parentheses = 0;
    int m_braces = 0;
};

} // namespace

ExpressionStream::ExpressionStream(QTextStream* stream)
    : m_stream(stream)
{
}

Expression ExpressionStream::next()
{
    m_last.clear();
    m_interrupted = true;

    StatementEnd end;
    while (m_interrupted && !atEnd()) {
        const QString line = m_stream->readLine() + u'\n';
        m_last += line;
        end.append(line);
        m_interrupted = !end.isReached();
    }
    m_stream->skipWhiteSpace();

    const QString text = m_last.trimmed();
    return Expression(text, text.startsWith(u'<'));
}

bool ExpressionStream::atEnd() const
{
    return m_stream->atEnd();
}

} // namespace Norvane
