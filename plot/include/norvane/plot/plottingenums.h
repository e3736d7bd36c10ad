#pragma once

#include <QFlags>
#include <QMetaType>

namespace Norvane {

/// The space in which a plot lies.
enum Dimension : int { Dim1D = 1, Dim2D = 2, Dim3D = 4 };
Q_DECLARE_FLAGS(Dimensions, Dimension)
Q_DECLARE_OPERATORS_FOR_FLAGS(Dimensions)

/// The coordinates in which a kind of plot takes its parameters.
enum CoordinateSystem { Cartesian = 1, Polar = 2, Cylindrical = 3 };

/// The pattern behind plane curves.
enum GridStyle { Squares = 1, Circles = 2, Crosses = 3, HorizontalLines = 4, VerticalLines = 5 };

/// An axis of the 3D view.
enum CartesianAxis { XAxis = 1, YAxis = 2, ZAxis = 3, NoAxis = 4 };

/// Which plots a host wants its user to attend to.
enum PlottingFocusPolicy { FocusOnCurrent = 0, FocusOnAll = 1 };

} // namespace Norvane

Q_DECLARE_METATYPE(Norvane::Dimension)
