/*
 * Writes an expression tree as Content MathML, where nesting of elements replaces symbols and
 * parentheses. Expression::toMathML builds the writer, whose constructor walks the tree, and
 * returns the collected text. Composite nodes go through writeParent or writeApply, which put the
 * opening tag, write the children recursively and close the element. No step here asks about
 * binding, since the element structure alone fixes the grouping.
 */
#include "tree/writing/expressionwriter.h"
#include "tree/writing/numbertext.h"

#include <norvane/explexer.h>
#include <norvane/expression.h>

namespace Norvane {
namespace {

/// Content MathML on one line, which reads back with the same value.
class MathMLExpressionWriter final : public ExpressionWriter
{
public:
    explicit MathMLExpressionWriter(const Object* tree) { write(tree); }

private:
    void writeOperator(const Operator* op) override;
    void writeIdentifier(const Ci* identifier) override { put(identifier->toMathML()); }
    void writeNumber(const Cn* number) override;
    void writeString(const QString& characters) override
    {
        put("<cs>", ExpLexer::escape(characters), "</cs>");
    }
    void writeCustomObject() override { put("<!-- custom object -->"); }
    void writeSequence(const char* name, const Composite* sequence) override;
    void writeContainer(const Container* container) override { writeParent(container->tagName(), container); }
    void writeApply(const Apply* apply) override;

    void writeChildren(const Composite* parent);
    void writeParent(const QString& tag, const Composite* parent);
    /// Null writes nothing.
    void writeWrapped(const char* tag, const Object* node);
};

void MathMLExpressionWriter::writeOperator(const Operator* op)
{
    // A call has no operator element: its callee comes first.
    if (op->operatorType() != Operator::function)
        put("<", op->name(), " />");
}

void MathMLExpressionWriter::writeNumber(const Cn* number)
{
    switch (number->format()) {
    case Cn::Boolean:
        put("<cn type='constant'>", number->toString(), "</cn>");
        break;
    case Cn::Integer:
        put("<cn>", realText(number->value()), "</cn>");
        break;
    case Cn::Real:
        put("<cn type='real'>", realText(number->value()), "</cn>");
        break;
    case Cn::Complex:
        // The formula is an ordinary tree, so 3-2*i becomes an application of minus to 3 and a
        // product. Its own numbers are real, which ends the recursion. The temporary tree lives
        // until this statement is done.
        write(complexFormula(number).get());
        break;
    case Cn::Char:
        // There is no element for a character, but the first element of a string is one.
        put("<apply><selector /><cn>1</cn>");
        writeString(number->character());
        put("</apply>");
        break;
    }
}

void MathMLExpressionWriter::writeSequence(const char* name, const Composite* sequence)
{
    // Only an empty list gets the self-closing form. An empty vector still has an opening and a
    // closing tag.
    if (sequence->type() == Object::list && sequence->isEmpty())
        put("<list />");
    else
        writeParent(QLatin1String(name), sequence);
}

void MathMLExpressionWriter::writeApply(const Apply* apply)
{
    put("<apply>");
    // The operator has to be the first child of an apply element, followed by its bound variables
    // and limits and then the operands. For a call writeOperator puts nothing, so f(x) has the
    // callee f in that first place.
    writeOperator(&apply->applyOperator());
    for (const Ci* variable : apply->boundVariables())
        writeWrapped("bvar", variable);
    // A missing limit or domain is null here, and writeWrapped then leaves out the whole element,
    // tags included.
    writeWrapped("uplimit", apply->upperLimit());
    writeWrapped("downlimit", apply->lowerLimit());
    writeWrapped("domainofapplication", apply->domain());
    writeChildren(apply);
    put("</apply>");
}

void MathMLExpressionWriter::writeChildren(const Composite* parent)
{
    for (const Object* child : *parent)
        write(child);
}

void MathMLExpressionWriter::writeParent(const QString& tag, const Composite* parent)
{
    put("<", tag, ">");
    writeChildren(parent);
    put("</", tag, ">");
}

void MathMLExpressionWriter::writeWrapped(const char* tag, const Object* node)
{
    if (!node)
        return;
    put("<", tag, ">");
    write(node);
    put("</", tag, ">");
}

} // namespace

QString Ci::toMathML() const
{
    // The type attribute records that the name stands for a function, which the name alone would
    // not tell a reader of the markup.
    return QLatin1String(m_function ? "<ci type='function'>" : "<ci>") + ExpLexer::escape(m_name)
           + QLatin1String("</ci>");
}

QString Expression::toMathML() const
{
    return MathMLExpressionWriter(tree()).text();
}

} // namespace Norvane
