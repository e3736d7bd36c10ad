/*
 * Walks XML text with a reader that passes undeclared entities through as text, and reports
 * whether the whole of it can be read.
 */
#include "tree/reading/xmldocument.h"

#include <norvane/sizelimits.h>

namespace Norvane {

QString XmlStream::LiteralEntities::resolveUndeclaredEntity(const QString& name)
{
    // The ampersand is escaped because the reader parses the replacement too: pi becomes &amp;pi;
    // here and &pi; in the text.
    return QStringLiteral("&amp;%1;").arg(name);
}

XmlStream::XmlStream(const QString& text)
    : m_xml(text)
{
    m_xml.setNamespaceProcessing(false);
    m_xml.setEntityResolver(&m_entities);
}

XmlOutcome checkXml(const QString& text)
{
    XmlStream stream(text);
    QXmlStreamReader& xml = stream.reader();
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        // The root counts as level 1, so a text with exactly Limits::nesting levels still passes.
        if (xml.isStartElement() && ++depth > Limits::nesting)
            return XmlOutcome::TooDeep;
        if (xml.isEndElement())
            --depth;
    }
    return xml.hasError() ? XmlOutcome::Malformed : XmlOutcome::Read;
}

} // namespace Norvane
