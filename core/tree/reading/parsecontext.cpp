#include "tree/reading/parsecontext.h"

#include "tree/treeutils.h"
#include <norvane/norvaneutils.h>

#include <norvane/sizelimits.h>

#include <QCoreApplication>

namespace Norvane {
namespace {

/// More alternatives than this would not help the reader of a message.
constexpr int mostExpectedTokens = 2;

Markup emptyElement(const QString& tag)
{
    return Markup(u'<' + tag + QLatin1String(" />"));
}

// The lexers give an identifier escaped already, as it is to stand in MathML.
QString unexpectedIdentifier(const QString& name)
{
    return QCoreApplication::tr("Unexpected token identifier: %1").arg(name);
}

QString expectedInstead(const QString& found, QStringList expected)
{
    for (QString& name : expected)
        name = u'\'' + NorvaneUtils::quoted(name) + u'\'';
    return QCoreApplication::translate("error message", "Expected %1 instead of '%2'")
        .arg(expected.join(QCoreApplication::tr(", ")), NorvaneUtils::quoted(found));
}

} // namespace

const AbstractLexer::TOKEN* ParseContext::nextToken()
{
    if (hasFailed())
        return nullptr;

    const AbstractLexer::TOKEN& token = m_lexer->current();
    while (m_lexer->lex() == AbstractLexer::Comment)
        m_comments.append(token.val);
    m_error = m_lexer->error();
    countBrackets(token.type);
    return hasFailed() ? nullptr : &token;
}

void ParseContext::countBrackets(int tokenType)
{
    switch (tokenType) {
    case AbstractLexer::LeftParen:
    case AbstractLexer::LeftBrace:
    case AbstractLexer::LeftBracket:
        if (++m_openBrackets > Limits::nesting)
            fail(NorvaneUtils::nestingError());
        break;
    case AbstractLexer::RightParen:
    case AbstractLexer::RightBrace:
    case AbstractLexer::RightBracket:
        --m_openBrackets;
        break;
    }
}

Markup ParseContext::element(const QString& tag, Markup children)
{
    children.wrap(tag);
    if (children.depth() > Limits::nesting)
        fail(NorvaneUtils::nestingError());
    return children;
}

Markup ParseContext::call(Markup function, Markup arguments)
{
    return element("apply", std::move(function) + std::move(arguments));
}

Markup ParseContext::apply(const char* name, Markup operands)
{
    return call(emptyElement(QLatin1String(name)), std::move(operands));
}

Markup ParseContext::chain(const char* name, Markup left, Markup right)
{
    if (left.chainOperator() && qstrcmp(left.chainOperator(), name) == 0) {
        left.appendOperand(std::move(right));
        if (left.depth() > Limits::nesting)
            fail(NorvaneUtils::nestingError());
        return left;
    }
    Markup application = apply(name, std::move(left) + std::move(right));
    application.setChainOperator(name);
    return application;
}

Markup ParseContext::piece(Markup condition, Markup value)
{
    // In a?b?c the condition of the second piece is the first, which the reader would refuse. Refused now, a
    // long chain of them is not taken for deep nesting.
    if (condition.isElement(QStringLiteral("piece")))
        fail(NorvaneUtils::misplacedConditionalError());
    return element("piece", std::move(value) + std::move(condition));
}

Markup ParseContext::block(const QString& name, Markup members)
{
    // The identifiers of presentation MathML may hold any text, and "!--" must not open an XML comment.
    const auto isNamePart = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    if (!std::all_of(name.begin(), name.end(), isNamePart))
        fail(unexpectedIdentifier(name));
    // The name becomes a tag, and XML refuses many letters in one, such as µ. Every block that the language
    // knows is spelled in ASCII, so the reader would refuse any other name as it refuses an unknown tag.
    const auto isAscii = [](QChar c) { return c < u'\x80'; };
    if (name.isEmpty() || name.front().isDigit() || !std::all_of(name.begin(), name.end(), isAscii))
        fail(QCoreApplication::translate("Error message due to an unrecognized input",
                                         "Not supported/unknown: %1")
                 .arg(name));
    return members.depth() == 0 ? emptyElement(name) : element(name, std::move(members));
}

Markup ParseContext::identifier(const QString& name)
{
    return Markup(QLatin1String("<ci>") + name + QLatin1String("</ci>"));
}

Markup ParseContext::callee(const QString& name)
{
    if (Operator::toOperatorType(name) != Operator::onone)
        return emptyElement(name);
    return Markup(QLatin1String("<ci type='function'>") + name + QLatin1String("</ci>"));
}

void ParseContext::finish(Markup statement)
{
    statement.wrap(QStringLiteral("math"));
    m_mathML = statement.toString();
}

void ParseContext::fail(const QString& message)
{
    if (!hasFailed())
        m_error = message;
}

void ParseContext::failAtToken(const QString& found, const QStringList& expected)
{
    const AbstractLexer::TOKEN& token = m_lexer->current();
    if (!expected.isEmpty() && expected.size() <= mostExpectedTokens)
        fail(expectedInstead(found, expected));
    else if (token.type == AbstractLexer::Identifier)
        fail(unexpectedIdentifier(token.val));
    else if (token.type == AbstractLexer::LeftParen)
        fail(QCoreApplication::tr("Missing right parenthesis"));
    else if (token.type == AbstractLexer::RightParen || token.type == AbstractLexer::RightBrace)
        fail(QCoreApplication::tr("Unbalanced right parenthesis"));
    else
        fail(QCoreApplication::tr("Unexpected token %1").arg(NorvaneUtils::quoted(found)));
}

} // namespace Norvane
