#include <norvane/norvaneutils.h>

namespace NorvaneUtils {

QString richText(const QString& text)
{
    // Blanks that do not break would keep a long text on one line, or break it inside a word.
    return QStringLiteral("<p style='white-space:pre-wrap'>%1</p>").arg(quoted(text));
}

QString tipText(const QString& text)
{
    // A view reads a tip as rich text only if it has a tag, which starts with this.
    return text.contains(QLatin1Char('<')) ? richText(text) : text;
}

} // namespace NorvaneUtils
