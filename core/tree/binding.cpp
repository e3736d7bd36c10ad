/*
 * Finds out which identifiers belong to which binder, and renames, replaces and numbers them
 * accordingly. The searches by name all run through anyFreeIdentifier(), which carries the list of
 * bound names down the tree and extends it for the children inside a binder's scope; a test that
 * returns false makes it visit every free identifier. Depths are written by DepthNumbering and
 * read by countDepth(), replaceDepth() and renameArgument(), so computeDepth() has to run before
 * those.
 */
#include "tree/binding.h"

#include "tree/treeutils.h"
#include "tree/walk.h"

#include <norvane/expression.h>

#include <QVarLengthArray>

#include <algorithm>
#include <optional>

using namespace Norvane;

namespace NorvaneUtils {

namespace {

QSet<QString> toSet(const QStringList& names)
{
    return {names.begin(), names.end()};
}

/// Whether infix text shows the children of @p node from last to first, as in `sum(body : x=lower..upper)`,
/// `condition ? value` and `vector[index]`.
bool isWrittenBackwards(const Object* node)
{
    const Apply* apply = objectCast<Apply>(node);
    return apply ? apply->hasBoundings() || apply->operatorType() == Operator::selector
                 : asContainer(node, Container::piece) != nullptr;
}

// Declared ahead because the two templates call each other: anyFreeIdentifier() keeps the path,
// and this one looks at the node and its children.
template <class Node, class Test>
bool anyFreeIdentifierBelow(Node* node, const QStringList& bound, const Test& test,
                            QVector<const Object*>* path);

/// Whether test(identifier) holds for a free identifier of @p node, trying them in reading order. If it
/// does, @p path, unless null, ends with the nodes from @p node down to that identifier.
template <class Node, class Test>
bool anyFreeIdentifier(Node* node, const QStringList& bound, const Test& test,
                       QVector<const Object*>* path = nullptr)
{
    // The node goes on the path before its children are searched and comes off only if they fail.
    // After a success nothing is removed, which leaves exactly the nodes down to the identifier.
    if (path)
        path->append(node);
    if (anyFreeIdentifierBelow(node, bound, test, path))
        return true;
    if (path)
        path->removeLast();
    return false;
}

template <class Node, class Test>
bool anyFreeIdentifierBelow(Node* node, const QStringList& bound, const Test& test,
                            QVector<const Object*>* path)
{
    // Bound names are ruled out before the test is called, so a test with side effects, such as
    // the one in renameBinder(), touches free identifiers only.
    if (const auto identifier = objectCast<Ci>(node))
        return !bound.contains(identifier->name()) && test(identifier);
    if (!objectCast<Composite>(node))
        return false;

    // Most nodes bind nothing, and copy no list.
    const QStringList names = boundNames(node);
    // A new list is made instead of extending the old one, because children outside the scope,
    // such as limits, must still be searched with the outer names.
    const QStringList boundInside = names.isEmpty() ? bound : bound + names;
    const auto search = [&](Node* child, Scope scope) {
        return anyFreeIdentifier(child, scope == Scope::Inside ? boundInside : bound, test, path);
    };
    if (!isWrittenBackwards(node))
        return anyChild(node, search);

    // forEachChild() goes in one direction only, so the children are collected first and then
    // searched from the last. The order shows in the result of dependencies().
    QVarLengthArray<std::pair<Node*, Scope>, 4> children;
    forEachChild(node, [&children](Node* child, Scope scope) { children.append({child, scope}); });
    return std::any_of(children.rbegin(), children.rend(),
                       [&search](const auto& child) { return search(child.first, child.second); });
}

/// Every name in @p tree, free or bound.
QSet<QString> namesIn(const Object* tree)
{
    QSet<QString> names;
    forEachNode(tree, [&names](const Object* node) {
        if (const Ci* identifier = objectCast<Ci>(node))
            names.insert(identifier->name());
        // A name that is bound but not used is taken as well, so freshName() must not hand it out.
        for (const Ci* binder : bindersOf(node))
            names.insert(binder->name());
    });
    return names;
}

/// Renames one of the binders of @p node together with the identifiers that belong to it.
void renameBinder(Object* node, Ci* binder, const QString& newName)
{
    // A copy is needed: the name of a declaration is itself one of the children and may be renamed
    // during the search.
    const QString oldName = binder->name();
    const auto rename = [&](Ci* identifier) {
        if (identifier->name() == oldName)
            identifier->setName(newName);
        return false;
    };
    // The search starts below the node with nothing bound, since otherwise the node's own binder
    // would hide its identifiers. An inner binder of the same name still hides those that belong
    // to it. The limits of an apply are not among these children and keep their names.
    for (Object* child : *static_cast<Composite*>(node))
        anyFreeIdentifier(child, {}, rename);
    binder->setName(newName);
}

// Carries out replaceDepth(). The value is copied and its free names are collected up front, so
// the caller's value is not read again once the tree starts to change.
class DepthReplacement
{
public:
    DepthReplacement(int depth, const Object* value)
        : m_depth(depth)
        , m_value(value->copy())
        , m_freeNames(toSet(dependencies(value)))
    {
        // The depths in the value count the slots of another frame. If one of them were kept as 1,
        // a later replacement of depth 1 would take it for an identifier of the tree.
        forEachNode(m_value.get(), [](Object* node) {
            if (Ci* identifier = objectCast<Ci>(node))
                identifier->setDepth(Ci::freeDepth);
        });
    }

    // Takes the pointer by reference, so that the slot in the parent, or the root itself, can be
    // made to point to the copy.
    void applyTo(Object*& node) const
    {
        const Ci* identifier = objectCast<Ci>(node);
        if (identifier && identifier->depth() == m_depth) {
            delete std::exchange(node, m_value->copy());
            return;
        }
        // This has to come before the descent. Afterwards the identifiers of this depth would be
        // gone, so no capture would be noticed, and a renaming would also catch the free names of
        // the inserted value.
        avoidCapture(node);
        forEachChild(node, [this](Object*& child, Scope) { applyTo(child); });
    }

private:
    void avoidCapture(Object* node) const
    {
        const auto receivesValue = [this](const Object* child, Scope scope) {
            return scope == Scope::Inside && countDepth(m_depth, child) > 0;
        };
        // A binder is renamed only if the value really lands in its scope. Putting x for y in
        // `x->x+y` gives `x_1->x_1+x`. The new name avoids all names in the node as well as those
        // of the value, and they are gathered anew for each binder because an earlier renaming
        // adds one.
        for (Ci* binder : bindersOf(node)) {
            if (m_freeNames.contains(binder->name()) && anyChild(node, receivesValue))
                renameBinder(node, binder, freshName(binder->name(), m_freeNames + namesIn(node)));
        }
    }

    int m_depth;
    ObjectPtr m_value;
    QSet<QString> m_freeNames;
};

/// Numbers the identifiers of a tree by the slots of the frame in which it is calculated.
class DepthNumbering
{
public:
    void number(Object* node, bool isDeclaredValue = false)
    {
        if (Ci* identifier = objectCast<Ci>(node)) {
            // The last slot with the name wins, so an inner binder hides an outer one.
            identifier->setDepth(m_slots.lastIndexOf(identifier->name()));
            return;
        }
        if (!objectCast<Composite>(node))
            return;

        const int outerSlots = m_slots.size();
        bool entered = false;
        // The binders get their slots only when the first inside child comes up. An outside child
        // that came later would see those slots, so forEachChild() has to hand over the outside
        // ones first.
        forEachChild(node, [&](Object* child, Scope scope) {
            if (scope == Scope::Inside && !std::exchange(entered, true))
                enter(node, isDeclaredValue);
            number(child, asContainer(node, Container::declare) != nullptr);
        });
        // Frees the slots for the siblings. A depth is therefore unique along one path from the
        // root, not in the whole tree.
        m_slots.resize(outerSlots);
    }

private:
    /// A lambda's first slot holds the lambda itself. Only a declaration gives that slot a name.
    void enter(Object* node, bool isDeclaredValue)
    {
        const Container* declaration = asContainer(node, Container::declare);
        // A value that is not a lambda cannot refer to its own name: in `a:=a+1` the a on the
        // right gets no slot from this declaration.
        if (declaration && !isLambda(declaration->last()))
            return;
        // In `f:=x->f(x)` the declaration has already given f slot 0, and x gets 1. In a bare
        // `x->x` a nameless slot 0 is added here, so x gets 1 there too.
        if (isLambda(node) && !isDeclaredValue)
            m_slots.append(std::nullopt);
        for (Ci* binder : bindersOf(node)) {
            binder->setDepth(m_slots.size());
            m_slots.append(binder->name());
        }
    }

    /// The name of each slot. A lambda's own slot has none, so that no identifier can take it.
    QVector<std::optional<QString>> m_slots;
};
static_assert(Ci::freeDepth == -1, "lastIndexOf() gives it for a name that has no slot");

} // namespace

QVector<Ci*> bindersOf(const Object* node)
{
    if (const Apply* apply = objectCast<Apply>(node))
        return apply->boundVariables();

    const Container* container = objectCast<Container>(node);
    if (!container || container->isEmpty())
        return {};
    if (container->containerType() != Container::declare)
        return container->bvarCi().toVector();
    // A declaration keeps its name as a plain first child. If that is not an identifier, nothing
    // is bound.
    Ci* declared = objectCast<Ci>(container->children().first());
    return declared ? QVector<Ci*>{declared} : QVector<Ci*>();
}

QStringList boundNames(const Object* node)
{
    QStringList names;
    const Apply* apply = objectCast<Apply>(node);
    if (apply && apply->boundVariables().isEmpty())
        return names;
    for (const Ci* binder : bindersOf(node))
        names.append(binder->name());
    return names;
}

QStringList dependencies(const Object* tree, const QStringList& bound)
{
    QStringList names;
    // Starting with the bound names leaves them out of the result, and adding each name found
    // keeps it from being listed twice: `x+y*x` gives x, y.
    QSet<QString> seen = toSet(bound);
    anyFreeIdentifier(tree, {}, [&](const Ci* identifier) {
        if (!seen.contains(identifier->name())) {
            seen.insert(identifier->name());
            names.append(identifier->name());
        }
        return false;
    });
    return names;
}

bool hasFreeVariables(const Object* tree, const QStringList& bound)
{
    return anyFreeIdentifier(tree, bound, [](const Ci*) { return true; });
}

QVector<const Object*> pathToFreeIdentifier(const Object* tree)
{
    QVector<const Object*> path;
    anyFreeIdentifier(
        tree, {}, [](const Ci*) { return true; }, &path);
    return path;
}

bool mentionsAnyOf(const QSet<QString>& names, const Object* tree)
{
    return anyFreeIdentifier(tree, {},
                             [&names](const Ci* identifier) { return names.contains(identifier->name()); });
}

int countDepth(int depth, const Object* tree)
{
    int count = 0;
    forEachNode(tree, [&](const Object* node) {
        const Ci* identifier = objectCast<Ci>(node);
        if (identifier && identifier->depth() == depth)
            ++count;
    });
    return count;
}

Object* replaceDepth(int depth, Object* tree, const Object* value)
{
    // If the root itself is replaced, the parameter now points to the copy and the old root has
    // been deleted, hence the return value.
    DepthReplacement(depth, value).applyTo(tree);
    return tree;
}

QString freshName(const QString& name, const QSet<QString>& taken)
{
    QString candidate = name;
    for (int suffix = 1; taken.contains(candidate); ++suffix)
        candidate = name + u'_' + QString::number(suffix);
    return candidate;
}

} // namespace NorvaneUtils

void Expression::computeDepth(Object* tree)
{
    NorvaneUtils::DepthNumbering().number(tree);
}

void Expression::renameArgument(int depth, const QString& newName)
{
    // Goes by depth, so the binder and its identifiers are found by the same test. In `x->x+a`
    // depth 1 is x, in both places.
    const auto rename = [&](Ci* identifier) {
        if (identifier && identifier->depth() == depth)
            identifier->setName(newName);
    };
    forEachNode(tree(), [&rename](Object* node) {
        rename(objectCast<Ci>(node));
        for (Ci* binder : NorvaneUtils::bindersOf(node))
            rename(binder);
    });
    // Names decide the depths, so they are worked out again once the names have changed.
    computeDepth(tree());
}
