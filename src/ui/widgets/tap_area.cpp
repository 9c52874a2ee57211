#include "ui/widgets/tap_area.h"

#include "ui/theme/colors.h"

#include <QLayout>
#include <QPainter>

TapArea::TapArea(QWidget *parent)
    : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize TapArea::sizeHint() const {
    return layout() ? layout()->sizeHint() : QSize(40, 40);
}

QSize TapArea::minimumSizeHint() const {
    return layout() ? layout()->minimumSize() : QSize(0, 0);
}

void TapArea::paintEvent(QPaintEvent *) {
    if (!underMouse() && !hasFocus() && !isDown())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(hasFocus() ? QPen(colors::withOpacity(colors::accent, 0.6), 1) : Qt::NoPen);
    p.setBrush(colors::withOpacity(colors::onSurface, isDown() ? 0.08 : 0.04));
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, 12, 12);
}
