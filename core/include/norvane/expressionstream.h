#pragma once

#include <norvane/expression.h>

class QTextStream;

namespace Norvane {

/// Cuts a script into statements. A statement ends with the first line at which it holds more than comments
/// and has closed its parentheses and braces, or at which no later line could mend it (see PendingStatement).
class NORVANE_CORE_EXPORT ExpressionStream
{
public:
    /// Borrows @p stream.
    explicit ExpressionStream(QTextStream* stream);

    /// The next statement with its comments and errors: content MathML if it starts with '<', else infix.
    Expression next();
    bool atEnd() const;

    /// The source of the statement that next() gave last, each line ended by a line feed.
    QString lastLine() const { return m_last; }
    /// Whether the stream ended before that statement was over.
    bool isInterrupted() const { return m_interrupted; }

private:
    QTextStream* m_stream;
    QString m_last;
    bool m_interrupted = false;
};

} // namespace Norvane
