#pragma once

#include <norvane/export.h>

#include <QHash>
#include <QQueue>
#include <QString>

/// Cuts a text into the tokens that ExpressionParser reads. A lexer never stops by itself: it repeats the
/// end token or the error token, so its user checks error() after each lex().
class NORVANE_CORE_EXPORT AbstractLexer
{
public:
    /// The numbers are fixed: the grammar repeats them.
    enum ExpressionToken {
        Error = -1,
        EndOfFile,
        Plus,
        Minus,
        Times,
        Assign,
        Range,
        Divide,
        Power,
        SuperscriptPower,
        Identifier,
        Arrow,
        Question,
        Comma,
        LeftParen,
        RightParen,
        LeftBrace,
        RightBrace,
        LeftBracket,
        RightBracket,
        Pipe,
        Value,
        Equal,
        Less,
        Greater,
        LessEqual,
        GreaterEqual,
        NotEqual,
        Colon,
        At,
        Comment,
        String
    };

    /// One token, with the place in the source that it covers.
    struct TOKEN
    {
        /// An ExpressionToken.
        int type = Error;
        /// Content MathML for a number, a superscript or a string; the source text for an identifier or a
        /// comment; empty for an operator or a bracket.
        QString val;
        /// How many characters of the source the token covers, and where it starts.
        int len = 0;
        int pos = 0;
    };

    explicit AbstractLexer(const QString& source);
    virtual ~AbstractLexer();
    Q_DISABLE_COPY(AbstractLexer)

    /// Makes the next token current and gives its type.
    int lex();
    const TOKEN& current() const { return m_current; }
    /// A translated message; empty until something goes wrong.
    QString error() const { return m_error; }

    /// Reads on to the end or to an error token, and tells whether there was more than comments and whether
    /// the parentheses and braces balance. With @p stopAtFirstCode it reads only one token past the first
    /// that is no comment. What it has read is gone, so a second call on the same lexer answers false.
    bool isCompleteExpression(bool stopAtFirstCode = false);

    /// Writes @p tokens to the debug log.
    void printQueue(const QQueue<TOKEN>& tokens) const;

    /// The operators and brackets of one character, and of two, with their token types. Both lexers read
    /// operators through these.
    static const QHash<QChar, int> m_operators;
    static const QHash<QString, int> m_longOperators;

protected:
    /// Appends at least one token to m_tokens, which is empty.
    virtual void getToken() = 0;

    /// The type of the operator or bracket that is spelled @p text; Error if there is none.
    static int operatorToken(QStringView text);

    QString m_error;
    QString m_source;
    QQueue<TOKEN> m_tokens;

private:
    TOKEN m_current;
};
