#pragma once

#include <norvane/abstractlexer.h>

#include <QStringList>
#include <QXmlStreamReader>

/// Reads numbers, identifiers, operators, fractions, superscripts and square roots of presentation MathML
/// as tokens of the infix language. The first lex() reads the whole document, so error() is final from then
/// on. The tokens have no positions.
class NORVANE_CORE_EXPORT MathMLPresentationLexer : public AbstractLexer
{
public:
    explicit MathMLPresentationLexer(const QString& source);

protected:
    void getToken() override;

private:
    void startElement(const QString& name);
    void endElement();
    void readText(const QString& text);
    void readOperator(const QString& symbol);

    /// Whether the innermost open element is read as a call, with its children for arguments.
    bool isInsideCall() const;
    void dropTrailingComma();

    QXmlStreamReader m_xml;
    /// The open elements, innermost last.
    QStringList m_elementStack;
};
