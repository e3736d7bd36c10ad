#pragma once

#include "tree/reading/markup.h"

#include <norvane/abstractlexer.h>

#include <QStringList>

namespace Norvane {

/// The state of one run of the grammar, and the markup that its rules build. After the first failure the
/// tokens run dry, which ends the run.
class ParseContext
{
public:
    explicit ParseContext(AbstractLexer* lexer)
        : m_lexer(lexer)
    {
    }

    /// The next token that is no comment; null after a failure.
    const AbstractLexer::TOKEN* nextToken();

    Markup element(const QString& tag, Markup children);
    Markup element(const char* tag, Markup children)
    {
        return element(QLatin1String(tag), std::move(children));
    }
    /// The application of @p function, an operator element or an expression, to @p arguments.
    Markup call(Markup function, Markup arguments);
    /// The application of the operator called @p name.
    Markup apply(const char* name, Markup operands);
    /// @p left op @p right, for an operator that groups from the left. A chain of one operator, such as
    /// a-b-c, is one application of it to all the operands, which calculates from the left as the
    /// grouping does. So a long chain is no deep nesting, for the reader or for any walk over the tree.
    Markup chain(const char* name, Markup left, Markup right);
    /// The piece that gives @p value where @p condition holds.
    Markup piece(Markup condition, Markup value);
    /// The element called @p name, as in vector { 1, 2 }.
    Markup block(const QString& name, Markup members);

    static Markup identifier(const QString& name);
    /// The operator called @p name, or failing that the function.
    static Markup callee(const QString& name);

    void finish(Markup statement);
    /// Keeps the first message only.
    void fail(const QString& message);
    /// Fails at the current token, which is shown as @p found, in a place where @p expected would do.
    void failAtToken(const QString& found, const QStringList& expected);

    bool hasFailed() const { return !m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    const QString& mathML() const { return m_mathML; }
    const QStringList& comments() const { return m_comments; }

private:
    void countBrackets(int tokenType);

    AbstractLexer* m_lexer;
    int m_openBrackets = 0;
    QString m_error;
    QString m_mathML;
    QStringList m_comments;
};

} // namespace Norvane
