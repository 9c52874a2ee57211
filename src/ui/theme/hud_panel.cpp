#include "ui/theme/hud_panel.h"

#include "ui/theme/colors.h"
#include "ui/widgets/accessible/accessible_factory.h"

#include <QEvent>
#include <QPainter>

PanelLook hudPanel(qreal strength, std::optional<QColor> tint) {
    const QColor c = tint.value_or(colors::accent);
    PanelLook look;
    look.fillStart = colors::over(colors::surface, c, 0.10);
    look.fillEnd = colors::withOpacity(colors::surface, 0.92);
    look.border = colors::withOpacity(c, 0.38);
    look.glow = neonGlow(c, strength);
    return look;
}

void paintPanel(QPainter &painter, const QRectF &rect, const PanelLook &look) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(rect.topLeft(), rect.bottomRight());
    fill.setColorAt(0, look.fillStart);
    fill.setColorAt(1, look.fillEnd);
    // The border is drawn inside the rectangle, as a decoration's border is.
    const qreal half = look.borderWidth / 2;
    const QRectF edge = rect.adjusted(half, half, -half, -half);
    painter.setPen(QPen(look.border, look.borderWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(edge, look.radius - half, look.radius - half);
    painter.restore();
}

HudPanel::HudPanel(qreal strength, std::optional<QColor> tint, QWidget *parent)
    : QFrame(parent)
    , m_strength(strength)
    , m_tint(tint)
    , m_halo(new GlowHalo(this)) {
    installAccessibleFactory();
    setAttribute(Qt::WA_TranslucentBackground);
    restyle();
}

HudPanel::HudPanel(QWidget *parent)
    : HudPanel(0.35, std::nullopt, parent) {}

void HudPanel::setStrength(qreal strength) {
    m_strength = strength;
    restyle();
}

void HudPanel::setTint(std::optional<QColor> tint) {
    m_tint = tint;
    restyle();
}

void HudPanel::restyle() {
    m_look = hudPanel(m_strength, m_tint);
    m_halo->setGlow(m_look.glow, m_look.radius);
    update();
}

void HudPanel::changeEvent(QEvent *event) {
    // QFrame keeps its frame in the contents margins and sets them again on a change of style;
    // for a panel not laid out yet (too small for its margins) it sets them to the frame alone,
    // and the content would then run over the border. The panel has no frame: keep its margins.
    const QMargins inner = contentsMargins();
    QFrame::changeEvent(event);
    if (event->type() == QEvent::StyleChange && contentsMargins() != inner)
        setContentsMargins(inner);
}

void HudPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintPanel(p, QRectF(rect()), m_look);
}
