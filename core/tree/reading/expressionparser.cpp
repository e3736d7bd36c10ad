/*
 * Connects a lexer to the Bison grammar and collects the outcome. The grammar pulls its tokens
 * through yylex() from a ParseContext, which also receives the errors, and parse() then copies the
 * results out of it.
 */
#include <norvane/expressionparser.h>

#include "grammar.h"

#include <array>

namespace Norvane {

// yylex() passes most token types on unchanged, so the numbers must agree. Only STRING is compared
// here.
static_assert(int(Grammar::token::STRING) == int(AbstractLexer::String),
              "The grammar and the lexers must number their tokens alike");

int yylex(Grammar::value_type* value, ParseContext& out)
{
    const AbstractLexer::TOKEN* token = out.nextToken();
    // YYerror starts error recovery without a report, whereas YYUNDEF leads to
    // report_syntax_error().
    if (!token)
        return Grammar::token::YYerror;

    switch (token->type) {
    case AbstractLexer::Error:
        return Grammar::token::YYUNDEF;
    case AbstractLexer::SuperscriptPower:
    case AbstractLexer::Identifier:
    case AbstractLexer::Value:
    case AbstractLexer::String:
        value->emplace<QString>(token->val);
        break;
    }
    return token->type;
}

void Grammar::report_syntax_error(const context& place) const
{
    std::array<symbol_kind_type, YYNTOKENS> kinds;
    const int count = place.expected_tokens(kinds.data(), kinds.size());

    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected.append(QString::fromUtf8(symbol_name(kinds[i])));
    out.failAtToken(QString::fromUtf8(symbol_name(place.token())), expected);
}

void Grammar::error(const std::string& message)
{
    out.fail(QString::fromStdString(message));
}

} // namespace Norvane

bool ExpressionParser::parse(AbstractLexer* lexer)
{
    Norvane::ParseContext context(lexer);
    Norvane::Grammar(context).parse();

    m_mathML = context.mathML();
    // Comments and errors add up over several calls, while the MathML is replaced each time, even
    // after a failure.
    m_comments += context.comments();
    if (context.hasFailed())
        m_errors.append(context.error());
    return !context.hasFailed();
}
