#pragma once

#include <QRandomGenerator>
#include <QStringList>

#include <functional>

/// One statement of a random script, with what reading and working it out must give.
struct ScriptStatement
{
    enum Outcome {
        /// Reads, and declares its name with its value.
        Declares,
        /// Reads, and fails when it is worked out.
        Fails,
        /// Does not read, and ends at its last line all the same, since no later line could mend it.
        Broken
    };

    /// Its lines, without line feeds.
    QStringList lines;
    Outcome outcome = Declares;
    /// The declared name and value, for a statement that declares one.
    QString name;
    qint64 value = 0;

    /// The lines as a script holds them, each ended by a line feed.
    QString text() const { return lines.join(u'\n') + u'\n'; }
};

/// Random scripts of statements, some of them broken. A statement goes on over several lines where its
/// brackets are open, holds comments and strings with brackets in them, and may be broken in any of its lines
/// by a surplus closing bracket or a character that starts no token; it then ends at that line.
///
/// No statement starts with white space, since a script skips it between statements.
class ScriptMaker
{
public:
    explicit ScriptMaker(quint32 seed)
        : m_random(seed)
    {
    }

    QList<ScriptStatement> script(int count)
    {
        QList<ScriptStatement> statements;
        for (int i = 0; i < count; ++i)
            statements.append(statement(i));
        return statements;
    }

    static QString text(const QList<ScriptStatement>& statements)
    {
        QString joined;
        for (const ScriptStatement& statement : statements)
            joined += statement.text();
        return joined;
    }

private:
    /// A piece of a statement, and how many parentheses and braces are open after it.
    struct Token
    {
        QString text;
        int open;
    };

    ScriptStatement statement(int index)
    {
        ScriptStatement made;
        made.name = QStringLiteral("n%1").arg(index);
        QList<Token> tokens;
        if (chance(4))
            tokens.append({QStringLiteral("// about %1\n").arg(made.name), 0});
        tokens.append({made.name + QStringLiteral(" :="), 0});
        made.value = expression(tokens, 0, 0);
        if (chance(8)) {
            tokens.append({QStringLiteral("+1/0"), 0});
            made.outcome = ScriptStatement::Fails;
        }

        const int breakAt = chance(3) ? int(m_random.bounded(quint32(tokens.size()))) : -1;
        if (breakAt >= 0) {
            made.outcome = ScriptStatement::Broken;
            tokens = tokens.mid(0, breakAt + 1);
            tokens.append({breaker(tokens.last().open), -1});
        }
        made.lines = lines(tokens);
        return made;
    }

    /// Appends the tokens of a whole number's formula, nested at most @p depth deep in @p open brackets, and
    /// gives its value.
    qint64 expression(QList<Token>& tokens, int depth, int open)
    {
        const int choice = depth >= 3 ? 0 : int(m_random.bounded(5));
        if (choice == 0) {
            const int number = int(m_random.bounded(10));
            tokens.append({QString::number(number), open});
            return number;
        }
        if (choice == 1) {
            // A string's brackets are no brackets, and a string may go on over lines.
            const QString contents = chance(2) ? QStringLiteral("a(}") : QStringLiteral("x\n)(");
            tokens.append({QStringLiteral("card(\"") + contents + u'"', open + 1});
            tokens.append({QStringLiteral(")"), open});
            return contents.size();
        }
        if (choice == 2) {
            tokens.append({QStringLiteral("card(vector{"), open + 2});
            const int count = 1 + int(m_random.bounded(3));
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    tokens.append({QStringLiteral(","), open + 2});
                expression(tokens, depth + 1, open + 2);
            }
            tokens.append({QStringLiteral("})"), open});
            return count;
        }

        tokens.append({QStringLiteral("("), open + 1});
        if (chance(4))
            tokens.append({QStringLiteral("//)}//"), open + 1});
        const qint64 left = expression(tokens, depth + 1, open + 1);
        const char op = "+-*"[m_random.bounded(3)];
        tokens.append({QString(QLatin1Char(op)), open + 1});
        const qint64 right = expression(tokens, depth + 1, open + 1);
        tokens.append({QStringLiteral(")"), open});
        return op == '+' ? left + right : op == '-' ? left - right : left * right;
    }

    /// Something that no later line can mend, after a token behind which @p open brackets are open.
    QString breaker(int open)
    {
        static const QStringList characters = {
            "$", "_x", "&", "#", "~", "`", ";", QString(QChar(0xFEFF)), QString(QChar(0x1)), "\"a\x1b\""};
        if (open == 0 || chance(2))
            return characters.at(int(m_random.bounded(characters.size())));
        return chance(2) ? QStringLiteral("))") + QString(u')').repeated(open)
                         : QString(u'}').repeated(open + 1);
    }

    /// The tokens cut into lines, only where the statement cannot end: inside brackets, or where a comment
    /// ends with its line. A line may also be blank or hold only a comment there.
    QStringList lines(const QList<Token>& tokens)
    {
        QStringList lines{QString()};
        for (const Token& token : tokens) {
            QString piece = token.text;
            if (!lines.last().isEmpty())
                piece.prepend(u' ');
            const QStringList parts = piece.split(u'\n');
            lines.last() += parts.first();
            for (int i = 1; i < parts.size(); ++i)
                lines.append(parts.at(i));

            if (token.open > 0 && chance(3)) {
                if (chance(4))
                    lines.append(chance(2) ? QString() : QStringLiteral("// ( still open"));
                lines.append(QString());
            }
        }
        // A comment at its end is no part of a broken statement's last line.
        if (lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }

    QRandomGenerator m_random;
};
