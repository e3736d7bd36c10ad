/*
 * Builds the tree by recursive descent over a pull parser. read() first has the whole text checked
 * for form and depth, then branch() handles one element, calling itself for each child and handing
 * childless kinds to leaf(). A child is judged by canAdd() before it joins its parent, and a
 * finished node by check() at its end tag. Complaints go through refuse() into m_errors; a null or
 * false result travels up and ends the reading, while a few complaints are only recorded and leave
 * the tree standing.
 */
#include "tree/reading/mathmlcontentreader.h"

#include "tree/binding.h"
#include "tree/reading/xmldocument.h"
#include "tree/treeutils.h"
#include <norvane/norvaneutils.h>

#include <norvane/expression.h>

#include <QCoreApplication>

namespace Norvane {

namespace {

/// Null unless the element @p tag is of a kind that has children.
std::unique_ptr<Composite> emptyNodeFor(const QString& tag, Object::ObjectType type)
{
    // A null result makes branch() hand the element to leaf(), which also reports tags it does not
    // know.
    switch (type) {
    case Object::vector:
        return std::make_unique<Vector>(0);
    case Object::list:
        return std::make_unique<List>();
    case Object::matrix:
        return std::make_unique<Matrix>();
    case Object::matrixrow:
        return std::make_unique<MatrixRow>();
    case Object::apply:
        return std::make_unique<Apply>();
    case Object::container:
        return std::make_unique<Container>(Container::toContainerType(tag));
    default:
        return nullptr;
    }
}

bool isConditional(const Object* node)
{
    return asContainer(node, Container::piece) || asContainer(node, Container::otherwise);
}

bool endsWith(const Composite* node, Container::ContainerType type)
{
    // The emptiness test must come first, as last() needs a child to give.
    return !node->isEmpty() && asContainer(node->last(), type);
}

/// Whether only bound variables have been read into @p node, and it is a lambda.
bool awaitsBody(const Composite* node)
{
    // Once the last child is something other than a bvar, the body has been read and no further
    // parameter may follow.
    return NorvaneUtils::isLambda(node) && (node->isEmpty() || endsWith(node, Container::bvar));
}

/// Whether @p child may stand in @p parent, for the kinds of node that are no values.
bool isInPlace(const Composite* parent, const Object* child)
{
    const Apply* apply = objectCast<Apply>(parent);
    // An operator fits only in an application that has no children and whose operator type is
    // still function, so one that follows an operand is refused.
    if (child->type() == Object::oper)
        return apply && apply->isEmpty() && apply->operatorType() == Operator::function;

    const Container* container = objectCast<Container>(child);
    // Nodes that are no containers count as none and reach the default, which accepts them.
    // Narrower rules, such as those for matrices, are left to canAdd().
    switch (container ? container->containerType() : Container::none) {
    case Container::math:
        return !parent;
    case Container::bvar:
        return apply || awaitsBody(parent);
    case Container::uplimit:
        // Each limit may stand once, and not after a domain, which takes the place of both limits.
        return apply && !apply->upperLimit() && !apply->domain();
    case Container::downlimit:
        return apply && !apply->lowerLimit() && !apply->domain();
    case Container::domainofapplication:
        return apply && !apply->hasBoundings();
    default:
        return true;
    }
}

QString elementName(const Object* node)
{
    const Container* container = objectCast<Container>(node);
    return container ? container->tagName() : node->toString();
}

bool hasRightChildCount(const Container* container)
{
    switch (container->containerType()) {
    // Any number passes here, even zero. An empty piecewise is caught by the emptiness test in
    // check().
    case Container::math:
    case Container::piecewise:
        return true;
    case Container::declare:
    case Container::piece:
        return container->size() == 2;
    // All children but the last must be bound variables: two bvar elements and a body give 2 == 3
    // - 1.
    case Container::lambda:
        // A lambda without parameters is what the Analyzer makes of a built-in function that is used as a
        // value.
        return !container->isEmpty() && container->bvarCount() == container->size() - 1;
    default:
        // The rest, bvar among them, hold exactly one child. canAddBoundVariable() relies on this
        // when it takes the first child unasked.
        return container->size() == 1;
    }
}

QString emptyRowError()
{
    return QCoreApplication::tr("Do not want empty matrixrow elements");
}

} // namespace

/// An element that has no children of a kind of node: its name, attributes and text.
struct MathMLContentReader::Leaf
{
    QString tag;
    QXmlStreamAttributes attributes;
    /// The text of the element and of any elements inside it.
    QString text;
    // Kept apart from the text, because a nested element may be empty and leave no trace there.
    bool hasElements = false;

    // The value @p missing stands in for an absent attribute only; one that is present but empty
    // gives an empty string.
    QString attribute(const QString& name, const QString& missing = {}) const
    {
        return attributes.hasAttribute(name) ? attributes.value(name).toString() : missing;
    }
    // Blank text does not count, so an operator element may be spread over several lines.
    bool hasContent() const { return hasElements || !text.trimmed().isEmpty(); }

    /// Reads the element at which @p xml stands, up to its end.
    static Leaf read(QXmlStreamReader& xml)
    {
        // Name and attributes are copied now, since the reader forgets them when it moves on.
        Leaf leaf{xml.qualifiedName().toString(), xml.attributes(), {}, false};
        // The depth counts the elements still open, this one included. For a ci around another
        // element that holds x, it runs 1, 2, 1, 0 and the text is x. Stopping at the element's
        // own end tag leaves the reader where branch() can go on to the next sibling.
        for (int depth = 1; depth > 0 && !xml.atEnd();) {
            xml.readNext();
            if (xml.isStartElement()) {
                ++depth;
                leaf.hasElements = true;
            } else if (xml.isEndElement()) {
                --depth;
            } else if (xml.isCharacters()) {
                leaf.text += xml.text();
            }
        }
        return leaf;
    }
};

ObjectPtr MathMLContentReader::read(const QString& text)
{
    // Well formed first, so that a text that is not gets that error alone.
    switch (checkXml(text)) {
    case XmlOutcome::Malformed:
        refuse(QCoreApplication::tr("Error while parsing: %1").arg(NorvaneUtils::quoted(text)));
        return nullptr;
    case XmlOutcome::TooDeep:
        refuse(NorvaneUtils::nestingError());
        return nullptr;
    case XmlOutcome::Read:
        break;
    }

    XmlStream stream(text);
    QXmlStreamReader& xml = stream.reader();
    // Passes over whatever precedes the root element, such as an XML declaration or comments.
    while (!xml.atEnd() && !xml.isStartElement())
        xml.readNext();
    ObjectPtr root = branch(xml);
    // The root has no parent whose canAdd() would judge it, so its place is checked here. A bvar
    // or a piece on its own is refused.
    return root && canStandIn(nullptr, root.get()) ? std::move(root) : nullptr;
}

/// Reads the element at which @p xml stands, up to its end.
ObjectPtr MathMLContentReader::branch(QXmlStreamReader& xml)
{
    const QString tag = xml.qualifiedName().toString();
    const Object::ObjectType type = Expression::whatType(tag);
    std::unique_ptr<Composite> node = emptyNodeFor(tag, type);
    if (!node)
        return leaf(Leaf::read(xml), type);

    // Text between the children is no part of the node.
    while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::EndElement) {
        if (!xml.isStartElement())
            continue;
        // The call consumes the child up to its end tag, so the next end tag that this loop sees
        // belongs to this node. The recursion is bounded because read() has already turned away
        // texts that nest too deeply.
        ObjectPtr child = branch(xml);
        // The child is checked while it is still outside the parent, because the checks compare it
        // with the children that came before it. A failure gives up the whole tree, not just this
        // child.
        if (!child || !canAdd(node.get(), child.get()))
            return nullptr;
        // From here on the parent owns the child.
        node->appendBranch(child.release());
    }
    return check(node.get()) ? std::move(node) : nullptr;
}

ObjectPtr MathMLContentReader::leaf(const Leaf& element, Object::ObjectType type)
{
    const QString& tag = element.tag;
    // Told by its tag before the type is looked at: its text becomes a list.
    if (tag == u"cs")
        return NorvaneUtils::listFromString(element.text);

    if (type == Object::variable) {
        auto identifier = std::make_unique<Ci>(element.text);
        identifier->setFunction(element.attribute(QStringLiteral("type")) == u"function");
        return identifier;
    }

    if (type == Object::value) {
        // A cn without attributes is read as an integer in base 10. Value elements with another
        // tag give no number and end in the refusal below.
        const std::optional<Cn> number =
            tag == u"cn"
                ? readNumberElement(element.text,
                                    element.attribute(QStringLiteral("type"), QStringLiteral("integer")),
                                    element.attribute(QStringLiteral("base"), QStringLiteral("10")))
                : std::nullopt;
        if (number)
            return std::make_unique<Cn>(*number);
        refuse(QCoreApplication::tr("Cannot codify the %1 value.").arg(NorvaneUtils::quoted(element.text)));
    } else if (type == Object::oper) {
        if (!element.hasContent())
            return std::make_unique<Operator>(Operator::toOperatorType(tag));
        refuse(QCoreApplication::tr("The %1 operator cannot have child contexts.").arg(tag));
    } else {
        refuse(QCoreApplication::translate("Error message due to an unrecognized input",
                                           "Not supported/unknown: %1")
                   .arg(NorvaneUtils::quoted(tag)));
    }
    return nullptr;
}

bool MathMLContentReader::canStandIn(const Composite* parent, const Object* child)
{
    // This comes before isInPlace(), which would let a piece or otherwise pass by its default
    // case.
    if (isConditional(child) && !asContainer(parent, Container::piecewise)) {
        return refuse(NorvaneUtils::misplacedConditionalError());
    }
    if (!isInPlace(parent, child))
        return refuse(QCoreApplication::tr("Cannot have <em>%1</em> in this place")
                          .arg(NorvaneUtils::quoted(elementName(child))));
    return true;
}

bool MathMLContentReader::canAdd(const Composite* parent, const Object* child)
{
    // The tests are joined with &=, which does not stop at the first failure, so one child can
    // give several messages.
    bool fits = canStandIn(parent, child);
    if (const Container* bvar = asContainer(child, Container::bvar))
        fits &= canAddBoundVariable(parent, bvar);

    // A declare needs a variable as its first child only; the second, its value, may be of another
    // kind. A bvar takes nothing but variables.
    const bool isIdentifier = child->type() == Object::variable;
    if (const Matrix* matrix = objectCast<Matrix>(parent))
        fits &= canAddRow(matrix, child);
    else if (const Container* piecewise = asContainer(parent, Container::piecewise))
        fits &= canAddPiece(piecewise, child);
    else if (asContainer(parent, Container::declare) && parent->isEmpty() && !isIdentifier)
        fits = refuse(QCoreApplication::tr("We can only declare variables"));
    else if (asContainer(parent, Container::bvar) && !isIdentifier)
        fits = refuse(QCoreApplication::tr("We can only have bounded variables"));
    return fits;
}

bool MathMLContentReader::canAddBoundVariable(const Composite* parent, const Container* bvar)
{
    // The cast holds because the bvar was finished before it got here: canAdd() let only a
    // variable into it, and check() made sure that it has exactly one child.
    const QString& name = static_cast<const Ci*>(bvar->at(0))->name();
    if (!NorvaneUtils::boundNames(parent).contains(name))
        return true;
    return refuse(QCoreApplication::tr("Cannot have two parameters with the same name like '%1'.")
                      .arg(NorvaneUtils::quoted(name)));
}

bool MathMLContentReader::canAddRow(const Matrix* matrix, const Object* child)
{
    const MatrixRow* row = objectCast<MatrixRow>(child);
    if (!row)
        return refuse(QCoreApplication::tr("The matrix must contain only matrixrow elements"));
    // check() merely records a message for an empty row and lets it through, so this is where the
    // row is really turned away.
    if (row->isEmpty())
        return refuse(emptyRowError());
    // The first row sets the width: after a row of 2 elements, one of 3 is refused.
    if (!matrix->isEmpty() && row->size() != matrix->columnCount())
        return refuse(QCoreApplication::tr("All matrixrow elements must have the same size"));
    return true;
}

bool MathMLContentReader::canAddPiece(const Container* piecewise, const Object* child)
{
    // Both tests run, so a plain value after an otherwise gives two messages. Looking at the last
    // child is enough, since nothing gets in after an otherwise.
    bool fits = true;
    if (endsWith(piecewise, Container::otherwise)) {
        fits = refuse(QCoreApplication::translate(
            "this is an error message. otherwise is the else in a mathml condition",
            "The <em>otherwise</em> parameter should be the last one"));
    }
    if (!isConditional(child)) {
        fits = refuse(
            QCoreApplication::translate("there was an element that was not a conditional inside a condition",
                                        "%1 is not a proper condition inside the piecewise")
                .arg(NorvaneUtils::quoted(child->toString())));
    }
    return fits;
}

bool MathMLContentReader::check(const Composite* node)
{
    // Applications and other containers have rules of their own that can fail the node.
    if (const Apply* apply = objectCast<Apply>(node))
        return check(apply);
    if (const Container* container = objectCast<Container>(node))
        return check(container);

    // The results of refuse() are dropped on purpose of the rule that these errors do not stop the
    // reading: the message is kept and the node stays valid. An empty list gets no message at all.
    if (node->isEmpty() && node->type() == Object::vector)
        refuse(QCoreApplication::tr("Do not want empty vectors"));
    else if (node->isEmpty() && node->type() == Object::matrix)
        refuse(QCoreApplication::tr("Do not want empty matrices"));
    else if (node->isEmpty() && node->type() == Object::matrixrow)
        refuse(emptyRowError());
    return true;
}

bool MathMLContentReader::check(const Container* container)
{
    const Container::ContainerType type = container->containerType();
    bool valid = true;
    // An empty declare gets this message and the next one. The general count test runs only if
    // nothing was said before, so a piece with one child gets a single message.
    if (type == Container::declare && !hasRightChildCount(container))
        valid = refuse(QCoreApplication::tr("Wrong declare"));
    if (type != Container::math && container->isEmpty())
        valid = refuse(QCoreApplication::tr("Empty container: %1").arg(container->tagName()));
    if (valid && !hasRightChildCount(container))
        valid = refuse(QCoreApplication::tr("Wrong elements in <em>%1</em>").arg(container->tagName()));
    return valid;
}

bool MathMLContentReader::check(const Apply* apply)
{
    // Only the parameter count decides whether the node stands. The bounding is checked even when
    // the count is wrong, so both complaints can appear together.
    const bool valid = checkParameterCount(apply);
    checkBounding(apply);
    return valid;
}

bool MathMLContentReader::checkParameterCount(const Apply* apply)
{
    const Operator::OperatorType type = apply->operatorType();
    const QString name = apply->applyOperator().name();
    const int expected = Operator::nparams(type);

    if (expected != Operator::variadic) {
        // An operator of 2 parameters that takes a chain passes with 2, 3 or more operands, but
        // not with 1.
        const bool isChain = NorvaneUtils::takesChain(type) && apply->size() > expected;
        return apply->size() == expected || isChain
               || refuse(QCoreApplication::tr("<em>%1</em> requires %2 parameters")
                             .arg(name, QString::number(expected)));
    }
    // The function to call is itself a child, so a call without arguments has size 1 and passes.
    if (type == Operator::function)
        return !apply->isEmpty() || refuse(QCoreApplication::tr("Missing the function to call"));
    // A minus with one operand is a negation; other variadic operators need two.
    return apply->size() >= (type == Operator::minus ? 1 : 2)
           || refuse(QCoreApplication::tr("<em>%1</em> needs at least 2 parameters").arg(name));
}

void MathMLContentReader::checkBounding(const Apply* apply)
{
    const QString name = apply->applyOperator().name();
    const bool hasVariables = !apply->boundVariables().isEmpty();
    if (!apply->applyOperator().isBounded()) {
        if (hasVariables)
            refuse(QCoreApplication::tr("Unexpected bounding for '%1'").arg(name));
        return;
    }

    // Without variables there is nothing for bounds to bound, so that is all there is to say.
    if (!hasVariables) {
        refuse(QCoreApplication::tr("Missing boundary for '%1'").arg(name));
        return;
    }

    // A derivative is taken at no place in particular, so it needs no bounds.
    const bool hasBounds = apply->domain() || (apply->upperLimit() && apply->lowerLimit());
    // One limit alone does not count as bounds: a sum with only an upper limit gets this message.
    if (apply->operatorType() != Operator::diff && !hasBounds)
        refuse(QCoreApplication::tr("<em>%1</em> missing bounds on '%2'")
                   .arg(NorvaneUtils::quoted(apply->bvarStrings().join(u' ')), name));
}

bool MathMLContentReader::refuse(const QString& message)
{
    // Always giving false lets a caller record the message and fail in one expression.
    m_errors.append(message);
    return false;
}

} // namespace Norvane
