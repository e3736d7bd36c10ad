#pragma once

#include <QLabel>

/// A small frameless window with a line of rich text, which a click dismisses.
class HelpTip : public QLabel
{
public:
    explicit HelpTip(QWidget* parent);

    /// Appears at the global @p position, or glides there if it is showing already.
    void present(const QString& html, const QPoint& position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
