#pragma once

#include "tree/nodes/nodes.h"

#include <norvane/abstractexpressionvisitor.h>

namespace Norvane {

/// What is printed for @p node. A built-in function that is used as a value is held in a lambda without
/// parameters. No notation can read one of those, so it is shown as its body.
const Object* shownNode(const Object* node);

/// The child of @p node at @p index; null where a tree that was built by hand lacks it.
const Object* childAt(const Composite* node, int index);

/// The base of the writers. They append to one text, so that the time is linear in its length, and each does
/// its work in its constructor.
class ExpressionWriter : public AbstractExpressionVisitor
{
public:
    const QString& text() const { return m_text; }
    QVariant result() const final { return m_text; }

    QVariant visit(const None* none) final;
    QVariant visit(const Operator* op) final;
    QVariant visit(const Ci* identifier) final;
    QVariant visit(const Cn* number) final;
    QVariant visit(const Container* container) final;
    QVariant visit(const Vector* vector) final;
    QVariant visit(const List* list) final;
    QVariant visit(const Apply* apply) final;
    QVariant visit(const CustomObject* object) final;
    QVariant visit(const Matrix* matrix) final;
    QVariant visit(const MatrixRow* row) final;

protected:
    /// Null writes nothing.
    void write(const Object* node);

    /// Writes each of @p nodes and calls separate() between them.
    template <class Nodes, class Separate>
    void writeJoined(const Nodes& nodes, Separate separate)
    {
        for (int i = 0; i < nodes.size(); ++i) {
            if (i > 0)
                separate();
            write(nodes.at(i));
        }
    }

    /// Appends ASCII literals and QStrings as they are.
    template <class... Texts>
    void put(const Texts&... texts)
    {
        (append(texts), ...);
    }

    virtual void writeOperator(const Operator* op) = 0;
    virtual void writeIdentifier(const Ci* identifier) = 0;
    virtual void writeNumber(const Cn* number) = 0;
    virtual void writeString(const QString& characters) = 0;
    virtual void writeCustomObject() = 0;
    /// A vector, a matrix, a row, or a list that is no string; @p name is its keyword and element name.
    virtual void writeSequence(const char* name, const Composite* sequence) = 0;
    virtual void writeContainer(const Container* container) = 0;
    virtual void writeApply(const Apply* apply) = 0;

private:
    void append(const char* text) { m_text += QLatin1String(text); }
    void append(const QString& text) { m_text += text; }

    QString m_text;
};

} // namespace Norvane
