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

    friend Markup operator+(Markup left, Markup right)
    {
        left.m_pieces.splice(left.m_pieces.end(), right.m_pieces);
        left.m_depth = std::max(left.m_depth, right.m_depth);
        return left;
    }

    /// Makes these elements the children of a new one.
    void wrap(const QString& tag)
    {
        m_pieces.push_front(u'<' + tag + u'>');
        m_pieces.push_back(QLatin1String("</") + tag + u'>');
        ++m_depth;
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
};

} // namespace Norvane
