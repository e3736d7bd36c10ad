/*
 * Reads a text stream one statement at a time, adding lines until the statement is complete or
 * broken, or the stream ends.
 */
#include <norvane/expressionstream.h>

#include <norvane/pendingstatement.h>

#include <QTextStream>

namespace Norvane {

ExpressionStream::ExpressionStream(QTextStream* stream)
    : m_stream(stream)
{
}

Expression ExpressionStream::next()
{
    PendingStatement statement;
    while (!statement.isOver() && !atEnd())
        statement.addLine(m_stream->readLine());
    m_stream->skipWhiteSpace();

    // take() empties the statement, so its text and state are saved first.
    m_last = statement.text();
    m_interrupted = !statement.isOver();
    return statement.take();
}

bool ExpressionStream::atEnd() const
{
    return m_stream->atEnd();
}

} // namespace Norvane
