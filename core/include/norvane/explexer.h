#pragma once

#include <norvane/abstractlexer.h>

/// The lexer of the infix language.
class NORVANE_CORE_EXPORT ExpLexer : public AbstractLexer
{
public:
    explicit ExpLexer(const QString& source);

    /// Adds a line to a source that is empty or ends with a line feed, so that lex() goes on from where the
    /// source ended.
    void appendLine(const QString& line);

    /// @p text as XML character data: the five markup characters become entities, and a carriage return,
    /// which an XML reader would turn into a line feed, becomes a character reference.
    static QString escape(const QString& text);

protected:
    void getToken() override;

private:
    /// These move m_pos past what they read.
    TOKEN readToken();
    TOKEN readComment();
    TOKEN readString();
    TOKEN readSuperscript();
    TOKEN readIdentifier();
    TOKEN readNumber();
    void skipWhile(bool (*belongs)(QChar));

    /// The character so far after m_pos; the null character beyond the end.
    QChar peek(int offset = 0) const;

    int m_pos = 0;
    /// Where the string starts in which the source ended; -1 if it ended in none.
    int m_openQuote = -1;
};
