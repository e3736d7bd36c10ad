#pragma once

#include <norvane/abstractlexer.h>

namespace Norvane {

/// Counts the tokens of a statement as they are read, to tell where the statement ends. Every reader of
/// statements asks it, so that they all agree.
class StatementTally
{
public:
    void count(int type)
    {
        m_hasCode = m_hasCode || (type != AbstractLexer::Comment && type != AbstractLexer::EndOfFile);
        m_parentheses += (type == AbstractLexer::LeftParen) - (type == AbstractLexer::RightParen);
        m_braces += (type == AbstractLexer::LeftBrace) - (type == AbstractLexer::RightBrace);
        // A bracket that closes what was never opened is an error wherever the statement goes on, and so is
        // a character that starts no token.
        m_isMendable = m_isMendable && type != AbstractLexer::Error && m_parentheses >= 0 && m_braces >= 0;
    }

    /// Whether a token other than a comment was counted.
    bool hasCode() const { return m_hasCode; }
    /// Whether as many parentheses and braces closed as opened.
    bool isBalanced() const { return m_parentheses == 0 && m_braces == 0; }
    /// Whether some line to come might still make the statement right.
    bool isMendable() const { return m_isMendable; }

private:
    bool m_hasCode = false;
    bool m_isMendable = true;
    int m_parentheses = 0;
    int m_braces = 0;
};

} // namespace Norvane
