#pragma once

#include <QProxyStyle>

// The application's style: another style (Fusion) as it is, but the texts of labels and buttons
// are drawn as drawnText gives them, so that a selector that draws nothing does not load a font.
class DrawnTextStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
};
