#pragma once

#include <QXmlStreamReader>

namespace Norvane {

enum class XmlOutcome { Read, Malformed, TooDeep };

/// An XML reader that keeps an entity that the text does not define, such as `&pi;`, as it is spelled.
class XmlStream
{
public:
    explicit XmlStream(const QString& text);
    Q_DISABLE_COPY(XmlStream)

    QXmlStreamReader& reader() { return m_xml; }

private:
    class LiteralEntities : public QXmlStreamEntityResolver
    {
    public:
        QString resolveUndeclaredEntity(const QString& name) override;
    };

    LiteralEntities m_entities;
    QXmlStreamReader m_xml;
};

/// Whether @p text is well formed and not nested too deep to be read.
XmlOutcome checkXml(const QString& text);

} // namespace Norvane
