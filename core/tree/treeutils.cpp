/*
 * Compares, hashes, measures and builds expression trees. Equality comes in two strengths:
 * equalTree() leaves the details to the comparisons of the node classes, while identicalTree()
 * checks each node with identicalNode() and then pairs up the children. treeHash() mixes in only
 * what identicalTree() compares too, so a change to one has to be weighed against the other. The
 * builders take raw pointers over and hand back owning ones.
 */
#include "tree/treeutils.h"

#include "tree/walk.h"

#include <norvane/sizelimits.h>

#include <QCoreApplication>

#include <algorithm>

using namespace Norvane;

namespace NorvaneUtils {

namespace {

template <class Node>
bool equalAs(const Object* a, const Object* b)
{
    return *static_cast<const Node*>(a) == *static_cast<const Node*>(b);
}

/// Whether two nodes of one object type agree in everything but their children.
bool identicalNode(const Object* a, const Object* b)
{
    // equalTree() lets numbers differ within a tolerance, so the values are compared once more,
    // exactly.
    if (const Cn* number = objectCast<Cn>(a))
        return equalTree(a, b) && number->complexValue() == static_cast<const Cn*>(b)->complexValue();
    // Only the kind is compared here, since identicalTree() goes on to the children. Container and
    // Apply have to be tested before the general Composite case below, which would accept any two
    // of them.
    if (const Container* container = objectCast<Container>(a))
        return asContainer(b, container->containerType()) != nullptr;
    if (const Apply* apply = objectCast<Apply>(a)) {
        const Apply* other = asApply(b, apply->operatorType());
        // The names of the bound variables count, and so does their order. Given both ends of both
        // ranges, std::equal() also rejects bounds that differ in number, and identicalTree()
        // copes with a bound that is null on either side.
        return other && apply->bvarStrings() == other->bvarStrings()
               && std::equal(apply->bounds().begin(), apply->bounds().end(), other->bounds().begin(),
                             identicalTree);
    }
    // The other composites hold nothing but children, so sharing a type is enough; what remains
    // are leaves, which equalTree() compares whole.
    return objectCast<Composite>(a) || equalTree(a, b);
}

// Gives a value that identical nodes share. Kinds of containers and names of bound variables are
// left out, which can only make different trees collide. The node must not be null.
uint nodeHash(const Object* node)
{
    if (const Cn* number = objectCast<Cn>(node))
        return qHash(number->value());
    if (const Ci* identifier = objectCast<Ci>(node))
        return qHash(identifier->name());
    if (const Apply* apply = objectCast<Apply>(node))
        return apply->operatorType();
    return node->type();
}

template <class Node>
std::unique_ptr<Node> withChildren(std::unique_ptr<Node> node, std::initializer_list<Object*> children)
{
    for (Object* child : children)
        node->appendBranch(child);
    return node;
}

} // namespace

bool equalTree(const Object* a, const Object* b)
{
    if (a == b)
        return true;
    // Besides settling the mismatch, this makes the casts of both nodes below valid.
    if (!a || !b || a->type() != b->type())
        return false;

    switch (a->type()) {
    case Object::value:
        return equalAs<Cn>(a, b);
    case Object::variable:
        return static_cast<const Ci*>(a)->name() == static_cast<const Ci*>(b)->name();
    case Object::oper:
        return a->matches(b, nullptr);
    case Object::vector:
    // A row is compared as a vector, but never equals one, because the types were found to be the
    // same above.
    case Object::matrixrow:
        return equalAs<Vector>(a, b);
    case Object::list:
        return equalAs<List>(a, b);
    case Object::apply:
        return equalAs<Apply>(a, b);
    case Object::container:
        return equalAs<Container>(a, b);
    case Object::matrix:
        return equalAs<Matrix>(a, b);
    case Object::custom:
        return equalAs<CustomObject>(a, b);
    // Two separate nodes of this type are not equal; one equals only itself, by the pointer test
    // above.
    case Object::none:
        break;
    }
    return false;
}

bool identicalTree(const Object* a, const Object* b)
{
    if (!a || !b)
        return a == b;
    if (a->type() != b->type() || !identicalNode(a, b))
        return false;

    const Composite* first = objectCast<Composite>(a);
    const Composite* second = objectCast<Composite>(b);
    return !first || std::equal(first->begin(), first->end(), second->begin(), second->end(), identicalTree);
}

uint treeHash(const Object* tree)
{
    constexpr uint multiplier = 31;
    uint hash = 0;
    // Parents come before children and the order matters: nodes that hash to 2 and 3 give 2 * 31 +
    // 3 = 65, but 3 * 31 + 2 = 95 the other way round. Overflow just wraps, as the type is
    // unsigned.
    forEachNode(tree, [&hash](const Object* node) { hash = hash * multiplier + nodeHash(node); });
    return hash;
}

TreeSize measure(const Object* tree)
{
    // A leaf is one node on one level. An application of two leaves comes to three nodes on two
    // levels, and limits and the domain count like other children.
    TreeSize size{1, 1};
    forEachChild(tree, [&size](const Object* child, Scope) {
        const TreeSize below = measure(child);
        size.nodes += below.nodes;
        size.levels = std::max(size.levels, below.levels + 1);
    });
    return size;
}

bool isLambda(const Object* object)
{
    return asContainer(object, Container::lambda) != nullptr;
}

bool takesChain(Operator::OperatorType type)
{
    return type == Operator::divide || type == Operator::power;
}

QString listToString(const List* list)
{
    QString text;
    text.reserve(list->size());
    for (const Object* element : *list) {
        const Cn* number = objectCast<Cn>(element);
        if (number && number->format() == Cn::Char)
            text += number->character();
    }
    return text;
}

std::unique_ptr<List> listFromString(const QString& text)
{
    auto list = std::make_unique<List>();
    for (const QChar character : text)
        list->appendBranch(new Cn(character));
    return list;
}

std::unique_ptr<Composite> emptyCopy(const Composite* node)
{
    if (const Apply* apply = objectCast<Apply>(node)) {
        auto copy = std::make_unique<Apply>(apply->operatorType());
        // The variables are copied because the original keeps its own.
        for (const Ci* variable : apply->boundVariables())
            copy->addBVar(variable->copy());
        return copy;
    }
    switch (node->type()) {
    case Object::container:
        return std::make_unique<Container>(static_cast<const Container*>(node)->containerType());
    case Object::list:
        return std::make_unique<List>();
    case Object::matrix:
        return std::make_unique<Matrix>();
    case Object::matrixrow:
        return std::make_unique<MatrixRow>(node->size());
    default:
        return std::make_unique<Vector>(node->size());
    }
}

std::unique_ptr<Apply> makeApply(Operator::OperatorType type, std::initializer_list<Object*> arguments)
{
    return withChildren(std::make_unique<Apply>(type), arguments);
}

std::unique_ptr<Container> makeContainer(Container::ContainerType type,
                                         std::initializer_list<Object*> children)
{
    return withChildren(std::make_unique<Container>(type), children);
}

std::unique_ptr<Container> makeLambda(const QStringList& parameters, ObjectPtr body)
{
    auto lambda = std::make_unique<Container>(Container::lambda);
    // Each name gets a bvar container of its own, and the body has to come last, where shownNode()
    // looks for it.
    for (const QString& name : parameters)
        lambda->appendBranch(makeContainer(Container::bvar, {new Ci(name)}).release());
    lambda->appendBranch(body.release());
    return lambda;
}

ObjectPtr orOnlyOperand(std::unique_ptr<Apply> apply)
{
    // The operand is taken out of the list before the application is destroyed at the end of the
    // call, so it survives. An application without operands comes back whole as well.
    return apply->size() == 1 ? ObjectPtr(apply->children().takeFirst()) : std::move(apply);
}

QString misplacedConditionalError()
{
    // The first text is the translation context and the second the message; catalogs look the
    // message up by both, so neither can be reworded alone.
    return QCoreApplication::translate("there was a conditional outside a condition structure",
                                       "We can only have conditionals inside piecewise structures.");
}

QString nestingError()
{
    return QCoreApplication::tr("The expression is nested more than %1 levels deep").arg(Limits::nesting);
}

} // namespace NorvaneUtils
