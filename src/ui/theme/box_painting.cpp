#include "ui/theme/box_painting.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QPainterPath boxPath(const QRectF &rect, qreal radius, bool topCornersOnly) {
    QPainterPath path;
    if (radius <= 0) {
        path.addRect(rect);
        return path;
    }
    if (!topCornersOnly) {
        path.addRoundedRect(rect, radius, radius);
        return path;
    }
    const qreal d = 2 * radius;
    path.moveTo(rect.bottomLeft());
    path.lineTo(rect.left(), rect.top() + radius);
    path.arcTo(QRectF(rect.left(), rect.top(), d, d), 180, -90);
    path.lineTo(rect.right() - radius, rect.top());
    path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 90, -90);
    path.lineTo(rect.bottomRight());
    path.closeSubpath();
    return path;
}

} // namespace

void paintBox(QPainter &painter, const QRectF &rect, const BoxLook &look) {
    const bool bordered = look.borderWidth > 0 && look.border.alpha() > 0;
    if (look.fill.alpha() == 0 && !bordered)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, look.radius > 0);
    // The border lies inside the rectangle; the fill reaches under it.
    const qreal half = bordered ? look.borderWidth / 2 : 0;
    const QRectF edge = rect.adjusted(half, half, -half, -half);
    painter.setPen(bordered ? QPen(look.border, look.borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(look.fill);
    painter.drawPath(boxPath(edge, std::max<qreal>(0, look.radius - half), look.topCornersOnly));
    painter.restore();
}
