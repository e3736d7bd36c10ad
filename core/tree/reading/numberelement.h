#pragma once

#include <norvane/explexer.h>

#include <algorithm>

namespace Norvane {

/// The cn element for a number as it was written: a real one if it has a point or an exponent.
inline QString numberElement(const QString& text)
{
    const bool isReal =
        std::any_of(text.begin(), text.end(), [](QChar c) { return c == u'.' || c == u'e' || c == u'E'; });
    return QLatin1String(isReal ? "<cn type='real'>" : "<cn>") + ExpLexer::escape(text)
           + QLatin1String("</cn>");
}

} // namespace Norvane
