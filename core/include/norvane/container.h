#pragma once

#include <norvane/composite.h>

#include <QList>
#include <QMap>
#include <QStringList>

namespace Norvane {

class Ci;

/// Groups its children under one of the structuring elements of content MathML.
class NORVANE_CORE_EXPORT Container final : public Composite
{
public:
    enum ContainerType {
        none,
        math,      ///< The root of a document.
        declare,   ///< An identifier and its value.
        lambda,    ///< bvar children, then the body.
        bvar,      ///< One identifier.
        uplimit,   ///< The upper limit of a bounded operation.
        downlimit, ///< The lower limit of a bounded operation.
        piece,     ///< A value and its condition.
        piecewise, ///< Pieces, then perhaps an otherwise.
        otherwise, ///< The value when no piece applies.
        domainofapplication
    };

    explicit Container(ContainerType type);
    Container(const Container& other);

    static constexpr bool covers(ObjectType type) { return type == container; }

    /// The kinds by their element names, without none.
    static const QMap<QString, ContainerType> m_nameToType;
    /// none if @p tag names no container.
    static ContainerType toContainerType(const QString& tag);

    ContainerType containerType() const { return m_containerType; }
    QString tagName() const;
    /// Whether a container of this kind stands for a value.
    bool isNumber() const;

    /// The identifiers of the bvar children, borrowed.
    QList<Ci*> bvarCi() const;
    int bvarCount() const;
    QStringList bvarStrings() const;
    /// The first child that is a container of the given kind, borrowed, or null.
    Container* extractType(ContainerType type) const;

    /// Compares the children, not the kinds of container.
    bool operator==(const Container& other) const { return hasEqualChildren(other); }

    QVariant accept(AbstractExpressionVisitor* visitor) const override;
    /// Whether no child is other than zero.
    bool isZero() const override;
    Container* copy() const override;

private:
    ContainerType m_containerType;
};

} // namespace Norvane
