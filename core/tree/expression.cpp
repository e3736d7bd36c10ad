/*
 * Wraps an expression tree, which it owns, together with the errors met while making it. Text is
 * parsed into MathML, which is read into a tree and then numbered by computeDepth(); MathML input
 * enters at the second step. The queries look through an outer math container with withoutMath()
 * where it may be present, and give an empty or default result if the tree is of another kind.
 * Parts are handed out as copies, except for the borrowed identifiers of parameters().
 */
#include <norvane/expression.h>

#include "tree/reading/mathmlcontentreader.h"
#include "tree/treeutils.h"

#include <norvane/explexer.h>
#include <norvane/expressionparser.h>

#include <QCoreApplication>
#include <QDebug>

namespace Norvane {

namespace {

Object* copyOf(const Object* tree)
{
    return tree ? tree->copy() : nullptr;
}

/// A copy of a part of a tree, numbered to stand on its own.
Expression standalone(const Object* part)
{
    Expression result(copyOf(part));
    // Depths count slots from the root, so a part taken out of its surroundings holds numbers for
    // slots that it no longer has. The x in the body of `x->x+1` goes from 1 to free.
    Expression::computeDepth(result.tree());
    return result;
}

/// The vector or list that @p root stands for, or null.
template <class Node>
auto sequenceAt(Node* root)
{
    // A const root gives a const sequence and a mutable root a mutable one, which setElementAt()
    // needs.
    const auto sequence = objectCast<Composite>(withoutMath(root));
    return sequence && (sequence->type() == Object::vector || sequence->type() == Object::list) ? sequence
                                                                                                : nullptr;
}

bool standsFor(const Object* root, Object::ObjectType type)
{
    const Object* content = withoutMath(root);
    return content && content->type() == type;
}

void logWrongKind(const char* message, const Object* tree)
{
    qDebug() << message << (tree ? tree->toString() : QStringLiteral("null"));
}

} // namespace

Expression::Expression(const Cn& number)
    : Expression(number.copy())
{
}

Expression::Expression(const QString& text, bool mathml)
{
    if (mathml)
        setMathML(text);
    else
        setText(text);
}

// If the other expression is not correct, only its errors are copied and the tree is left null.
// Copy assignment takes both.
Expression::Expression(const Expression& other)
    : d{ObjectPtr(other.isCorrect() ? copyOf(other.tree()) : nullptr), other.d.m_err}
{
}

Expression& Expression::operator=(const Expression& other)
{
    if (this != &other)
        d = {ObjectPtr(copyOf(other.tree())), other.d.m_err};
    return *this;
}

Expression& Expression::operator=(Expression&& other) noexcept
{
    d = std::move(other.d);
    return *this;
}

Expression Expression::constructString(const QString& text)
{
    return Expression(NorvaneUtils::listFromString(text).release());
}

Expression Expression::constructList(const QList<Expression>& elements)
{
    auto list = std::make_unique<List>();
    QStringList errors;
    for (const Expression& element : elements) {
        // The math container around an element is left behind, so that the list holds the bare
        // contents.
        const Object* content = withoutMath(element.tree());
        // An element without a tree becomes a None, which keeps the later elements at their
        // positions.
        list->appendBranch(content ? content->copy() : new None);
        errors += element.error();
    }
    // The elements were numbered each from its own root, so the finished list is numbered as one
    // tree.
    computeDepth(list.get());

    Expression result(list.release());
    result.d.m_err = errors;
    return result;
}

Expression Expression::constructCustomObject(const QVariant& value, void (*destroy)(const QVariant&))
{
    return Expression(new CustomObject(value, destroy));
}

// Returns whether there was something to read and it gave a tree; empty text also counts as
// success and leaves no tree.
bool Expression::setText(const QString& text)
{
    if (text.isEmpty()) {
        d.m_tree.reset();
        return true;
    }

    ExpLexer lexer(text);
    ExpressionParser parser;
    const bool parsed = parser.parse(&lexer);
    // Comments and errors are fetched whether or not parsing succeeded. After a failure
    // setMathML() is not called, so the former tree stays; after a success the errors of the
    // reader replace those of the parser.
    m_comments = parser.comments();
    d.m_err = parser.error();
    return parsed && setMathML(parser.mathML());
}

bool Expression::setMathML(const QString& text)
{
    MathMLContentReader reader;
    d.m_tree = reader.read(text);
    d.m_err = reader.errors();
    computeDepth(tree());
    // Success means that there is a tree. The reader's errors are kept separately in either case.
    return tree() != nullptr;
}

bool Expression::isCompleteExpression(const QString& text, bool stopAtFirstCode)
{
    return ExpLexer(text).isCompleteExpression(stopAtFirstCode);
}

void Expression::addError(const QString& message)
{
    d.m_err.append(message);
}

void Expression::clear()
{
    d = {};
}

// The caller becomes the owner, and this expression is left without a tree.
Object* Expression::takeTree()
{
    return d.m_tree.release();
}

// Takes the new tree over but only lets go of the old one without deleting it, so that the new
// tree may contain the old. A caller who wants the old tree freed must hold on to it.
void Expression::setTree(Object* tree)
{
    takeTree();
    d.m_tree.reset(tree);
}

bool Expression::isString() const
{
    const List* list = objectCast<List>(tree());
    return list && list->isString();
}

bool Expression::isCustomObject() const
{
    return objectCast<CustomObject>(tree()) != nullptr;
}

bool Expression::isVector() const
{
    return standsFor(tree(), Object::vector);
}

bool Expression::isList() const
{
    return standsFor(tree(), Object::list);
}

bool Expression::isMatrix() const
{
    return standsFor(tree(), Object::matrix);
}

bool Expression::isLambda() const
{
    return NorvaneUtils::isLambda(withoutMath(tree()));
}

bool Expression::isDeclaration() const
{
    return asDeclaration(withoutMath(tree())) != nullptr;
}

bool Expression::isEquation() const
{
    const Apply* equation = asApply(withoutMath(tree()), Operator::eq);
    // Exactly two sides are asked for, and equationToFunction() relies on that when it takes
    // children 0 and 1.
    return equation && equation->size() == 2;
}

// The fallback for a tree that holds no real value: it logs the tree and returns a default number.
Cn Expression::missingReal() const
{
    logWrongKind("trying to return not a real value as real:", tree());
    return Cn();
}

QString Expression::stringValue() const
{
    if (const List* list = objectCast<List>(tree()))
        return NorvaneUtils::listToString(list);
    logWrongKind("trying to return not a string value as string:", tree());
    return {};
}

QVariant Expression::customObjectValue() const
{
    if (const CustomObject* object = objectCast<CustomObject>(tree()))
        return object->value();
    logWrongKind("trying to return as a custom object something that it is not:", tree());
    return {};
}

QString Expression::name() const
{
    const Container* declaration = asDeclaration(withoutMath(tree()));
    return declaration ? declaredName(declaration) : QString();
}

Expression Expression::declarationValue() const
{
    const Container* declaration = asDeclaration(withoutMath(tree()));
    // The copy keeps the depths from the declaration. In the value of `f:=x->f(x)` the inner f
    // stays 0, the slot of the lambda itself, while a new numbering would make it free.
    return declaration ? Expression(declaration->last()->copy()) : Expression();
}

// The identifiers still belong to the tree, so they must not be deleted or used after it is gone.
QList<Ci*> Expression::parameters() const
{
    const Container* container = objectCast<Container>(withoutMath(tree()));
    return container ? container->bvarCi() : QList<Ci*>();
}

QStringList Expression::bvarList() const
{
    const Object* content = withoutMath(tree());
    if (const Container* container = objectCast<Container>(content))
        return container->bvarStrings();
    const Apply* apply = objectCast<Apply>(content);
    return apply ? apply->bvarStrings() : QStringList();
}

Expression Expression::lambdaBody() const
{
    const Container* container = objectCast<Container>(withoutMath(tree()));
    // The body is numbered without its lambda, so the parameters become free identifiers in it.
    return container && !container->isEmpty() ? standalone(container->last()) : Expression();
}

// Turns `a=b` into `a-b`, which is zero where the equation holds: `x^2=4` gives `x^2-4`. Anything
// else comes back unchanged.
Expression Expression::equationToFunction() const
{
    if (!isEquation())
        return *this;
    const Apply* equation = objectCast<Apply>(withoutMath(tree()));
    auto difference =
        NorvaneUtils::makeApply(Operator::minus, {equation->at(0)->copy(), equation->at(1)->copy()});
    return Expression(NorvaneUtils::makeContainer(Container::math, {difference.release()}).release());
}

QList<Expression> Expression::toExpressionList() const
{
    QList<Expression> elements;
    if (const Composite* sequence = sequenceAt(tree())) {
        for (const Object* element : *sequence)
            elements.append(standalone(element));
    }
    return elements;
}

Expression Expression::elementAt(int index) const
{
    const Composite* sequence = sequenceAt(tree());
    // value() gives null for an index out of range, and the result is then an expression without a
    // tree.
    return Expression(sequence ? copyOf(sequence->children().value(index)) : nullptr);
}

void Expression::setElementAt(int index, const Expression& element)
{
    Composite* sequence = sequenceAt(tree());
    const Object* content = withoutMath(element.tree());
    // Does nothing if the index is out of range or either side is missing. The content is copied
    // before replace() deletes the old element, so the new element may come from this same
    // expression.
    if (sequence && content && index >= 0 && index < sequence->size())
        sequence->replace(index, content->copy());
}

bool Expression::operator==(const Expression& other) const
{
    return NorvaneUtils::equalTree(tree(), other.tree());
}

// Looks in the fixed table first, then among the operators and last among the containers. An
// unknown tag gives none.
Object::ObjectType Expression::whatType(const QString& tag)
{
    static constexpr std::pair<const char*, Object::ObjectType> elements[] = {
        {"cn", Object::value},    {"ci", Object::variable},   {"vector", Object::vector},
        {"list", Object::list},   {"matrix", Object::matrix}, {"matrixrow", Object::matrixrow},
        {"apply", Object::apply},
    };
    for (const auto& [name, type] : elements) {
        if (tag == QLatin1String(name))
            return type;
    }
    if (Operator::toOperatorType(tag) != Operator::onone)
        return Object::oper;
    return Container::toContainerType(tag) != Container::none ? Object::container : Object::none;
}

} // namespace Norvane
