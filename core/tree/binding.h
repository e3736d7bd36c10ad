#pragma once

#include "tree/nodes/nodes.h"

#include <norvane/norvaneutils.h>

#include <QSet>

// Which identifier belongs to which binder. Names decide that; depths only repeat it for speed.

namespace NorvaneUtils {

/// The identifiers, borrowed, by which @p node binds names for its children: the parameters of a lambda, the
/// variables of a bounded operation, the name of a declaration.
QVector<Norvane::Ci*> bindersOf(const Norvane::Object* node);
QStringList boundNames(const Norvane::Object* node);

/// Whether @p tree has a free identifier whose name is not among @p bound.
bool hasFreeVariables(const Norvane::Object* tree, const QStringList& bound = {});
/// The nodes from @p tree down to one of its free identifiers, @p tree first; empty if it has none. Each of
/// them has that free identifier.
QVector<const Norvane::Object*> pathToFreeIdentifier(const Norvane::Object* tree);

/// Whether @p tree has a free identifier whose name is among @p names.
bool mentionsAnyOf(const QSet<QString>& names, const Norvane::Object* tree);

/// How many identifiers of @p tree have the given depth.
int countDepth(int depth, const Norvane::Object* tree);

/// Puts a copy of @p value in place of each identifier of the given depth. A binder that would capture a free
/// name of the value is renamed. The copies have no depths, so a later replacement passes over them.
/// Takes @p tree over and gives the tree to use instead.
Norvane::Object* replaceDepth(int depth, Norvane::Object* tree, const Norvane::Object* value);

/// @p name, or failing that the first of name_1, name_2 and so on, that is not @p taken.
QString freshName(const QString& name, const QSet<QString>& taken);

} // namespace NorvaneUtils
