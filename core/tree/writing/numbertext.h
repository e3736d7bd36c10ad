#pragma once

#include "tree/nodes/nodes.h"

namespace Norvane {

/// @p value to twelve significant digits.
QString realText(double value);

/// The formula by which every notation shows a complex number, such as 3-2*i, without the parts that are
/// too small to show. Its own numbers are real.
ObjectPtr complexFormula(const Cn* number);

} // namespace Norvane
