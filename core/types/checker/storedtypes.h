#pragma once

#include "tree/namefacts.h"

#include <norvane/expressiontype.h>

#include <QStringList>

namespace Norvane {

/// The types of stored values, kept from one check to the next for as long as the values that they rest on
/// and the signatures of the built-in functions stay the same.
class StoredTypes : public NameFacts<ExpressionType>
{
public:
    void follow(const Variables* table, const QMap<QString, ExpressionType>& signatures)
    {
        if (!signatures.isSharedWith(m_signatures)) {
            clear();
            m_signatures = signatures;
        }
        NameFacts::follow(table);
    }

private:
    /// A copy of the signatures as they were, which shares their data until they change.
    QMap<QString, ExpressionType> m_signatures;
};

} // namespace Norvane
