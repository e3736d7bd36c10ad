#include "plotter3drenderer.h"

#include "graphitems.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>

namespace {

/// Needs a current context. Null if OpenGL has no framebuffer of that size.
QImage drawToImage(const Norvane::SpaceScene& scene, const QSize& size)
{
    QOpenGLFramebufferObject target(size, QOpenGLFramebufferObject::CombinedDepthStencil);
    if (!target.isValid() || !target.bind())
        return {};

    QOpenGLContext::currentContext()->functions()->glViewport(0, 0, size.width(), size.height());
    Norvane::SpaceRenderer().draw(scene);
    return target.toImage();
}

} // namespace

Plotter3DRenderer::Plotter3DRenderer(QQuickItem* item)
    : QObject(item)
    , m_quickItem(item)
{
}

void Plotter3DRenderer::renderGL()
{
    m_quickItem->update();
}

// The picture is drawn here and now, in a context of its own. To wait for the scene graph would take a nested
// event loop, and the QML engine aborts if that deletes the object whose handler asked for the picture.
QImage Plotter3DRenderer::grabImage()
{
    const QQuickWindow* window = m_quickItem->window();
    const QSize size = pixelSize(m_quickItem->size());
    if (!window || size.isEmpty())
        return {};

    // Without a render thread, the scene graph's context may be current on this one.
    QOpenGLContext* const previous = QOpenGLContext::currentContext();
    const auto restore = qScopeGuard([previous, surface = previous ? previous->surface() : nullptr] {
        if (previous)
            previous->makeCurrent(surface);
    });

    QOffscreenSurface surface(window->screen());
    surface.setFormat(window->requestedFormat());
    surface.create();
    QOpenGLContext context;
    context.setScreen(window->screen());
    context.setFormat(window->requestedFormat());
    return context.create() && context.makeCurrent(&surface) ? drawToImage(scene(), size) : QImage();
}
