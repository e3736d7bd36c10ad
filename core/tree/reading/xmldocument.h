#pragma once

#include <QDomDocument>

namespace Norvane {

enum class XmlOutcome { Read, Malformed, TooDeep };

/// Fills @p document from @p text. QDomDocument::setContent() will not do: it overflows the stack on deep
/// input and drops text that is only white space. An entity that the text does not define, such as `&pi;`,
/// is kept as it is spelled.
XmlOutcome readXml(const QString& text, QDomDocument& document);

} // namespace Norvane
