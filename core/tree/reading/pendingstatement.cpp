#include <norvane/pendingstatement.h>

#include "tree/reading/statementtally.h"

#include <norvane/explexer.h>

namespace Norvane {

class PendingStatement::Private
{
public:
    QString text;
    // It follows the statement as it grows, so that no line is lexed twice.
    ExpLexer lexer{QString()};
    StatementTally tally;
};

PendingStatement::PendingStatement()
    : d(std::make_unique<Private>())
{
}

PendingStatement::~PendingStatement() = default;

void PendingStatement::addLine(const QString& line)
{
    const QString ended = line + u'\n';
    d->text += ended;
    if (!d->tally.isMendable())
        return;

    d->lexer.appendLine(ended);
    // After an error token the lexer gives the same token again, so nothing after it counts.
    for (int type = d->lexer.lex(); type != AbstractLexer::EndOfFile; type = d->lexer.lex()) {
        d->tally.count(type);
        if (type == AbstractLexer::Error)
            break;
    }
}

PendingStatement::State PendingStatement::state() const
{
    if (!d->tally.isMendable())
        return Broken;
    if (!d->tally.hasCode())
        return Blank;
    return d->tally.isBalanced() ? Complete : Open;
}

bool PendingStatement::isOver() const
{
    const State now = state();
    return now == Complete || now == Broken;
}

const QString& PendingStatement::text() const
{
    return d->text;
}

Expression PendingStatement::take()
{
    const QString source = d->text.trimmed();
    d = std::make_unique<Private>();
    return Expression(source, source.startsWith(u'<'));
}

} // namespace Norvane
