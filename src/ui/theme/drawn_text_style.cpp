#include "ui/theme/drawn_text_style.h"

#include "ui/widgets/drawn_text.h"

#include <QPainter>

void DrawnTextStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                                  bool enabled, const QString &text, QPalette::ColorRole textRole) const {
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, drawnText(text, painter->font()),
                              textRole);
}
