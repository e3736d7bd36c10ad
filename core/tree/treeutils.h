#pragma once

#include "tree/nodes/nodes.h"

#include <initializer_list>

namespace NorvaneUtils {

/// Structural equality. It compares identifiers by name and numbers within 2^-51, and ignores the kinds of
/// containers and the bound variables of applications. Null equals only null.
bool equalTree(const Norvane::Object* a, const Norvane::Object* b);

/// Whether the trees mean the same beyond doubt: equalTree() with nothing ignored and no tolerance.
bool identicalTree(const Norvane::Object* a, const Norvane::Object* b);

/// A hash that identical trees share.
uint treeHash(const Norvane::Object* tree);

struct TreeSize
{
    qint64 nodes = 0;
    int levels = 0;
};
TreeSize measure(const Norvane::Object* tree);

bool isLambda(const Norvane::Object* object);

/// Whether an operator of two operands also takes a chain of them, which it combines from the left: the
/// reader gives a/b/c as one division of three operands, meaning (a/b)/c.
bool takesChain(Norvane::Operator::OperatorType type);

/// The characters among the elements of @p list.
QString listToString(const Norvane::List* list);
std::unique_ptr<Norvane::List> listFromString(const QString& text);

/// A node like @p node but without children, limits or domain.
std::unique_ptr<Norvane::Composite> emptyCopy(const Norvane::Composite* node);

/// These take the given trees over.
std::unique_ptr<Norvane::Apply> makeApply(Norvane::Operator::OperatorType type,
                                          std::initializer_list<Norvane::Object*> arguments);
std::unique_ptr<Norvane::Container> makeContainer(Norvane::Container::ContainerType type,
                                                  std::initializer_list<Norvane::Object*> children);
std::unique_ptr<Norvane::Container> makeLambda(const QStringList& parameters, Norvane::ObjectPtr body);

/// The only operand of @p apply, or all of it if it has more.
Norvane::ObjectPtr orOnlyOperand(std::unique_ptr<Norvane::Apply> apply);

/// The message for anything that has more levels than Limits::nesting.
QString nestingError();

/// The message for a piece or an otherwise outside a piecewise.
QString misplacedConditionalError();

} // namespace NorvaneUtils
