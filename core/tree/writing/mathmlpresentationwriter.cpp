/*
 * Draws an expression tree as Presentation MathML. Expression::toMathMLPresentation starts the
 * walk through the writer's constructor, and writeApply is its centre: formOf picks a layout from
 * the operator and the operand count, and each layout has its own markup. Two separate questions
 * come up for an operand. One is whether it needs visible parentheses, which needsParentheses
 * answers for the presentation notation. The other is whether its markup is a single element,
 * which isOneElement answers, because elements such as msup and mroot tell their parts apart by
 * position.
 */
#include "tree/treeutils.h"
#include "tree/writing/expressionwriter.h"
#include "tree/writing/numbertext.h"
#include "tree/writing/parentheses.h"

#include <norvane/explexer.h>
#include <norvane/expression.h>

#include <QDebug>

namespace Norvane {
namespace {

bool isOneElement(const Object* node)
{
    node = shownNode(node);
    // This relies on the order of the Layout values. The layouts from Fenced on put one enclosing
    // element, while Function, Between, Prefix and Postfix put several siblings and must stay
    // below it. An application without an operator writes nothing, so it is not one element
    // either.
    if (const Apply* apply = objectCast<Apply>(node))
        return apply->operatorType() != Operator::onone && formOf(apply).layout >= Layout::Fenced;
    // A complex number counts as what its formula draws: i alone is one element, but 3-2*i is a
    // row of several.
    if (const Cn* number = objectCast<Cn>(node))
        return !number->isComplex() || isOneElement(complexFormula(number).get());
    if (objectCast<Container>(node))
        return asContainer(node, Container::lambda) || asContainer(node, Container::piecewise);
    // Composite has to be tested last, since applications and containers are composites too and
    // need the finer answers above.
    return objectCast<Ci>(node) || objectCast<Composite>(node);
}

QString escapedText(const Object* node)
{
    // An absent limit or domain gives an empty string, so the element that should hold it stays in
    // place with nothing in it. A present node gives its infix text, not nested markup.
    return node ? ExpLexer::escape(node->toString()) : QString();
}

QString escapedVariables(const Apply* apply, const char* separator)
{
    QStringList names;
    for (const Ci* variable : apply->boundVariables())
        names.append(escapedText(variable));
    // The separator is joined in after the names are escaped, so it may itself be markup.
    return names.join(QLatin1String(separator));
}

/// Presentation MathML on one line, which shows the same formula as the infix text.
class MathMLPresentationExpressionWriter final : public ExpressionWriter
{
public:
    explicit MathMLPresentationExpressionWriter(const Object* tree) { write(tree); }

private:
    void writeOperator(const Operator* op) override { put(op->name()); }
    void writeIdentifier(const Ci* identifier) override { put("<mi>", escapedText(identifier), "</mi>"); }
    void writeNumber(const Cn* number) override;
    void writeString(const QString& characters) override
    {
        put("<ms>", ExpLexer::escape(characters), "</ms>");
    }
    void writeCustomObject() override { put("<!-- custom object -->"); }
    void writeSequence(const char* name, const Composite* sequence) override;
    void writeContainer(const Container* container) override;
    void writeApply(const Apply* apply) override;

    void writeLambda(const Container* lambda);
    void writePiecewise(const Container* piecewise);
    void writeBetween(const Apply* apply, const Form& form);
    void writePower(const Apply* apply);
    void writeRoot(const Apply* apply);
    void writeSeries(const Apply* apply, const Form& form);
    void writeAsFunction(const Apply* apply);
    void writeBounds(const Apply* apply);

    void writeBetweenTags(const char* opening, const Object* node, const char* closing);
    void writeOperand(const Object* operand, bool inParentheses);
    /// An operand that stands in the line beside the operator.
    void writeOperand(const Apply* parent, int position);
    /// For the parents that count their children.
    void writeAsOneElement(const Object* node);

    template <class Variables>
    void writeTuple(const Variables& variables)
    {
        // mfenced draws the parentheses and the commas itself, so the variables are put side by
        // side. No variables give an empty pair of parentheses.
        put("<mfenced>");
        for (const Ci* variable : variables)
            write(variable);
        put("</mfenced>");
    }
};

using Writer = MathMLPresentationExpressionWriter;

void Writer::writeNumber(const Cn* number)
{
    if (number->format() == Cn::Boolean)
        put("<mo>", number->toString(), "</mo>");
    else if (number->format() == Cn::Char)
        writeString(number->character());
    else if (number->isComplex())
        write(complexFormula(number).get());
    else
        put("<mn>", realText(number->value()), "</mn>");
}

void Writer::writeSequence(const char*, const Composite* sequence)
{
    // The brackets follow the node's type, not the name passed in: angle brackets for a vector and
    // square brackets for any other sequence.
    const bool isVector = sequence->type() == Object::vector;
    put("<mrow><mo>", isVector ? "&lt;" : "[", "</mo>");
    writeJoined(sequence->children(), [this] { put("<mo>,</mo>"); });
    put("<mo>", isVector ? "&gt;" : "]", "</mo></mrow>");
}

void Writer::writeContainer(const Container* container)
{
    switch (container->containerType()) {
    case Container::math:
        put("<math><mrow>");
        for (const Object* child : *container)
            write(child);
        put("</mrow></math>");
        break;
    case Container::lambda:
        writeLambda(container);
        break;
    case Container::piecewise:
        writePiecewise(container);
        break;
    default:
        // A container without a drawing adds nothing to the text and leaves just this debug
        // message.
        qDebug() << "error" << container->tagName();
    }
}

void Writer::writeLambda(const Container* lambda)
{
    const QList<Ci*> parameters = lambda->bvarCi();
    put("<mrow>");
    if (parameters.size() == 1)
        write(parameters.first());
    else
        writeTuple(parameters);
    writeBetweenTags("<mo>&RightArrow;</mo>", lambda->last(), "</mrow>");
}

void Writer::writePiecewise(const Container* piecewise)
{
    put("<mrow><mo stretchy='true'> { </mo><mtable columnalign='left left'>");
    // Each child becomes a table row with the value on the left and the condition on the right, so
    // 5 under x<3 reads "5 if x<3". A child that is no container is itself the value, and its row
    // says "otherwise".
    for (const Object* child : *piecewise) {
        const Container* branch = objectCast<Container>(child);
        writeBetweenTags("<mtr><mtd>", branch ? childAt(branch, 0) : child, "</mtd>");
        if (asContainer(child, Container::piece))
            writeBetweenTags("<mtd><mtext>if </mtext>", childAt(branch, 1), "</mtd></mtr>");
        else
            put("<mtd><mtext>otherwise</mtext></mtd></mtr>");
    }
    put("</mtable></mrow>");
}

void Writer::writeApply(const Apply* apply)
{
    if (apply->operatorType() == Operator::onone)
        return;

    // formOf returns a special layout only if the operand count suits the operator, and the
    // Function layout if not. The cases below that read operands by position depend on that check.
    const Form& form = formOf(apply);
    const Object* first = childAt(apply, 0);
    switch (form.layout) {
    case Layout::Function:
        writeAsFunction(apply);
        break;
    case Layout::Between:
        writeBetween(apply, form);
        break;
    case Layout::Prefix:
        put(form.markup);
        writeOperand(apply, 0);
        break;
    case Layout::Postfix:
        writeOperand(apply, 0);
        put(form.markup);
        break;
    case Layout::Fenced:
        // The delimiters already enclose the operand, so |a+b| needs no parentheses of its own.
        put("<mrow><mo>", form.markup, "</mo>");
        write(first);
        put("<mo>", form.closing, "</mo></mrow>");
        break;
    case Layout::Fraction:
        // A chain a/b/c is the fraction (a/b)/c.
        for (int i = 1; i < apply->size(); ++i)
            put("<mfrac><mrow>");
        write(first);
        for (int i = 1; i < apply->size(); ++i)
            writeBetweenTags("</mrow><mrow>", apply->at(i), "</mrow></mfrac>");
        break;
    case Layout::Power:
        writePower(apply);
        break;
    case Layout::Exponential:
        put("<msup><mn>&ExponentialE;</mn>");
        // msup takes exactly two children, the base and the exponent, so an exponent such as x+1
        // must arrive as one element.
        writeAsOneElement(first);
        put("</msup>");
        break;
    case Layout::Root:
        writeRoot(apply);
        break;
    case Layout::Subscript:
        put("<msub><mrow>");
        // The indexed operand is stored last but drawn first, and the index, operand 0, goes below
        // it.
        writeOperand(apply, apply->size() - 1);
        writeBetweenTags("</mrow><mrow>", first, "</mrow></msub>");
        break;
    case Layout::Series:
        writeSeries(apply, form);
        break;
    case Layout::Derivative:
        put("<msubsup><mfenced>");
        // The operand must be one element here, or mfenced would draw commas between its parts.
        // The variables become the subscript and the prime the superscript, which fills the three
        // places of msubsup.
        writeAsOneElement(first);
        put("</mfenced><mrow>", escapedVariables(apply, "<mo>,</mo>"), "</mrow><mo>'</mo></msubsup>");
        break;
    }
}

void Writer::writeBetween(const Apply* apply, const Form& form)
{
    for (int i = 0; i < apply->size(); ++i) {
        if (i > 0 || isNegation(apply))
            put(form.markup);
        writeOperand(apply, i);
    }
}

void Writer::writePower(const Apply* apply)
{
    // A chain a^b^c is the power (a^b)^c.
    const Object* base = apply->at(0);
    for (int i = 1; i < apply->size(); ++i)
        put("<msup>");
    // Both branches leave a single element as the base, since writeOperand puts the parentheses
    // and their content into one mrow. Without that, the base (a+b) would spill into the place of
    // the exponent.
    if (needsParentheses(apply, 0, Notation::Presentation))
        writeOperand(base, true);
    else
        writeAsOneElement(base);
    for (int i = 1; i < apply->size(); ++i) {
        writeAsOneElement(apply->at(i));
        put("</msup>");
    }
}

void Writer::writeRoot(const Apply* apply)
{
    const Cn two(2);
    // A degree that equals the number 2 as a tree gives the plain root sign. Any other degree is
    // shown, with mroot expecting the radicand first and the degree second, the order in which the
    // operands are stored.
    if (NorvaneUtils::equalTree(apply->at(1), &two)) {
        writeBetweenTags("<msqrt>", apply->at(0), "</msqrt>");
        return;
    }
    put("<mroot>");
    writeAsOneElement(apply->at(0));
    writeAsOneElement(apply->at(1));
    put("</mroot>");
}

void Writer::writeSeries(const Apply* apply, const Form& form)
{
    const bool hasLimits = apply->lowerLimit() || apply->upperLimit();
    put("<mrow><msubsup><mo>", form.markup, "</mo><mrow>", escapedVariables(apply, ", "));
    // A domain is shown only when there is no limit at all, as in the infix text. The row for the
    // upper limit is written even if it is empty, because msubsup needs its third child.
    if (apply->domain() && !hasLimits)
        put("<mo>@</mo>", escapedText(apply->domain()));
    else
        put("<mo>=</mo>", escapedText(apply->lowerLimit()));
    put("</mrow><mrow>", escapedText(apply->upperLimit()), "</mrow></msubsup>");
    writeOperand(apply, 0);
    put("</mrow>");
}

void Writer::writeAsFunction(const Apply* apply)
{
    put("<mi>", apply->applyOperator().name(), "</mi><mo> &ApplyFunction; </mo><mfenced>");
    // mfenced draws a comma between its children, so the bounds share a row with the last operand.
    const bool hasBounds = !apply->boundVariables().isEmpty();
    // With three operands and bounds, the first two stand alone and the third shares its row with
    // the colon and the bounds.
    const int aloneCount = hasBounds ? apply->size() - 1 : apply->size();
    for (int i = 0; i < aloneCount; ++i)
        writeAsOneElement(apply->at(i));
    if (hasBounds) {
        writeBetweenTags("<mrow>", childAt(apply, aloneCount), "<mo>:</mo>");
        writeBounds(apply);
        put("</mrow>");
    }
    put("</mfenced>");
}

void Writer::writeBounds(const Apply* apply)
{
    const QVector<Ci*>& variables = apply->boundVariables();
    if (variables.size() == 1)
        put(escapedText(variables.first()));
    else
        writeTuple(variables);

    // The precedence is the same as in the infix text: either limit hides the domain.
    if (apply->lowerLimit() || apply->upperLimit()) {
        writeBetweenTags("<mo>=</mo>", apply->lowerLimit(), "<mo>..</mo>");
        write(apply->upperLimit());
    } else if (apply->domain()) {
        put("<mo>@</mo>");
        write(apply->domain());
    }
}

void Writer::writeBetweenTags(const char* opening, const Object* node, const char* closing)
{
    put(opening);
    write(node);
    put(closing);
}

void Writer::writeOperand(const Object* operand, bool inParentheses)
{
    if (inParentheses)
        writeBetweenTags("<mrow><mo>(</mo>", operand, "<mo>)</mo></mrow>");
    else
        write(operand);
}

void Writer::writeOperand(const Apply* parent, int position)
{
    // The position matters because a-b-c and a-(b-c) differ only in where the inner difference
    // stands. The notation matters too: "and" is a call in infix text but stands in a line here,
    // so its negation needs parentheses.
    writeOperand(parent->at(position), needsParentheses(parent, position, Notation::Presentation));
}

void Writer::writeAsOneElement(const Object* node)
{
    // The sum a+b is three siblings. Put straight into msup, its plus sign would be taken for the
    // exponent, so a row makes one element of it.
    if (isOneElement(node))
        write(node);
    else
        writeBetweenTags("<mrow>", node, "</mrow>");
}

} // namespace

QString Expression::toMathMLPresentation() const
{
    return MathMLPresentationExpressionWriter(tree()).text();
}

} // namespace Norvane
