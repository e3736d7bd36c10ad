#pragma once

#include <QRegularExpression>
#include <QString>

/// The text of @p message, which is light HTML: a word stressed with <em>, and what it quotes escaped. Its
/// blanks stay as they were typed. The ampersand comes last, so that an escaped entity that was typed is
/// shown as typed.
inline QString plainText(QString message)
{
    message.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    return message.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}
