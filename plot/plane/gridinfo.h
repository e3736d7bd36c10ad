#pragma once

#include <norvane/plot/plotter2d.h>

namespace Norvane {

/// Where the lines of the grid lie in one painting. A position's index counts steps from the origin.
struct Plotter2D::GridInfo
{
    /// The indexes from the last at or before the view to the first at or beyond it. Empty by default.
    struct Indexes
    {
        qint64 first = 0;
        qint64 last = -1;

        bool isEmpty() const { return last < first; }
    };

    /// The distance between major positions: a power of ten that cuts the view into 10 to 100 parts.
    double inc = 1;
    /// Only every so many major positions get a number.
    int labelSkip = 1;
    /// The steps from one major position to the next; 1 if nothing is drawn at minor positions.
    int subdivisions = 1;
    Indexes horizontal;
    Indexes vertical;

    double step() const { return inc / subdivisions; }
    bool isMajor(qint64 index) const { return index % subdivisions == 0; }

    /// Calls @p visit with the index and the coordinate of each position along an axis, except the origin.
    template <typename Visit>
    void forEachPosition(Qt::Orientation axis, Visit visit) const
    {
        const Indexes& indexes = axis == Qt::Horizontal ? horizontal : vertical;
        for (qint64 index = indexes.first; index <= indexes.last; ++index) {
            if (index != 0)
                visit(index, static_cast<double>(index) * step());
        }
    }
};

} // namespace Norvane
