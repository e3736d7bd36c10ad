#pragma once

#include <QStringList>

namespace NorvaneUtils {

/// @p text made fit to stand in a message. Messages are light HTML whose only markup is their own emphasis,
/// so whatever they quote, such as a name, a token, a type or the text of a tree, is escaped.
inline QString quoted(const QString& text)
{
    return text.toHtmlEscaped();
}

inline QStringList quoted(QStringList texts)
{
    for (QString& text : texts)
        text = quoted(text);
    return texts;
}

} // namespace NorvaneUtils
