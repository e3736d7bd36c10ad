#pragma once

#include "tree/nodes/nodes.h"

namespace Norvane {

/// Whether a child sees the variables that its parent binds. Limits and domains do not.
enum class Scope { Outside, Inside };

/// Whether test(child, scope) holds for a child of @p node, trying the limits and the domain first. This
/// is the one place that knows where a node keeps its children. Unless @p node is const, @p test may take
/// the child as Object*& and replace it.
template <class Node, class Test>
bool anyChild(Node* node, Test&& test)
{
    const auto composite = objectCast<Composite>(node);
    if (!composite)
        return false;
    if (const auto apply = objectCast<Apply>(composite)) {
        for (auto& bound : apply->bounds()) {
            if (bound && test(bound, Scope::Outside))
                return true;
        }
    }
    for (auto& child : composite->children()) {
        if (test(child, Scope::Inside))
            return true;
    }
    return false;
}

/// Calls visit(child, scope) for every child of @p node, as anyChild() does.
template <class Node, class Visit>
void forEachChild(Node* node, Visit&& visit)
{
    anyChild(node, [&visit](auto& child, Scope scope) {
        visit(child, scope);
        return false;
    });
}

/// Whether test(node) holds for @p tree or for any node below it.
template <class Node, class Test>
bool anyNode(Node* tree, Test&& test)
{
    return test(tree) || anyChild(tree, [&test](Node* child, Scope) { return anyNode(child, test); });
}

/// Calls visit(node) for @p tree and for every node below it, parents first.
template <class Node, class Visit>
void forEachNode(Node* tree, Visit&& visit)
{
    anyNode(tree, [&visit](Node* node) {
        visit(node);
        return false;
    });
}

} // namespace Norvane
