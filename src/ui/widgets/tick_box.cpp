#include "ui/widgets/tick_box.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/accessible/accessible_factory.h"

#include <QPainter>

#include <cmath>

TickBox::TickBox(bool value, qreal size, QWidget *parent)
    : QAbstractButton(parent)
    , m_size(size) {
    installAccessibleFactory();
    setCheckable(true);
    setChecked(value);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
}

bool TickBox::event(QEvent *event) {
    return takePolish(this, event) || QAbstractButton::event(event);
}

QRectF TickBox::boxRect() const {
    const QSizeF box(m_size, m_size);
    return {QPointF((width() - m_size) / 2, (height() - m_size) / 2), box};
}

QSize TickBox::sizeHint() const {
    const int side = int(std::ceil(m_size)) + 8;
    return {side, side};
}

void TickBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(colors::withOpacity(colors::onSurface, isDown() ? 0.12 : 0.06));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    // The border of 2 lies inside the square.
    const QRectF box = boxRect().adjusted(1, 1, -1, -1);
    if (value()) {
        p.setPen(QPen(colors::green, 2));
        p.setBrush(colors::green);
        p.drawRoundedRect(box, 6, 6);
        const int mark = int(std::lround(0.7 * m_size));
        p.setFont(iconFont(mark));
        p.setPen(Qt::black);
        p.drawText(boxRect(), Qt::AlignCenter, QStringLiteral("check"));
    } else {
        p.setPen(QPen(colors::withOpacity(Qt::white, 0.38), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 6, 6);
    }
}
