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

} // namespace NorvaneUtils
