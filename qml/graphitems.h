#pragma once

// What the two graph items have in common.

#include <norvane/plot/plottingenums.h>
#include <norvane/variables.h>

#include <QPoint>
#include <QSize>
#include <QStringList>

class QAbstractItemModel;

/// PlotsModel::addFunction() if @p model is such a model. Any other, or null, gives an error.
QStringList addFunctionTo(QAbstractItemModel* model, const QString& expression, Norvane::Dimension dimension,
                          const QSharedPointer<Norvane::Variables>& variables);

/// Drops the fractions of a distance that comes from a script, and may thus be infinite or no number at all.
QPoint wholePixels(double x, double y);

/// Rounds the size of an item, which a script may have made infinite.
QSize pixelSize(const QSizeF& size);
