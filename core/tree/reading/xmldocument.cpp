#include "tree/reading/xmldocument.h"

#include <norvane/sizelimits.h>

#include <QXmlStreamReader>

namespace Norvane {

namespace {

class LiteralEntities : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString& name) override
    {
        return QStringLiteral("&amp;%1;").arg(name);
    }
};

QDomElement currentElement(const QXmlStreamReader& xml, QDomDocument& document)
{
    QDomElement element = document.createElement(xml.qualifiedName().toString());
    for (const QXmlStreamAttribute& attribute : xml.attributes())
        element.setAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    return element;
}

} // namespace

XmlOutcome readXml(const QString& text, QDomDocument& document)
{
    LiteralEntities entities;
    QXmlStreamReader xml(text);
    xml.setNamespaceProcessing(false);
    xml.setEntityResolver(&entities);

    document = QDomDocument(QString());
    QDomNode parent = document;
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (++depth > Limits::nesting)
                return XmlOutcome::TooDeep;
            parent = parent.appendChild(currentElement(xml, document));
        } else if (xml.isEndElement()) {
            --depth;
            parent = parent.parentNode();
        } else if (xml.isCharacters() && depth > 0) {
            // A copy of its own: the reader's text may share a buffer far larger than itself.
            const QStringRef characters = xml.text();
            parent.appendChild(document.createTextNode(QString(characters.unicode(), characters.size())));
        }
    }
    return xml.hasError() ? XmlOutcome::Malformed : XmlOutcome::Read;
}

} // namespace Norvane
