#pragma once

#include <norvane/expressiontype.h>

namespace Norvane {

class Effort;

/// The ways in which an expression can be typed; none if it has a type error. A reading is a type without
/// alternatives, and holds all its assumptions at its top. The readings of one expression assume something of
/// the same names, and their variables have nothing to do with those of any other expression.
using Readings = QList<ExpressionType>;

Readings toReadings(const ExpressionType& type);
/// An Error, the only reading, or a Many.
ExpressionType toType(const Readings& readings);

/// The type of @p reading alone, fit to be contained in another.
ExpressionType bare(ExpressionType reading);
/// Each of @p readings alone.
Readings bareAll(Readings readings);
/// @p type under the assumptions of @p reading.
ExpressionType assuming(ExpressionType type, const ExpressionType& reading);

/// Whether @p reading is so large that pruned() has no room for a second one like it.
bool crowdsOutOthers(const ExpressionType& reading);
/// Whether @p reading assumes something of so many names that rebuilding it costs more than joining it
/// with another as large.
bool assumesMuch(const ExpressionType& reading);

/// @p readings in their order, without repeats and cut down to a bounded number. The one with the simplest
/// types always stays; next come those that assume the fewest different kinds of value, such as all matrices.
/// Those that are cut go to @p cut, if it is given.
Readings pruned(const Readings& readings, Effort& effort, Readings* cut = nullptr);

} // namespace Norvane
