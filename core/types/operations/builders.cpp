/*
 * Counts the nodes of a composite apart from itself and its rows, and holds such counts against
 * the library's limit.
 */
#include "types/operations/builders.h"

#include "tree/treeutils.h"

#include <norvane/sizelimits.h>

#include <QCoreApplication>

namespace Norvane {

qint64 entryCount(const Composite& value)
{
    // A 2 by 3 matrix of plain numbers measures 9 nodes, and 6 without itself and its rows.
    const int rows = value.type() == Object::matrix ? value.size() : 0;
    return NorvaneUtils::measure(&value).nodes - 1 - rows;
}

bool withinEntryLimit(double entries)
{
    return entries <= Limits::entries;
}

QString entryLimitError()
{
    return QCoreApplication::tr("The result cannot have more than %1 entries").arg(Limits::entries);
}

} // namespace Norvane
