/*
 * Answers what Qt asks of a paint device with the values of the device that the lent painter
 * already paints on, so that sizes and resolutions match the real target.
 */
#include "plane/lentpainter.h"

#include <QPainter>

namespace Norvane {

// The device is looked up once, here, so the painter must already be active: an inactive one has
// no device to ask later.
LentPainterDevice::LentPainterDevice(QPainter* painter)
    : m_painter(painter)
    , m_device(painter->device())
{
}

int LentPainterDevice::devType() const
{
    return m_device->devType();
}

QPaintEngine* LentPainterDevice::paintEngine() const
{
    return m_painter->paintEngine();
}

int LentPainterDevice::metric(PaintDeviceMetric metric) const
{
    // The other device's metric() is not ours to call, but each metric has a public reader.
    switch (metric) {
    case PdmWidth:
        return m_device->width();
    case PdmHeight:
        return m_device->height();
    case PdmWidthMM:
        return m_device->widthMM();
    case PdmHeightMM:
        return m_device->heightMM();
    case PdmNumColors:
        return m_device->colorCount();
    case PdmDepth:
        return m_device->depth();
    case PdmDpiX:
        return m_device->logicalDpiX();
    case PdmDpiY:
        return m_device->logicalDpiY();
    case PdmPhysicalDpiX:
        return m_device->physicalDpiX();
    case PdmPhysicalDpiY:
        return m_device->physicalDpiY();
    case PdmDevicePixelRatio:
        return m_device->devicePixelRatio();
    case PdmDevicePixelRatioScaled:
        // This metric is a whole number, so the ratio is scaled up before rounding; a plain 1.5
        // would become 2.
        return qRound(m_device->devicePixelRatioF() * devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

} // namespace Norvane
