#include "tree/treeutils.h"
#include "tree/writing/expressionwriter.h"
#include "tree/writing/numbertext.h"
#include "tree/writing/parentheses.h"

#include <norvane/explexer.h>
#include <norvane/expression.h>

#include <QDebug>

namespace Norvane {
namespace {

enum class Layout {
    // These give several elements.
    Function,
    Between,
    Prefix,
    Postfix,
    // These give one.
    Fenced,
    Fraction,
    Power,
    Exponential,
    Root,
    Subscript,
    Series,
    Derivative
};

/// How the applications of an operator are drawn.
struct Form
{
    Operator::OperatorType type;
    Layout layout;
    /// How tightly the drawing holds together, where that is less than the infix text does.
    Binding binding;
    /// An operand that stands in the line and is looser than this goes into parentheses.
    Binding operand;
    const char* markup = "";
    const char* closing = "";
};

constexpr Form functionForm = {Operator::function, Layout::Function, Binding::Primary, Binding::Open};

constexpr Form forms[] = {
    {Operator::plus, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>+</mo>"},
    {Operator::minus, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>-</mo>"},
    {Operator::times, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>*</mo>"},
    {Operator::eq, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>=</mo>"},
    {Operator::neq, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>&NotEqual;</mo>"},
    {Operator::lt, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>&lt;</mo>"},
    {Operator::leq, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>&leq;</mo>"},
    {Operator::gt, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>&gt;</mo>"},
    {Operator::geq, Layout::Between, Binding::Primary, Binding::Comparison, "<mo>&geq;</mo>"},
    {Operator::and_, Layout::Between, Binding::Open, Binding::Comparison, "<mo>&and;</mo>"},
    {Operator::or_, Layout::Between, Binding::Open, Binding::Comparison, "<mo>&or;</mo>"},
    {Operator::xor_, Layout::Between, Binding::Open, Binding::Comparison, "<mo>&CirclePlus;</mo>"},
    {Operator::implies, Layout::Between, Binding::Open, Binding::Comparison, "<mo>&DoubleRightArrow;</mo>"},
    {Operator::approx, Layout::Between, Binding::Open, Binding::Sum, "<mo>&asymp;</mo>"},
    {Operator::scalarproduct, Layout::Between, Binding::Open, Binding::Signed, "<mo>X</mo>"},
    {Operator::not_, Layout::Prefix, Binding::Signed, Binding::Power, "<mo>&not;</mo>"},
    {Operator::card, Layout::Prefix, Binding::Signed, Binding::Power, "<mo>#</mo>"},
    {Operator::log, Layout::Prefix, Binding::Signed, Binding::Power, "<msub><mo>log</mo><mn>10</mn></msub>"},
    {Operator::ln, Layout::Prefix, Binding::Signed, Binding::Power,
     "<msub><mo>log</mo><mn>&ExponentialE;</mn></msub>"},
    {Operator::factorial, Layout::Postfix, Binding::Power, Binding::Primary, "<mo>!</mo>"},
    {Operator::abs, Layout::Fenced, Binding::Primary, Binding::Open, "|", "|"},
    {Operator::floor, Layout::Fenced, Binding::Primary, Binding::Open, "&lfloor;", "&rfloor;"},
    {Operator::ceiling, Layout::Fenced, Binding::Primary, Binding::Open, "&lceil;", "&rceil;"},
    {Operator::divide, Layout::Fraction, Binding::Product, Binding::Open},
    {Operator::quotient, Layout::Fraction, Binding::Product, Binding::Open},
    {Operator::power, Layout::Power, Binding::Power, Binding::Primary},
    {Operator::exp, Layout::Exponential, Binding::Power, Binding::Open},
    {Operator::root, Layout::Root, Binding::Primary, Binding::Open},
    {Operator::selector, Layout::Subscript, Binding::Primary, Binding::Primary},
    {Operator::sum, Layout::Series, Binding::Open, Binding::Product, "&Sum;"},
    {Operator::product, Layout::Series, Binding::Open, Binding::Product, "&Prod;"},
    {Operator::diff, Layout::Derivative, Binding::Power, Binding::Open},
};

/// A form relies on its number of operands, so an application that has another is drawn as a function.
const Form& formOf(const Apply* apply)
{
    const int expected = Operator::nparams(apply->operatorType());
    const bool fits = expected == Operator::variadic ? apply->size() > 1 : apply->size() == expected;
    for (const Form& form : forms) {
        if (form.type == apply->operatorType() && (fits || isNegation(apply)))
            return form;
    }
    return functionForm;
}

bool isTooLoose(const Object* operand, const Form& parent)
{
    const Apply* apply = objectCast<Apply>(shownNode(operand));
    return bindingOf(operand) < parent.operand || (apply && formOf(apply).binding < parent.operand);
}

bool isOneElement(const Object* node)
{
    node = shownNode(node);
    if (const Apply* apply = objectCast<Apply>(node))
        return apply->operatorType() != Operator::onone && formOf(apply).layout >= Layout::Fenced;
    if (const Cn* number = objectCast<Cn>(node))
        return !number->isComplex() || isOneElement(complexFormula(number).get());
    if (objectCast<Container>(node))
        return asContainer(node, Container::lambda) || asContainer(node, Container::piecewise);
    return objectCast<Ci>(node) || objectCast<Composite>(node);
}

QString escapedText(const Object* node)
{
    return node ? ExpLexer::escape(node->toString()) : QString();
}

QString escapedVariables(const Apply* apply, const char* separator)
{
    QStringList names;
    for (const Ci* variable : apply->boundVariables())
        names.append(escapedText(variable));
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
    void writePower(const Apply* apply, const Form& form);
    void writeRoot(const Apply* apply);
    void writeSeries(const Apply* apply, const Form& form);
    void writeAsFunction(const Apply* apply);
    void writeBounds(const Apply* apply);

    void writeBetweenTags(const char* opening, const Object* node, const char* closing);
    void writeOperand(const Object* operand, bool inParentheses);
    void writeOperand(const Object* operand, const Form& parent);
    /// For the parents that count their children.
    void writeAsOneElement(const Object* node);

    template <class Variables>
    void writeTuple(const Variables& variables)
    {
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
        writeOperand(first, form);
        break;
    case Layout::Postfix:
        writeOperand(first, form);
        put(form.markup);
        break;
    case Layout::Fenced:
        put("<mrow><mo>", form.markup, "</mo>");
        write(first);
        put("<mo>", form.closing, "</mo></mrow>");
        break;
    case Layout::Fraction:
        writeBetweenTags("<mfrac><mrow>", first, "</mrow>");
        writeBetweenTags("<mrow>", apply->last(), "</mrow></mfrac>");
        break;
    case Layout::Power:
        writePower(apply, form);
        break;
    case Layout::Exponential:
        put("<msup><mn>&ExponentialE;</mn>");
        writeAsOneElement(first);
        put("</msup>");
        break;
    case Layout::Root:
        writeRoot(apply);
        break;
    case Layout::Subscript:
        put("<msub><mrow>");
        writeOperand(apply->last(), form);
        writeBetweenTags("</mrow><mrow>", first, "</mrow></msub>");
        break;
    case Layout::Series:
        writeSeries(apply, form);
        break;
    case Layout::Derivative:
        put("<msubsup><mfenced>");
        writeAsOneElement(first);
        put("</mfenced><mrow>", escapedVariables(apply, "<mo>,</mo>"), "</mrow><mo>'</mo></msubsup>");
        break;
    }
}

void Writer::writeBetween(const Apply* apply, const Form& form)
{
    OperandParentheses inInfixText(apply);
    for (int i = 0; i < apply->size(); ++i) {
        if (i > 0 || isNegation(apply))
            put(form.markup);
        const Object* operand = apply->at(i);
        writeOperand(operand,
                     isTooLoose(operand, form) || (isWrittenWithSymbol(apply) && inInfixText.areNeededAt(i)));
    }
}

void Writer::writePower(const Apply* apply, const Form& form)
{
    const Object* base = apply->at(0);
    put("<msup>");
    if (isTooLoose(base, form))
        writeOperand(base, true);
    else
        writeAsOneElement(base);
    writeAsOneElement(apply->at(1));
    put("</msup>");
}

void Writer::writeRoot(const Apply* apply)
{
    const Cn two(2);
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
    if (apply->domain() && !hasLimits)
        put("<mo>@</mo>", escapedText(apply->domain()));
    else
        put("<mo>=</mo>", escapedText(apply->lowerLimit()));
    put("</mrow><mrow>", escapedText(apply->upperLimit()), "</mrow></msubsup>");
    writeOperand(apply->at(0), form);
    put("</mrow>");
}

void Writer::writeAsFunction(const Apply* apply)
{
    put("<mi>", apply->applyOperator().name(), "</mi><mo> &ApplyFunction; </mo><mfenced>");
    // mfenced draws a comma between its children, so the bounds share a row with the last operand.
    const bool hasBounds = !apply->boundVariables().isEmpty();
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

void Writer::writeOperand(const Object* operand, const Form& parent)
{
    writeOperand(operand, isTooLoose(operand, parent));
}

void Writer::writeAsOneElement(const Object* node)
{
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
