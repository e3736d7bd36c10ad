#pragma once

#include <norvane/plot/plotter3des.h>
#include <norvane/widgets/export.h>

#include <QItemSelectionModel>
#include <QOpenGLWidget>

namespace Norvane {

/// Shows the space curves and surfaces of the model given to setModel().
///
/// Dragging with the left button and the arrow keys rotate: freely after setUseSimpleRotation(), otherwise
/// about the axis that a click on its arrow has locked. The wheel and the keys W and S zoom.
class NORVANE_WIDGETS_EXPORT PlotsView3DES : public QOpenGLWidget, public Plotter3DES
{
    Q_OBJECT

public:
    /// Without a model until setModel().
    explicit PlotsView3DES(QWidget* parent = nullptr);
    ~PlotsView3DES() override;

    /// Borrows @p selection, which may be null or be deleted later. It does not affect the picture.
    void setSelectionModel(QItemSelectionModel* selection) { m_selection = selection; }

    /// Always -1: no plot is singled out.
    int currentPlot() const override { return -1; }
    void modelChanged() override;
    void renderGL() override;
    QImage grabImage() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;

private Q_SLOTS:
    void updateFuncs(const QModelIndex& first, const QModelIndex& last);
    void addFuncs(const QModelIndex& parent, int first, int last);
    void removeFuncs(const QModelIndex& parent, int first, int last);

private:
    void disconnectModel();
    void releaseResources();
    CartesianAxis axisAt(const QPoint& position);

    QPointer<QItemSelectionModel> m_selection;
    /// The buttons that were held right after the last press.
    Qt::MouseButtons m_buttons;
    QPoint m_old{-1, -1};
    QVector<QMetaObject::Connection> m_modelConnections;
};

} // namespace Norvane
