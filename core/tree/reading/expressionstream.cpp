#include <norvane/expressionstream.h>

#include <norvane/explexer.h>

#include <QTextStream>

namespace Norvane {

ExpressionStream::ExpressionStream(QTextStream* stream)
    : m_stream(stream)
{
}

Expression ExpressionStream::next()
{
    m_last.clear();
    m_interrupted = true;

    // One lexer follows the statement as it grows, so that no line is read over and over.
    ExpLexer lexer(m_last);
    while (m_interrupted && !atEnd()) {
        const QString line = m_stream->readLine() + u'\n';
        m_last += line;
        lexer.appendLine(line);
        m_interrupted = !lexer.isCompleteExpression();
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
