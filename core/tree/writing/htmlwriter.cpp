/*
 * Turns an expression tree into infix text wrapped in HTML spans. Expression::toHtml builds a
 * temporary writer, whose constructor walks the whole tree, and then takes the collected text.
 * InfixWriter settles the order of the pieces and the parentheses, while the overrides here settle
 * the markup around each piece.
 */
#include "tree/writing/infixwriter.h"

#include <norvane/explexer.h>
#include <norvane/expression.h>

#include <QCoreApplication>

namespace Norvane {
namespace {

QString span(const char* role, const QString& text)
{
    return QStringLiteral("<span class='%1'>%2</span>").arg(QLatin1String(role), ExpLexer::escape(text));
}

/// Infix text in which the class of a span tells the role of each piece.
class HtmlExpressionWriter final : public InfixWriter
{
public:
    // The walk can run inside the constructor because the class is final, so the calls reach these
    // overrides, and because both span templates are initialised before the body starts.
    explicit HtmlExpressionWriter(const Object* tree) { writeTree(tree); }

private:
    void writeSymbol(const char* symbol) override
    {
        // A bare less-than sign would start a tag in HTML.
        put(m_symbolSpan.arg(QString::fromLatin1(symbol).replace(u'<', QLatin1String("&lt;"))));
    }
    void writeKeyword(const QString& keyword) override { put(m_keywordSpan.arg(keyword)); }
    void writeOperator(const Operator* op) override { put(span("func", op->name())); }
    void writeIdentifier(const Ci* identifier) override { put(identifier->toHtml()); }
    void writeNumber(const Cn* number) override { put(span("num", numberText(number))); }
    void writeString(const QString& characters) override { put(span("string", u'"' + characters + u'"')); }
    void writeCustomObject() override { put("Custom Object"); }

    const QString m_symbolSpan =
        QCoreApplication::translate("html representation of an operator", "<span class='op'>%1</span>");
    const QString m_keywordSpan =
        QCoreApplication::translate("html representation of an operator", "<span class='keyword'>%1</span>");
};

} // namespace

QString Ci::toHtml() const
{
    return span(m_function ? "func" : "var", m_name);
}

QString Expression::toHtml() const
{
    return HtmlExpressionWriter(tree()).text();
}

} // namespace Norvane
