#pragma once

#include "tree/writing/expressionwriter.h"

namespace Norvane {

/// Writes the infix language so that it reads back with the same value. Subclasses mark the pieces up.
class InfixWriter : public ExpressionWriter
{
protected:
    void writeTree(const Object* tree)
    {
        m_root = tree;
        write(tree);
    }

    /// An operator's symbol or a piece of punctuation.
    virtual void writeSymbol(const char* symbol) = 0;
    virtual void writeKeyword(const QString& keyword) = 0;

    static QString numberText(const Cn* number);

private:
    void writeSequence(const char* name, const Composite* sequence) final;
    void writeContainer(const Container* container) final;
    void writeApply(const Apply* apply) final;

    void writeDeclaration(const Container* declaration);
    void writeLambda(const Container* lambda);
    void writePiece(const Container* piece);
    void writeWithSymbol(const Apply* apply);
    void writeSubscript(const Apply* apply);
    void writeCall(const Apply* apply);
    void writeAsFunction(const Apply* apply);
    void writeBounds(const Apply* apply);

    void writeSeparated(const QVector<Object*>& nodes, const char* symbol);
    void writeOperand(const Object* operand, bool inParentheses);
    /// For the places where the grammar takes only a primary expression.
    void writePrimary(const Object* node);
    /// One variable as it is, any other number of them in parentheses.
    template <class Variables, class Separate>
    void writeVariables(const Variables& variables, Separate separate);

    const Object* m_root = nullptr;
};

/// Plain infix text.
class StringExpressionWriter final : public InfixWriter
{
public:
    explicit StringExpressionWriter(const Object* tree) { writeTree(tree); }

private:
    void writeSymbol(const char* symbol) override { put(symbol); }
    void writeKeyword(const QString& keyword) override { put(keyword); }
    void writeOperator(const Operator* op) override { put(op->name()); }
    void writeIdentifier(const Ci* identifier) override { put(identifier->name()); }
    void writeNumber(const Cn* number) override { put(numberText(number)); }
    void writeString(const QString& characters) override { put("\"", characters, "\""); }
    void writeCustomObject() override { put("CustomObject"); }
};

} // namespace Norvane
