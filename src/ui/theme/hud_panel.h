#pragma once

#include "ui/theme/glow.h"

#include <QColor>
#include <QFrame>
#include <QMargins>

#include <optional>

class QPainter;

// The decoration of a glowing HUD panel.
struct PanelLook {
    qreal radius = 16;
    QColor fillStart; // top-left corner of the diagonal fill
    QColor fillEnd;   // bottom-right corner
    QColor border;
    qreal borderWidth = 1;
    Glow glow;
};

// The panel of the given glow strength, tinted (accent when no tint is given).
PanelLook hudPanel(qreal strength, std::optional<QColor> tint = std::nullopt);

// Paints the panel's fill and border over the rectangle (the glow is painted outside it).
void paintPanel(QPainter &painter, const QRectF &rect, const PanelLook &look);

// A frame drawn as a HUD panel; its glow is painted behind it, beyond its edges. Set the inner spacing with
// setContentsMargins().
class HudPanel : public QFrame {
    Q_OBJECT
public:
    explicit HudPanel(qreal strength, std::optional<QColor> tint = std::nullopt, QWidget *parent = nullptr);
    explicit HudPanel(QWidget *parent = nullptr);

    const PanelLook &look() const { return m_look; }
    qreal strength() const { return m_strength; }
    std::optional<QColor> tint() const { return m_tint; }
    void setStrength(qreal strength);
    void setTint(std::optional<QColor> tint);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void restyle();

    qreal m_strength = 0.35;
    std::optional<QColor> m_tint;
    PanelLook m_look;
    GlowHalo *m_halo;
    std::optional<QMargins> m_inner; // the inner spacing last given, other than none
};
