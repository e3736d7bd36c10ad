/*
 * Writes expressions and variables out for debugging. ObjectWalker sends each node through
 * accept() to the matching visit(), which logs a line; for a composite, logParent() then walks the
 * bounds and children one level further in. The visitor's return values carry nothing, as the log
 * is the output. generateDependencyGraph() stands apart and returns Graphviz text that shows which
 * variables use which functions.
 */
#include "tree/treeutils.h"

#include <norvane/abstractexpressionvisitor.h>
#include <norvane/norvaneutils.h>
#include <norvane/variables.h>

#include <QDebug>

using namespace Norvane;

namespace NorvaneUtils {
namespace {

/// Logs one line for each node, indented by its level.
class ObjectWalker final : public AbstractExpressionVisitor
{
public:
    explicit ObjectWalker(const QByteArray& prefix)
        : m_prefix(prefix)
    {
    }

    void walk(const Object* node)
    {
        // Null gets a line too, so a gap in a broken tree shows up at its level.
        if (node)
            node->accept(this);
        else
            log("Null");
    }

    /// Logs a line of the given items at the current level.
    template <class... Items>
    QVariant log(const Items&... items) const
    {
        // At level 2 a line starts with the prefix followed by two bars. The array is kept in a
        // variable because constData() points into it, and is passed as a plain pointer so that
        // QDebug prints it without quotes.
        const QByteArray bars = m_prefix + QByteArray(" |_____").repeated(m_indent);
        ((qDebug() << bars.constData()) << ... << items);
        return result();
    }

    QVariant visit(const None* none) override { return log("| none: ", none->toString()); }
    QVariant visit(const Operator* op) override { return log("| operator: ", op->toString(), op->name()); }
    QVariant visit(const CustomObject* object) override { return log("| custom ", object); }
    QVariant visit(const Vector* vector) override { return logParent(vector, "| vector: ", vector->size()); }
    QVariant visit(const List* list) override { return logParent(list, "| list: ", list->size()); }
    QVariant visit(const Matrix* matrix) override { return logParent(matrix, "| matrix: "); }
    QVariant visit(const MatrixRow* row) override { return logParent(row, "| matrix: "); }

    QVariant visit(const Ci* identifier) override
    {
        const int depth = identifier->depth();
        // A negative depth stands for a variable that is looked up by name; any other is its
        // position on the stack.
        const QString place = depth < 0 ? QStringLiteral("symbols") : QStringLiteral("stack(%1)").arg(depth);
        return log("| variable: ", identifier->name(), "depth:", depth, "Val:", place);
    }

    QVariant visit(const Cn* number) override
    {
        return log("| num: ", number->value(), " format: ", int(number->format()));
    }

    QVariant visit(const Container* container) override
    {
        return logParent(container, "| cont: ", container->tagName());
    }

    QVariant visit(const Apply* apply) override
    {
        return logParent(apply, "| apply op:", apply->applyOperator().toString());
    }

    // The visitor interface asks for a value, but there is none to give, so the text is empty.
    QVariant result() const override { return QString(); }

private:
    template <class... Items>
    QVariant logParent(const Composite* parent, const Items&... items)
    {
        // The parent's own line has to come before the indent grows. The indent is then restored
        // after the last child, so siblings that follow line up with the parent.
        log(items...);
        ++m_indent;
        // Only applications have bounds; they are logged ahead of the children and at the same
        // level.
        if (const Apply* apply = objectCast<Apply>(parent))
            logBounds(apply);
        for (const Object* child : *parent)
            walk(child);
        --m_indent;
        return result();
    }

    void logBounds(const Apply* apply)
    {
        logLimit("ul: ", apply->upperLimit());
        logLimit("dl: ", apply->lowerLimit());
        if (!apply->boundVariables().isEmpty())
            log("bvars: ", apply->bvarStrings());
    }

    void logLimit(const char* label, const Object* limit)
    {
        if (!limit)
            return;
        log(label);
        // The limit appears under its label at the same level, and may be a whole tree with deeper
        // lines of its own.
        walk(limit);
    }

    int m_indent = 0;
    QByteArray m_prefix;
};

} // namespace

void objectWalker(const Expression& expression, const QByteArray& prefix)
{
    ObjectWalker walker(prefix);
    walker.walk(expression.tree());
    // Each parent has undone its indent by now, so this end mark has only the prefix before it.
    walker.log(";");
}

QString generateDependencyGraph(const Variables* variables)
{
    QString graph = QStringLiteral("digraph G {\n\tcheck [shape=doublecircle];\n\n");
    for (auto entry = variables->cbegin(); entry != variables->cend(); ++entry) {
        for (const QString& used : dependencies(entry.value())) {
            // Only uses of functions become edges: if f calls g and also reads a number n, the
            // graph gets f -> g and nothing for n. A variable that uses no function does not
            // appear. The edges follow the order of the hash, which is not fixed.
            if (isLambda(variables->value(used)))
                graph += QStringLiteral("\t%1 -> %2;\n").arg(entry.key(), used);
        }
    }
    return graph + QLatin1String("}\n");
}

} // namespace NorvaneUtils
