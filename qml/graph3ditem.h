#pragma once

#include <norvane/variables.h>

#include <QAbstractItemModel>
#include <QQuickFramebufferObject>
#include <QUrl>

class Plotter3DRenderer;

/// The QML type Graph3DView: the space curves and surfaces of a model, at first an empty one of its own.
/// The item takes no input; a script turns and zooms it with rotate() and scale().
class Graph3DItem : public QQuickFramebufferObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList filters READ filters CONSTANT)
    Q_PROPERTY(QAbstractItemModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    explicit Graph3DItem(QQuickItem* parent = nullptr);

    QAbstractItemModel* model() const;
    /// Borrows @p model. Null is allowed, and is what the model becomes when it is destroyed.
    void setModel(QAbstractItemModel* model);
    /// The formats of save(), as filters for a file dialog.
    QStringList filters() const;

    /// The reasons why nothing was added to the model, or an empty list.
    Q_INVOKABLE QStringList addFunction(const QString& expression,
                                        const QSharedPointer<Norvane::Variables>& vars = {});
    /// Turns the scene for a pointer movement in pixels.
    Q_INVOKABLE void rotate(double x, double y);
    /// Multiplies the field of view by @p factor.
    Q_INVOKABLE void scale(double factor);
    /// Returns to the first rotation.
    Q_INVOKABLE void resetViewport();
    /// As Plotter3DES::save(). For a picture the item must be in a window.
    Q_INVOKABLE bool save(const QUrl& url);

    Renderer* createRenderer() const override;

Q_SIGNALS:
    void modelChanged(QAbstractItemModel* model);

protected:
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void follow(QAbstractItemModel* model);

    Plotter3DRenderer* const m_plotter;
};
