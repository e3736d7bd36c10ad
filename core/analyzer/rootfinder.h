#pragma once

#include <norvane/cn.h>

#include <QVector>

#include <optional>

namespace Norvane {

enum class Roots {
    All,
    /// One root may stand for all those of a function that has many, as 0 does for the sine.
    Principal
};

/// Where @p expression, simplified and with one unknown, may be zero. Some candidates may lie where it has no
/// value. Nothing if there may be roots beyond the few rules known here: products, quotients, and the unknown
/// or an invertible function of it, plus or minus a number.
std::optional<QVector<Cn>> findRoots(const Object* expression, Roots wanted);

} // namespace Norvane
