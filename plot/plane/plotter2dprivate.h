#pragma once

#include <QAbstractItemModel>
#include <QPointer>

namespace Norvane {

class Plotter2D;

/// Receives the model's signals for a Plotter2D, which cannot be a QObject because its hosts are.
class Plotter2DPrivate : public QObject
{
public:
    explicit Plotter2DPrivate(Plotter2D* plotter)
        : m_plotter(plotter)
    {
    }

    QAbstractItemModel* model() const { return m_model; }
    void setModel(QAbstractItemModel* model);

    double devicePixelRatio = 1;
    /// Ordinary plots have infinite points, and are painted many times a second: only the first is logged.
    bool hasLoggedInfinity = false;

private:
    QPointer<QAbstractItemModel> m_model;
    Plotter2D* const m_plotter;
};

} // namespace Norvane
