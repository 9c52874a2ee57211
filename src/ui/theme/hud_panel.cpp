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

bool HudPanel::event(QEvent *event) {
    const bool done = QFrame::event(event);
    switch (event->type()) {
    case QEvent::ContentsRectChange:
        if (contentsMargins() != QMargins())
            m_inner = contentsMargins();
        break;
    case QEvent::Polish:
    case QEvent::StyleChange:
        // QFrame keeps its frame in the contents margins and sets them to the frame alone when the
        // style polishes it (a panel shown inside a window already on screen) or changes. The
        // panel has no frame: it keeps the inner spacing it was given.
        if (m_inner && contentsMargins() != *m_inner)
            setContentsMargins(*m_inner);
        break;
    default:
        break;
    }
    return done;
}

void HudPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintPanel(p, QRectF(rect()), m_look);
}
