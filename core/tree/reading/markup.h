#pragma once

#include <QString>

#include <algorithm>
#include <list>

namespace Norvane {

/// A run of MathML elements that the parser is putting together. Joining and wrapping copy no text, so
/// parsing takes linear time whatever the shape of the expression.
class Markup
{
public:
    Markup() = default;
    /// One element without child elements.
    explicit Markup(QString element)
        : m_depth(1)
    {
        m_pieces.push_back(std::move(element));
    }

    /// The levels of nested elements.
    int depth() const { return m_depth; }

    /// Whether this is one element called @p tag.
    bool isElement(const QString& tag) const
    {
        return !m_pieces.empty() && m_pieces.front() == u'<' + tag + u'>'
               && m_pieces.back() == QLatin1String("</") + tag + u'>';
    }

    /// The operator whose chain of operands this application holds, as in a+b+c; null for anything else.
    const char* chainOperator() const { return m_chainOperator; }
    void setChainOperator(const char* name) { m_chainOperator = name; }

    /// Appends @p operand to the operands of this application, which ends in its closing tag.
    void appendOperand(Markup operand)
    {
        QString closing = std::move(m_pieces.back());
        m_pieces.pop_back();
        m_pieces.splice(m_pieces.end(), operand.m_pieces);
        m_pieces.push_back(std::move(closing));
        m_depth = std::max(m_depth, operand.m_depth + 1);
    }

    friend Markup operator+(Markup left, Markup right)
    {
        left.m_pieces.splice(left.m_pieces.end(), right.m_pieces);
        left.m_depth = std::max(left.m_depth, right.m_depth);
        left.m_chainOperator = nullptr;
        return left;
    }

    /// Makes these elements the children of a new one.
    void wrap(const QString& tag)
    {
        m_pieces.push_front(u'<' + tag + u'>');
        m_pieces.push_back(QLatin1String("</") + tag + u'>');
        ++m_depth;
        m_chainOperator = nullptr;
    }

    QString toString() const
    {
        int size = 0;
        for (const QString& piece : m_pieces)
            size += piece.size();
        QString text;
        text.reserve(size);
        for (const QString& piece : m_pieces)
            text += piece;
        return text;
    }

private:
    std::list<QString> m_pieces;
    int m_depth = 0;
    const char* m_chainOperator = nullptr;
};

} // namespace Norvane
