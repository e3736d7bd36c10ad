#pragma once

#include <QLineF>
#include <QSizeF>

class QPainter;

namespace Norvane {

/// Draws what a widget of this @p size shows of @p line. QPainter itself goes wrong with huge coordinates;
/// here they may be anything. An infinite end lies just beyond the edge on its side. A line with NaN, or with
/// both ends infinite in the same coordinate, is not drawn.
void drawClippedLine(QPainter* painter, const QLineF& line, const QSizeF& size);

} // namespace Norvane
