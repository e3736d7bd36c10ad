/*
 * Holds what lexers share: the queue of tokens, the spellings of the operators and the test for a
 * complete expression. lex() serves tokens from the queue and asks getToken() for more when it is
 * empty. One table of spellings fills both lookup hashes and, searched by type, gives the text
 * that printQueue() shows.
 */
#include <norvane/abstractlexer.h>

#include "tree/reading/statementtally.h"

#include <QDebug>
#include <QStringList>

namespace {

struct Spelling
{
    QStringView text;
    AbstractLexer::ExpressionToken type;
};

// A type may have several spellings. describe() takes the first, so a Power written as ^ is
// printed as **.
constexpr Spelling spellings[] = {
    {u"->", AbstractLexer::Arrow},      {u":=", AbstractLexer::Assign},
    {u"..", AbstractLexer::Range},      {u"**", AbstractLexer::Power},
    {u"<=", AbstractLexer::LessEqual},  {u">=", AbstractLexer::GreaterEqual},
    {u"!=", AbstractLexer::NotEqual},   {u"+", AbstractLexer::Plus},
    {u"-", AbstractLexer::Minus},       {u"*", AbstractLexer::Times},
    {u"/", AbstractLexer::Divide},      {u"^", AbstractLexer::Power},
    {u"(", AbstractLexer::LeftParen},   {u")", AbstractLexer::RightParen},
    {u"{", AbstractLexer::LeftBrace},   {u"}", AbstractLexer::RightBrace},
    {u"[", AbstractLexer::LeftBracket}, {u"]", AbstractLexer::RightBracket},
    {u",", AbstractLexer::Comma},       {u"?", AbstractLexer::Question},
    {u":", AbstractLexer::Colon},       {u"=", AbstractLexer::Equal},
    {u"<", AbstractLexer::Less},        {u">", AbstractLexer::Greater},
    {u"@", AbstractLexer::At},          {u"|", AbstractLexer::Pipe},
};

/// The token types of the spellings of @p length characters, under the keys that @p key makes of them.
template <typename Key, typename MakeKey>
QHash<Key, int> spellingsOfLength(int length, MakeKey key)
{
    QHash<Key, int> types;
    for (const Spelling& spelling : spellings) {
        // Hashes exist only for lengths 1 and 2, so a longer spelling added to the table would not
        // be found by operatorToken().
        if (spelling.text.size() == length)
            types.insert(key(spelling.text), spelling.type);
    }
    return types;
}

QString describe(const AbstractLexer::TOKEN& token, const QString& error)
{
    for (const Spelling& spelling : spellings) {
        if (spelling.type == token.type)
            return spelling.text.toString();
    }
    return token.val + u';' + QString::number(token.type) + error;
}

} // namespace

const QHash<QChar, int> AbstractLexer::m_operators =
    spellingsOfLength<QChar>(1, [](QStringView text) { return text.front(); });
const QHash<QString, int> AbstractLexer::m_longOperators =
    spellingsOfLength<QString>(2, [](QStringView text) { return text.toString(); });

AbstractLexer::AbstractLexer(const QString& source)
    : m_source(source)
{
}

AbstractLexer::~AbstractLexer() = default;

int AbstractLexer::lex()
{
    // getToken() has to queue at least one token, even at the end of the source, because dequeue()
    // needs a queue that is not empty.
    if (m_tokens.isEmpty())
        getToken();
    m_current = m_tokens.dequeue();
    return m_current.type;
}

bool AbstractLexer::isCompleteExpression(bool stopAtFirstCode)
{
    Norvane::StatementTally tally;
    // This uses up the tokens, so the lexer cannot be parsed from the same start afterwards.
    for (int type = lex(); type > EndOfFile; type = lex()) {
        // Noted before counting, so the loop stops one token after the one that brought the first
        // code, and that extra token is counted too.
        const bool sawCode = tally.hasCode();
        tally.count(type);
        if (stopAtFirstCode && sawCode)
            break;
    }
    return tally.hasCode() && tally.isBalanced();
}

void AbstractLexer::printQueue(const QQueue<TOKEN>& tokens) const
{
    QStringList descriptions;
    for (const TOKEN& token : tokens)
        descriptions.append(describe(token, m_error));
    qDebug() << tokens.size() << ":::"
             << "(" << descriptions.join(u'|') << ")";
}

int AbstractLexer::operatorToken(QStringView text)
{
    if (text.size() == 1)
        return m_operators.value(text.front(), Error);
    // Error also tells a caller to try a shorter piece: for "<x" the pair is unknown, but "<"
    // alone is Less.
    return m_longOperators.value(text.toString(), Error);
}
