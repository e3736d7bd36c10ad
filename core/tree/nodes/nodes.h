#pragma once

// Every class of node, for the code that has to tell them all apart.

#include <norvane/apply.h>
#include <norvane/ci.h>
#include <norvane/cn.h>
#include <norvane/container.h>
#include <norvane/customobject.h>
#include <norvane/list.h>
#include <norvane/matrix.h>
#include <norvane/none.h>
#include <norvane/operator.h>
#include <norvane/vector.h>

#include <memory>
#include <optional>

namespace Norvane {

using ObjectPtr = std::unique_ptr<Object>;

/// @p object if it applies the given operator, else null.
template <class From>
auto asApply(From* object, Operator::OperatorType type)
{
    const auto apply = objectCast<Apply>(object);
    return apply && apply->operatorType() == type ? apply : nullptr;
}

/// @p object if it is a container of the given kind, else null.
template <class From>
auto asContainer(From* object, Container::ContainerType type)
{
    const auto container = objectCast<Container>(object);
    return container && container->containerType() == type ? container : nullptr;
}

/// Whether @p object is a vector, a list, a matrix or a row of one.
/// The number of a cn element with the given text and type and base attributes; nothing if it holds none.
std::optional<Cn> readNumberElement(const QString& text, const QString& type, const QString& base);

inline bool isSequence(const Object* object)
{
    return objectCast<Vector>(object) || objectCast<List>(object) || objectCast<Matrix>(object);
}

/// @p object if it declares a name, else null.
inline const Container* asDeclaration(const Object* object)
{
    const Container* declaration = asContainer(object, Container::declare);
    return declaration && declaration->size() == 2 && objectCast<Ci>(declaration->at(0)) ? declaration
                                                                                         : nullptr;
}

/// The name in a container that passed asDeclaration().
inline const QString& declaredName(const Container* declaration)
{
    return static_cast<const Ci*>(declaration->at(0))->name();
}

/// Hands @p object over as the class of node that it is known to be.
template <class Node>
std::unique_ptr<Node> ownedAs(ObjectPtr object)
{
    return std::unique_ptr<Node>(static_cast<Node*>(object.release()));
}

/// What a math root holds, null if it holds nothing; any other @p root itself.
template <class From>
From* withoutMath(From* root)
{
    const auto math = asContainer(root, Container::math);
    if (!math)
        return root;
    return math->isEmpty() ? nullptr : math->at(0);
}

} // namespace Norvane
