#pragma once

#include <norvane/export.h>

#include <QStringList>

class AbstractLexer;

/// Turns the tokens of one statement into content MathML.
class NORVANE_CORE_EXPORT ExpressionParser
{
public:
    /// Consumes @p lexer. On failure it adds exactly one translated message to error(). Input that is
    /// nested more deeply than Norvane::Limits::nesting fails.
    bool parse(AbstractLexer* lexer);

    /// One math element; meaningful only after a successful parse().
    QString mathML() const { return m_mathML; }
    QStringList error() const { return m_errors; }
    /// The comments met so far, in order and with their delimiters.
    QStringList comments() const { return m_comments; }

private:
    QStringList m_errors;
    QString m_mathML;
    QStringList m_comments;
};
