/*
 * Implements the container node, a composite marked with a kind, on top of one table of tag names
 * indexed by that kind. The table is read directly to turn a kind into its tag, and through a map
 * built from it to turn a tag into a kind. The queries about bound variables all go through
 * bvarCi().
 */
#include "tree/nodes/nodes.h"

#include <norvane/abstractexpressionvisitor.h>

namespace Norvane {

namespace {

/// By Container::ContainerType.
constexpr const char* tags[] = {"none",
                                "math",
                                "declare",
                                "lambda",
                                "bvar",
                                "uplimit",
                                "downlimit",
                                "piece",
                                "piecewise",
                                "otherwise",
                                "domainofapplication"};
// tagName() indexes the table by kind, so a new kind needs its tag at the same position. The
// length check notices a tag missing up to domainofapplication, but not two that are swapped.
static_assert(std::size(tags) == Container::domainofapplication + 1);

} // namespace

const QMap<QString, Container::ContainerType> Container::m_nameToType = [] {
    QMap<QString, ContainerType> types;
    // Starts after none, which toContainerType() returns for any tag that is not in the map.
    for (int type = math; type <= domainofapplication; ++type)
        types.insert(QLatin1String(tags[type]), static_cast<ContainerType>(type));
    return types;
}();

Container::Container(ContainerType type)
    : Composite(container)
    , m_containerType(type)
{
}

Container::Container(const Container& other)
    : Composite(container, other)
    , m_containerType(other.m_containerType)
{
}

Container::ContainerType Container::toContainerType(const QString& tag)
{
    return m_nameToType.value(tag, none);
}

QString Container::tagName() const
{
    return QLatin1String(tags[m_containerType]);
}

bool Container::isNumber() const
{
    switch (m_containerType) {
    case math:
    case declare:
    case lambda:
    case piece:
    case piecewise:
    case otherwise:
        return true;
    default:
        return false;
    }
}

QList<Ci*> Container::bvarCi() const
{
    QList<Ci*> variables;
    for (Object* child : *this) {
        Container* wrapper = asContainer(child, bvar);
        // A bvar that is empty, or whose first child is not a Ci, is skipped, so bvarCount() can
        // be lower than the number of bvar children.
        if (!wrapper || wrapper->isEmpty())
            continue;
        if (Ci* identifier = objectCast<Ci>(wrapper->at(0)))
            variables.append(identifier);
    }
    return variables;
}

int Container::bvarCount() const
{
    return bvarCi().size();
}

QStringList Container::bvarStrings() const
{
    QStringList names;
    for (const Ci* identifier : bvarCi())
        names.append(identifier->name());
    return names;
}

Container* Container::extractType(ContainerType type) const
{
    for (Object* child : *this) {
        // Only direct children are searched, and the first of several wins.
        if (Container* found = asContainer(child, type))
            return found;
    }
    return nullptr;
}

QVariant Container::accept(AbstractExpressionVisitor* visitor) const
{
    return visitor->visit(this);
}

bool Container::isZero() const
{
    return isEmpty() || Composite::isZero();
}

Container* Container::copy() const
{
    return new Container(*this);
}

} // namespace Norvane
