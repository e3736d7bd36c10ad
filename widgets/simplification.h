#pragma once

#include <norvane/expression.h>

#include <optional>

namespace Norvane {

/// Nothing if @p expression has errors; what simplifying cannot change stays as it is. It uses an analyzer of
/// its own, so that unfinished text can touch neither the host's state nor its variables.
std::optional<Expression> simplified(const Expression& expression);

/// Whether simplified() can be expected to be done before the user notices. It works out every sum and
/// product that has no unknowns, term by term, and a few more digits in a limit make that take minutes.
bool simplifiesQuickly(const Expression& expression);

} // namespace Norvane
