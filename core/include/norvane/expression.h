#pragma once

#include <norvane/cn.h>

#include <QList>
#include <QStringList>

#include <memory>

namespace Norvane {

class Ci;

/// An expression as a value: a tree, the errors met while reading it, and the comments of its text.
///
/// A tree that was read has a math container for its root. The queries about what an expression is, such
/// as isLambda() or isVector(), look through that root.
class NORVANE_CORE_EXPORT Expression
{
    Q_GADGET

public:
    Expression() = default;
    /// Takes @p tree over as it is.
    explicit Expression(Object* tree) { d.m_tree.reset(tree); }
    explicit Expression(const Cn& number);
    /// Reads content MathML or infix text; isCorrect() tells the outcome.
    explicit Expression(const QString& text, bool mathml = false);
    /// Copies the errors, and the tree if there are none. Comments are not copied.
    Expression(const Expression& other);
    Expression(Expression&& other) noexcept = default;
    ~Expression() = default;

    /// Takes on the tree and the errors of @p other and keeps its own comments.
    Expression& operator=(const Expression& other);
    Expression& operator=(Expression&& other) noexcept;

    static Expression constructString(const QString& text);
    /// A list of copies of @p elements, with all their errors. None stands for an element without a tree.
    static Expression constructList(const QList<Expression>& elements);
    /// @p destroy, if not null, is called with the value when its last copy goes.
    static Expression constructCustomObject(const QVariant& value, void (*destroy)(const QVariant&));

    /// Reads infix text. A syntax error leaves the old tree in place; an empty text leaves no tree.
    /// False if the text yields no tree; there may be errors even if it does.
    bool setText(const QString& text);
    /// Reads content MathML. False if it yields no tree; there may be errors even if it does.
    bool setMathML(const QString& text);
    /// Whether @p text holds more than comments and closes its parentheses and braces.
    static bool isCompleteExpression(const QString& text, bool stopAtFirstCode = false);

    /// Infix text. Like the other notations, empty for an expression without a tree.
    Q_INVOKABLE QString toString() const;
    QString toMathML() const;
    QString toMathMLPresentation() const;
    QString toHtml() const;

    bool isCorrect() const { return d.m_err.isEmpty(); }
    /// The messages of reading, as light HTML in which only their own emphasis is markup.
    QStringList error() const { return d.m_err; }
    void addError(const QString& message);
    QStringList comments() const { return m_comments; }
    /// Drops the tree and the errors.
    void clear();

    /// The root, borrowed; null for an empty expression.
    const Object* tree() const { return d.m_tree.get(); }
    Object* tree() { return d.m_tree.get(); }
    /// Hands the tree to the caller and leaves the expression empty.
    Object* takeTree();
    /// Takes @p tree over. The previous root is not deleted: it becomes the caller's.
    void setTree(Object* tree);

    /// Whether the root itself is a number, of any format.
    bool isReal() const { return objectCast<Cn>(tree()) != nullptr; }
    /// Whether the root itself is a list of characters.
    bool isString() const;
    /// Whether the root itself is a custom object.
    bool isCustomObject() const;
    bool isVector() const;
    bool isList() const;
    bool isMatrix() const;
    bool isLambda() const;
    bool isDeclaration() const;
    bool isEquation() const;

    /// The number at the root, or 0 and a debug message.
    Cn toReal() const
    {
        const Cn* number = objectCast<Cn>(tree());
        return number ? *number : missingReal();
    }
    /// The characters of the list at the root, or nothing and a debug message.
    QString stringValue() const;
    /// The value of the custom object at the root, or an invalid one and a debug message.
    QVariant customObjectValue() const;

    /// The declared name; empty unless this is a declaration.
    QString name() const;
    /// The declared value; empty unless this is a declaration.
    Expression declarationValue() const;

    /// The parameters of a lambda, borrowed from this tree.
    QList<Ci*> parameters() const;
    /// The names that a lambda or a bounded operation binds.
    QStringList bvarList() const;
    /// The body of a lambda, in which the parameters are free identifiers.
    Expression lambdaBody() const;
    /// Gives every identifier of the given depth a new name.
    void renameArgument(int depth, const QString& newName);

    /// a-b for the equation a=b, and a copy of any other expression.
    Expression equationToFunction() const;

    /// The elements of a vector or list.
    QList<Expression> toExpressionList() const;
    /// One element of a vector or list, counted from 0; empty if there is no such element.
    Expression elementAt(int index) const;
    /// Replaces an existing element of a vector or list by a copy of the tree of @p element.
    void setElementAt(int index, const Expression& element);

    /// Structural equality of the trees; errors and comments take no part.
    bool operator==(const Expression& other) const;
    bool operator!=(const Expression& other) const { return !(*this == other); }

    /// The kind of node that an element of content MathML gives; none for an unknown @p tag.
    static Object::ObjectType whatType(const QString& tag);

    /// Gives each bound identifier the slot that holds its value at run time, and Ci::freeDepth to the rest.
    /// Slots count from 0 along the way down: a lambda takes one for itself and one for each parameter, a
    /// bounded operation one for each bound variable.
    static void computeDepth(Object* tree);

private:
    /// Held in place, so that handing a sample back from a plot's inner loop costs no allocation for it.
    struct ExpressionPrivate
    {
        std::unique_ptr<Object> m_tree;
        QStringList m_err;
    };

    Cn missingReal() const;

    ExpressionPrivate d;
    QStringList m_comments;
};

} // namespace Norvane

Q_DECLARE_METATYPE(Norvane::Expression)
