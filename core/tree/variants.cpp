/*
 * Converts expressions to the values of a host and back. On the way out, numbers, strings and
 * sequences become their native counterparts, and whatever else there is becomes its text. On the
 * way in, VariantReader builds one tree from nested lists, parses the strings in them and gathers
 * their errors. variantToExpression() checks the depth of the finished tree before it puts it into
 * an expression.
 */
#include <norvane/expression.h>
#include <norvane/norvaneutils.h>
#include <norvane/sizelimits.h>

#include "tree/treeutils.h"

#include <limits>

using namespace Norvane;

namespace NorvaneUtils {

namespace {

QVariant numberToVariant(const Cn& number)
{
    switch (number.format()) {
    case Cn::Boolean:
        return number.value() != 0;
    case Cn::Char:
        return number.character();
    case Cn::Integer:
        // Beyond an int a whole number stays a double, which is still exact; a cast would be undefined.
        if (number.value() >= std::numeric_limits<int>::min()
            && number.value() <= std::numeric_limits<int>::max())
            return static_cast<int>(number.value());
        // A whole number outside the range of int leaves the switch here and is returned as a
        // double, like a real one.
        break;
    case Cn::Real:
    case Cn::Complex:
        break;
    }
    return number.value();
}

QVariant nodeToVariant(const Object* node);

/// Each level reads its own elements in place, so that the time is linear in the size of the tree.
QVariantList elementsToVariants(const Composite* sequence)
{
    QVariantList elements;
    elements.reserve(sequence->size());
    for (const Object* element : *sequence)
        elements.append(nodeToVariant(element));
    return elements;
}

QVariant nodeToVariant(const Object* node)
{
    // Strings have to be caught first, because they are lists too and would otherwise come out as
    // lists of single characters.
    const List* list = objectCast<List>(node);
    if (list && list->isString())
        return listToString(list);
    if (const Cn* number = objectCast<Cn>(node))
        return numberToVariant(*number);
    if (list || node->type() == Object::vector)
        return elementsToVariants(static_cast<const Composite*>(node));
    // A matrix or an application inside a sequence has no native counterpart here, so it is given
    // as text.
    return node->toString();
}

/// Builds the tree of a host's value, taking the trees of its strings over as they are.
class VariantReader
{
public:
    /// Null for a value that gives no expression, or one that is nested too deep.
    ObjectPtr read(const QVariant& value, int level)
    {
        // Checked before the value is looked at, so the recursion ends at the limit however deep
        // the host's lists go. The flag tells this null from that of a value which merely gives no
        // expression.
        if (level > Limits::nesting) {
            m_isTooDeep = true;
            return nullptr;
        }
        // The order of these tests matters. A QString also converts to double, so testing for
        // numbers first would turn the text x+1 into 0 instead of parsing it.
        if (value.userType() == QMetaType::QString)
            return formula(value.toString());
        if (value.canConvert<double>())
            return std::make_unique<Cn>(value.toDouble());
        if (value.canConvert<QVariantList>())
            return list(value.value<QVariantList>(), level);
        if (value.canConvert<QObject*>())
            return ObjectPtr(Expression::constructCustomObject(value, nullptr).takeTree());
        return nullptr;
    }

    bool isTooDeep() const { return m_isTooDeep; }
    const QStringList& errors() const { return m_errors; }

private:
    ObjectPtr formula(const QString& text)
    {
        Expression expression(text);
        m_errors += expression.error();
        ObjectPtr tree(expression.takeTree());
        // The parser may wrap its result in a math container, which belongs at the top of a tree
        // and not inside a list. Its first child is taken out before the container is destroyed
        // along with the local pointer.
        auto* math = asContainer(tree.get(), Container::math);
        if (!math)
            return tree;
        return math->isEmpty() ? nullptr : ObjectPtr(math->children().takeFirst());
    }

    ObjectPtr list(const QVariantList& values, int level)
    {
        auto list = std::make_unique<List>();
        for (const QVariant& element : values) {
            ObjectPtr tree = read(element, level + 1);
            // Once the limit is passed the whole result is void, so the remaining elements are not
            // read.
            if (m_isTooDeep)
                return nullptr;
            // An element that gives no expression still fills its place, so the later ones keep
            // their positions.
            list->appendBranch(tree ? tree.release() : new None);
        }
        return list;
    }

    QStringList m_errors;
    bool m_isTooDeep = false;
};

} // namespace

QVariant expressionToVariant(const Expression& expression)
{
    if (expression.isString())
        return expression.stringValue();
    if (expression.isReal())
        return numberToVariant(expression.toReal());
    if (!expression.isVector() && !expression.isList())
        return expression.toString();
    // The container around the formula, if there is one, is skipped to get at the vector or list
    // itself.
    return elementsToVariants(static_cast<const Composite*>(withoutMath(expression.tree())));
}

Expression variantToExpression(const QVariant& value)
{
    // A string on its own is the whole formula, so it is parsed directly and keeps its container
    // and errors.
    if (value.userType() == QMetaType::QString)
        return Expression(value.toString());

    VariantReader reader;
    ObjectPtr tree = reader.read(value, 1);
    Expression result;
    // The reader counts only the levels of lists. A string in them brings the levels of its own
    // formula: one of Limits::nesting levels inside a list makes one too many, which only
    // measuring the joined tree shows.
    if (reader.isTooDeep() || measure(tree.get()).levels > Limits::nesting) {
        result.addError(nestingError());
        return result;
    }
    // The strings were parsed one by one, so the depths are computed again over the tree they now
    // share.
    Expression::computeDepth(tree.get());
    result.setTree(tree.release());
    for (const QString& error : reader.errors())
        result.addError(error);
    return result;
}

} // namespace NorvaneUtils
