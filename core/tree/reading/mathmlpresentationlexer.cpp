/*
 * Turns presentation MathML into the tokens of the expression language. getToken() reads the whole
 * source in one go and queues every token, with EndOfFile last. Elements that stand for a call
 * become a name and parenthesised arguments, guided by the stack of open elements. A comma follows
 * each argument and is taken back if no other comes: an mfrac of a and b gives divide ( a , b ).
 */
#include <norvane/mathmlpresentationlexer.h>

#include "tree/reading/numberelement.h"
#include <norvane/norvaneutils.h>

#include <QCoreApplication>
#include <QDebug>

namespace {

/// The function whose call @p element stands for; empty if it stands for none.
QString functionFor(QStringView element)
{
    if (element == u"mfrac")
        return QStringLiteral("divide");
    if (element == u"msup")
        return QStringLiteral("power");
    if (element == u"msqrt")
        return QStringLiteral("root");
    return {};
}

} // namespace

MathMLPresentationLexer::MathMLPresentationLexer(const QString& source)
    : AbstractLexer(source)
    , m_xml(source)
{
}

void MathMLPresentationLexer::getToken()
{
    // A parse error also ends this loop, and EndOfFile is still queued after it.
    while (!m_xml.atEnd()) {
        m_xml.readNext();
        if (m_xml.isStartElement())
            startElement(m_xml.name().toString());
        else if (m_xml.isEndElement())
            endElement();
        else if ((m_xml.isCharacters() || m_xml.isEntityReference()) && !m_elementStack.isEmpty())
            readText(m_xml.text().toString());
    }
    if (m_xml.hasError())
        m_error = m_xml.errorString();
    m_tokens.enqueue({EndOfFile, {}});
}

void MathMLPresentationLexer::startElement(const QString& name)
{
    // An operator among the children of a call joins its neighbours into one argument.
    if (name == QLatin1String("mo") && isInsideCall())
        dropTrailingComma();

    // Pushed first, so that isInsideCall() now asks about this element rather than its parent.
    m_elementStack.append(name);
    if (isInsideCall()) {
        m_tokens.enqueue({Identifier, functionFor(name)});
        m_tokens.enqueue({LeftParen, {}});
    }
}

void MathMLPresentationLexer::endElement()
{
    if (isInsideCall()) {
        dropTrailingComma();
        // A square root has one argument in MathML, while root is called with the degree as its
        // second: x becomes root ( x , 2 ).
        if (m_elementStack.last() == QLatin1String("msqrt")) {
            m_tokens.enqueue({Comma, {}});
            m_tokens.enqueue({Value, QStringLiteral("<cn>2</cn>")});
        }
        m_tokens.enqueue({RightParen, {}});
    }

    // With the element gone, isInsideCall() asks about its parent. An mo gets no comma, so that a,
    // + and b directly inside an mfrac stay one argument.
    const QString name = m_elementStack.takeLast();
    if (isInsideCall() && name != QLatin1String("mo"))
        m_tokens.enqueue({Comma, {}});
}

void MathMLPresentationLexer::readText(const QString& text)
{
    const QString& element = m_elementStack.last();
    const QString word = text.trimmed();
    if (element == QLatin1String("mn"))
        m_tokens.enqueue({Value, Norvane::numberElement(text)});
    else if (element == QLatin1String("mi"))
        m_tokens.enqueue({Identifier, ExpLexer::escape(text)});
    else if (element == QLatin1String("mo"))
        readOperator(word);
    else if (word == QLatin1String("if") || word == QLatin1String("otherwise"))
        m_tokens.enqueue({Question, text});
    else
        qDebug() << "dunno" << word;
}

void MathMLPresentationLexer::readOperator(const QString& symbol)
{
    const int type = operatorToken(symbol);
    // An unknown symbol sets the error and queues no token.
    if (type == Error)
        m_error = QCoreApplication::translate("Error message", "Unknown token '%1'")
                      .arg(NorvaneUtils::quoted(symbol));
    else
        m_tokens.enqueue({type, {}});
}

bool MathMLPresentationLexer::isInsideCall() const
{
    // Only the innermost element counts: within an mrow inside an mfrac this is false, so the
    // children of the mrow get no commas.
    return !m_elementStack.isEmpty() && !functionFor(m_elementStack.last()).isEmpty();
}

void MathMLPresentationLexer::dropTrailingComma()
{
    if (!m_tokens.isEmpty() && m_tokens.last().type == Comma)
        m_tokens.removeLast();
}
