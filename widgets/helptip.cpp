#include "helptip.h"

#include <QPropertyAnimation>
#include <QScreen>

HelpTip::HelpTip(QWidget* parent)
    : QLabel(parent,
             Qt::ToolTip | Qt::BypassWindowManagerHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFrameShape(QFrame::Box);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::RichText);
    // A long result breaks into lines between its words rather than run off the screen.
    setWordWrap(true);

    QPalette colors = palette();
    colors.setColor(backgroundRole(), colors.color(QPalette::Active, QPalette::ToolTipBase));
    colors.setColor(foregroundRole(), colors.color(QPalette::Active, QPalette::ToolTipText));
    setPalette(colors);
}

void HelpTip::present(const QString& html, const QPoint& position)
{
    setText(html);
    // A long result could ask for a wider window than the window system can make.
    resize(sizeHint().boundedTo(screen()->size()));

    if (isVisible()) {
        auto* glide = new QPropertyAnimation(this, "pos", this);
        glide->setEndValue(position);
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        move(position);
        show();
        raise();
    }
}

void HelpTip::mousePressEvent(QMouseEvent*)
{
    hide();
}
