#pragma once

#include <norvane/expression.h>

#include <memory>

namespace Norvane {

/// The lines of a statement that have come so far, and whether it is over. Lines are joined until the
/// statement holds more than comments and has closed its parentheses and braces. A statement that closes a
/// parenthesis or brace it never opened, or that holds a character which starts no token, is over as well:
/// no later line could mend it, so it ends at its line with its error and the next line starts afresh.
///
/// Scripts, dictionary files, the editor and the calculator all ask this, so that they agree where a
/// statement ends.
class NORVANE_CORE_EXPORT PendingStatement
{
public:
    enum State {
        /// Nothing but white space and comments.
        Blank,
        /// A parenthesis or a brace is still open.
        Open,
        /// More than comments, with every parenthesis and brace closed.
        Complete,
        /// Wrong whatever follows.
        Broken,
    };

    PendingStatement();
    ~PendingStatement();
    Q_DISABLE_COPY(PendingStatement)

    /// Adds @p line, and a line feed after it. Each line is lexed once, so a long statement costs what its
    /// lines hold.
    void addLine(const QString& line);
    State state() const;
    /// Whether the statement is complete or broken, so that the next line starts another.
    bool isOver() const;
    /// The lines so far, each ended by a line feed.
    const QString& text() const;

    /// The statement, read as content MathML if it starts with '<' and as infix text otherwise, with its
    /// comments and errors. The next line starts another statement.
    Expression take();

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace Norvane
