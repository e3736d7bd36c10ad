#pragma once

#include <norvane/export.h>

#include <QByteArray>
#include <QStringList>
#include <QVariant>

namespace Norvane {
class Expression;
class Object;
class Variables;
} // namespace Norvane

namespace NorvaneUtils {

/// The names of the free identifiers of @p tree that are not among @p bound, in order of first appearance.
NORVANE_CORE_EXPORT QStringList dependencies(const Norvane::Object* tree, const QStringList& bound = {});

/// A string as QString, a vector or list as QVariantList, a number as bool, int, double (the real part) or
/// QChar, and anything else as its infix text.
NORVANE_CORE_EXPORT QVariant expressionToVariant(const Norvane::Expression& expression);

/// Reads a QString as infix text, and converts numbers, lists and QObject pointers. Anything else gives an
/// empty expression.
NORVANE_CORE_EXPORT Norvane::Expression variantToExpression(const QVariant& value);

/// Writes the nodes of @p expression to the debug log, one to a line, each line starting with @p prefix.
NORVANE_CORE_EXPORT void objectWalker(const Norvane::Expression& expression, const QByteArray& prefix = {});

/// Which entries of the table use which of its functions, as a Graphviz graph.
NORVANE_CORE_EXPORT QString generateDependencyGraph(const Norvane::Variables* variables);

/// @p text made fit to stand in light HTML as it was written, with whatever markup would take for its own
/// escaped. Messages are light HTML whose only markup is their own emphasis, so whatever they quote, such as
/// a name, a token, a type or the text of a tree, is quoted.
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

/// Rich text that shows @p text as it stands: its runs of blanks and its line breaks are kept, and a line
/// that is too long still breaks between words.
NORVANE_CORE_EXPORT QString richText(const QString& text);

/// A tip, or What's This, that shows @p text as it stands. A view takes a tip that looks like markup for rich
/// text, as a formula such as x<b>1 may; such a text is given as richText(), anything else as it is.
NORVANE_CORE_EXPORT QString tipText(const QString& text);

} // namespace NorvaneUtils
