#pragma once

#include <QColor>

// Colours shared by every screen.
namespace colors {
inline const QColor accent = QColor::fromRgba(0xFFFF4F7B);
inline const QColor danger = QColor::fromRgba(0xFFFF4D6D);
inline const QColor amber = QColor::fromRgba(0xFFFFB23F);
inline const QColor green = QColor::fromRgba(0xFF2BF0A0);
inline const QColor gold = QColor::fromRgba(0xFFFFC857);

// Roles of the HUD theme.
inline const QColor onPrimary = QColor::fromRgba(0xFF04070D); // text and icons on the accent
inline const QColor surface = QColor::fromRgba(0xFF0E1424);   // cards, dialogs, sheets, menus
inline const QColor onSurface = QColor::fromRgba(0xFFE7ECFA); // text on surfaces
inline const QColor muted = QColor::fromRgba(0xFF93A0BE);     // muted text and icons
inline const QColor highest = QColor::fromRgba(0xFF172036);   // highest container (progress tracks)
inline const QColor outline = QColor::fromRgba(0xFF26324D);
inline const QColor page = QColor::fromRgba(0xFF070A12); // page background
inline const QColor bar = QColor::fromRgba(0xFF090D18);  // app bar, navigation rail and bar
inline const QColor drawer = QColor::fromRgba(0xFF0A0F1C);
inline const QColor fill = QColor::fromRgba(0xFF111A2E);     // text inputs, chips, snack bars
inline const QColor pillText = QColor::fromRgba(0xFFFFC2D1); // text of a pill without a colour

// c with its opacity multiplied by the given factor.
inline QColor withOpacity(QColor c, qreal opacity) {
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

// The accent at the given opacity (tints, hovers, borders).
inline QColor accentAt(qreal opacity) {
    return withOpacity(accent, opacity);
}

// top at the given opacity laid over the opaque base.
inline QColor over(const QColor &base, const QColor &top, qreal opacity) {
    const qreal a = top.alphaF() * opacity;
    return QColor::fromRgbF(float(top.redF() * a + base.redF() * (1 - a)),
                            float(top.greenF() * a + base.greenF() * (1 - a)),
                            float(top.blueF() * a + base.blueF() * (1 - a)), base.alphaF());
}
} // namespace colors
