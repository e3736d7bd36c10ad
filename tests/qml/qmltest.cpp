// Runs the test cases written in QML, and lets them look at what the items draw.

#include <QAbstractItemModel>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQuickTest/quicktest.h>

#include "support/seed.h"

/// Known to the test cases as "seeds".
class Seeds : public QObject
{
    Q_OBJECT

public:
    /// The seed of a random test case, as testSeed() gives it.
    Q_INVOKABLE quint32 of(quint32 fallback) const { return testSeed(fallback); }
};

/// Known to the test cases as "pictures".
class Pictures : public QObject
{
    Q_OBJECT

public:
    /// A place for a file that is removed after the run.
    Q_INVOKABLE QUrl url(const QString& name) const { return QUrl::fromLocalFile(m_folder.filePath(name)); }
    Q_INVOKABLE QImage load(const QUrl& url) const { return QImage(url.toLocalFile()); }

    /// The part of the window that @p item covers, in device pixels.
    Q_INVOKABLE QImage onScreen(QQuickItem* item) const
    {
        const QRectF area = item->mapRectToScene(item->boundingRect());
        const double ratio = item->window()->effectiveDevicePixelRatio();
        return item->window()->grabWindow().copy(
            QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
    }

    Q_INVOKABLE QSize size(const QImage& image) const { return image.size(); }
    Q_INVOKABLE bool same(const QImage& a, const QImage& b) const
    {
        return !a.isNull()
               && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
    }

    /// Gives the last plot of @p model a colour that no grid or axis has.
    Q_INVOKABLE void markLastPlot(QAbstractItemModel* model) const
    {
        model->setData(model->index(model->rowCount() - 1, 0), QColor(Qt::magenta), Qt::DecorationRole);
    }

    /// The rectangle around the marked plots; empty if none shows.
    Q_INVOKABLE QRect marked(const QImage& image) const
    {
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor color = image.pixelColor(x, y);
                if (std::min(color.red(), color.blue()) - color.green() > 100)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }

public Q_SLOTS:
    void qmlEngineAvailable(QQmlEngine* engine)
    {
        engine->rootContext()->setContextProperty("pictures", this);
        engine->rootContext()->setContextProperty("seeds", &m_seeds);
    }

private:
    QTemporaryDir m_folder;
    Seeds m_seeds;
};

QUICK_TEST_MAIN_WITH_SETUP(qml, Pictures)

#include "qmltest.moc"
