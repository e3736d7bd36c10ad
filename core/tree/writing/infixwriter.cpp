/*
 * Writes an expression tree as infix text and leaves the look of each piece to the subclass.
 * writeTree stores the root and starts the walk, which comes back to writeContainer, writeSequence
 * or writeApply for nested nodes. The stored root later decides whether a declaration counts as a
 * statement. Each operand that could read back differently gets its parentheses from the rules in
 * needsParentheses, so that text and tree keep the same value.
 */
#include "tree/writing/infixwriter.h"

#include "tree/writing/numbertext.h"
#include "tree/writing/parentheses.h"

#include <norvane/expression.h>

#include <algorithm>

namespace Norvane {

QString InfixWriter::numberText(const Cn* number)
{
    switch (number->format()) {
    case Cn::Boolean:
        return number->isZero() ? QStringLiteral("false") : QStringLiteral("true");
    case Cn::Char:
        return number->character();
    case Cn::Complex:
        // The formula contains real numbers only, so this detour through a second writer ends
        // after one level. The result is plain text such as 3-2*i, which a marking-up subclass
        // wraps as a single number.
        return complexFormula(number)->toString();
    default:
        return realText(number->value());
    }
}

template <class Variables, class Separate>
void InfixWriter::writeVariables(const Variables& variables, Separate separate)
{
    if (variables.size() == 1) {
        write(variables.first());
        return;
    }
    writeSymbol("(");
    writeJoined(variables, separate);
    writeSymbol(")");
}

void InfixWriter::writeSequence(const char* name, const Composite* sequence)
{
    // The space belongs to the keyword piece, so a subclass that marks keywords up encloses it
    // too. The result looks like vector { 1, 2 }.
    writeKeyword(QLatin1String(name) + QLatin1Char(' '));
    writeSymbol("{ ");
    writeSeparated(sequence->children(), ", ");
    writeSymbol(" }");
}

void InfixWriter::writeContainer(const Container* container)
{
    switch (container->containerType()) {
    case Container::math:
        writeSeparated(container->children(), "; ");
        break;
    case Container::declare:
        writeDeclaration(container);
        break;
    case Container::lambda:
        writeLambda(container);
        break;
    case Container::bvar:
        // Without this check an empty node would come out as an empty pair of parentheses.
        if (!container->isEmpty())
            writeVariables(container->children(), [this] { put(", "); });
        break;
    // Limits get their text from writeBounds, which reads them from the application itself.
    case Container::uplimit:
    case Container::downlimit:
        break;
    case Container::piece:
        writePiece(container);
        break;
    case Container::otherwise:
        writeSymbol("? ");
        write(childAt(container, 0));
        break;
    case Container::piecewise:
    case Container::domainofapplication:
    case Container::none:
        put(container->tagName());
        writeSymbol(" { ");
        writeSeparated(container->children(), ", ");
        writeSymbol(" }");
        break;
    }
}

void InfixWriter::writeDeclaration(const Container* declaration)
{
    // Only a whole statement can be written name:=value. Elsewhere the block reads back as the same tree.
    const Container* math = asContainer(m_root, Container::math);
    // The search compares pointers, so only the root or a direct child of a math root qualifies.
    // There the text is x:=2, while the same node inside a call becomes declare { x, 2 }.
    const bool isStatement =
        declaration == m_root || (math && std::find(math->begin(), math->end(), declaration) != math->end());
    if (isStatement) {
        writeSeparated(declaration->children(), ":=");
        return;
    }
    writeSequence("declare", declaration);
}

void InfixWriter::writeLambda(const Container* lambda)
{
    // One parameter gives x->x+1, two give (x, y)->x+y, and none gives an empty pair of
    // parentheses before the arrow. The body is the last child.
    writeVariables(lambda->bvarCi(), [this] { put(", "); });
    writeSymbol("->");
    write(lambda->last());
}

void InfixWriter::writePiece(const Container* piece)
{
    // The tree holds the value first and the condition second, but the text has them the other way
    // round: value 5 under condition x<3 is written x<3 ? 5. A comparison stands bare, and
    // anything that binds more loosely, such as a lambda, gets parentheses.
    const Object* condition = childAt(piece, 1);
    writeOperand(condition, needsParentheses(condition, Binding::Comparison));
    writeSymbol(" ? ");
    write(childAt(piece, 0));
}

void InfixWriter::writeApply(const Apply* apply)
{
    // The order matters: an operator with a symbol and enough operands is taken first, and
    // whatever fits none of the special forms ends as name(operands). A selector with three
    // operands, for example, is written as a call.
    if (isWrittenWithSymbol(apply))
        writeWithSymbol(apply);
    else if (apply->operatorType() == Operator::selector && apply->size() == 2)
        writeSubscript(apply);
    else if (apply->operatorType() == Operator::function && !apply->isEmpty())
        writeCall(apply);
    else
        writeAsFunction(apply);
}

void InfixWriter::writeWithSymbol(const Apply* apply)
{
    const char* symbol = infixSymbol(apply->operatorType());
    for (int i = 0; i < apply->size(); ++i) {
        // A negation has a single operand, so its sign must come before operand 0. With several
        // operands the symbol goes between them, as in a-b-c.
        if (i > 0 || isNegation(apply))
            writeSymbol(symbol);
        writeOperand(apply->at(i), needsParentheses(apply, i));
    }
}

void InfixWriter::writeSubscript(const Apply* apply)
{
    // Operand 0 is the index and operand 1 is what it selects from, so they are written in
    // reverse: v[2]. A sum on the left needs parentheses, as in (a+b)[2].
    writePrimary(apply->at(1));
    writeSymbol("[");
    write(apply->at(0));
    writeSymbol("]");
}

void InfixWriter::writeCall(const Apply* apply)
{
    // Without parentheses, a function that is named like an operator would read back as that operator.
    const Ci* name = objectCast<Ci>(shownNode(apply->at(0)));
    // A callee that is not a plain name is put in parentheses as well, as in (x->x+1)(3).
    writeOperand(apply->at(0), !name || Operator::toOperatorType(name->name()) != Operator::onone);
    writeSymbol("(");
    writeSeparated(apply->children().mid(1), ", ");
    writeSymbol(")");
}

void InfixWriter::writeAsFunction(const Apply* apply)
{
    writeOperator(&apply->applyOperator());
    writeSymbol("(");
    writeSeparated(apply->children(), ", ");
    // The bounds stay inside the call's parentheses, after the last operand: sum(x:x=1..10).
    if (!apply->boundVariables().isEmpty() || apply->hasBoundings())
        writeBounds(apply);
    writeSymbol(")");
}

void InfixWriter::writeBounds(const Apply* apply)
{
    put(":");
    writeVariables(apply->boundVariables(), [this] { writeSymbol(", "); });
    // Limits win over a domain, which is written only when both limits are absent. A compound
    // limit is put in parentheses, as in 1..(n+1), because writePrimary asks for the tightest
    // binding.
    if (apply->lowerLimit() || apply->upperLimit()) {
        writeSymbol("=");
        writePrimary(apply->lowerLimit());
        writeSymbol("..");
        writePrimary(apply->upperLimit());
    } else if (apply->domain()) {
        writeSymbol("@");
        write(apply->domain());
    }
}

void InfixWriter::writeSeparated(const QVector<Object*>& nodes, const char* symbol)
{
    writeJoined(nodes, [this, symbol] { writeSymbol(symbol); });
}

void InfixWriter::writeOperand(const Object* operand, bool inParentheses)
{
    if (inParentheses)
        writeSymbol("(");
    write(operand);
    if (inParentheses)
        writeSymbol(")");
}

void InfixWriter::writePrimary(const Object* node)
{
    writeOperand(node, needsParentheses(node, Binding::Primary));
}

// The node becomes the root of its own text. A declaration that is nested in a larger tree
// therefore comes out here as x:=2, not as a block.
QString Object::toString() const
{
    return StringExpressionWriter(this).text();
}

QString Expression::toString() const
{
    return StringExpressionWriter(tree()).text();
}

} // namespace Norvane
