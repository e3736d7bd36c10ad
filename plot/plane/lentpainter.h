#pragma once

#include <QPaintDevice>

class QPainter;

namespace Norvane {

/// A device that lends the painter already active on another device: a painter begun on it paints through
/// that one, with the state it has, and gives the state back when it ends. So code that opens painters of its
/// own, such as a host's Plotter2D::drawGrid(), can paint where only one painter may be active, as on an SVG
/// document, which each painter would begin anew.
class LentPainterDevice final : public QPaintDevice
{
public:
    /// @p painter must stay active while this device lives.
    explicit LentPainterDevice(QPainter* painter);

    int devType() const override;
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;
    QPainter* sharedPainter() const override { return m_painter; }

private:
    QPainter* const m_painter;
    const QPaintDevice* const m_device;
};

} // namespace Norvane
