// The types of declarations, lambdas and piecewise definitions.

#include <norvane/expressiontypechecker.h>

#include "tree/nodes/nodes.h"
#include "types/checker/inference.h"
#include "types/checker/scopedbinding.h"
#include "types/typeshapes.h"

#include <QCoreApplication>

namespace Norvane {

QVariant ExpressionTypeChecker::visit(const Container* container)
{
    switch (container->containerType()) {
    case Container::declare:
        return found(declarationReadings(container));
    case Container::lambda:
        return found(lambdaReadings(container));
    case Container::piece:
        return found(pieceReadings(container));
    case Container::piecewise:
        return found(piecewiseReadings(container));
    default:
        // A container not listed above is transparent and takes its only child's type; with no
        // child or several it has no readings, and no error is added here.
        if (container->size() != 1)
            return found({});
        descend(container->at(0));
        return QString();
    }
}

Readings ExpressionTypeChecker::declarationReadings(const Container* declaration)
{
    // Anything but an identifier and a value gives up the whole check.
    const Ci* identifier = declaration->size() == 2 ? objectCast<Ci>(declaration->at(0)) : nullptr;
    return identifier ? definitionReadings(identifier->name(), declaration->last()) : malformed();
}

Readings ExpressionTypeChecker::lambdaReadings(const Container* lambda)
{
    if (lambda->isEmpty())
        return malformed();
    const QStringList parameters = lambda->bvarStrings();
    // Must be in place before the body is visited: a name bound to Any gets a fresh variable and
    // an assumption at each use, which abstracted() turns into the parameter's type.
    const Binding binding(m_boundTypes, parameters, ExpressionType(ExpressionType::Any));
    const Readings body = readingsOf(lambda->last());
    // A body without readings still yields one function, with an empty result type.
    return m_inference->abstracted(parameters, body.isEmpty() ? Readings{ExpressionType()} : body);
}

Readings ExpressionTypeChecker::pieceReadings(const Container* piece)
{
    if (piece->size() != 2)
        return malformed();
    // If the condition does not fit, narrowed() returns the boolean type itself, so the piece can
    // still take its value's type.
    const Readings condition = narrowed(piece->last(), readingsOf(piece->last()), TypeShapes::boolean());
    // The condition's type is dropped but its assumptions stay: with an unknown x as both value
    // and condition, the piece is boolean.
    return m_inference->combine(
        readingsOf(piece->at(0)), condition,
        [](Unifier&, const ExpressionType& value, const ExpressionType&) { return value; });
}

Readings ExpressionTypeChecker::piecewiseReadings(const Container* piecewise)
{
    const Readings common = checkElements(piecewise);
    if (common.isEmpty())
        addError(QCoreApplication::tr("Could not determine the type for piecewise"));
    return common;
}

} // namespace Norvane
