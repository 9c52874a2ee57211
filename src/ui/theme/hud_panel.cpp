#include "ui/theme/hud_panel.h"

#include "ui/theme/colors.h"

#include <QEvent>
#include <QPainter>

namespace {

// Paints a panel's glow behind it: a sibling under the panel, a little larger than it.
class GlowHalo : public QWidget {
public:
    GlowHalo(HudPanel *panel, QWidget *parent)
        : QWidget(parent)
        , m_panel(panel) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        if (!m_panel)
            return;
        QPainter p(this);
        const QRectF body(m_panel->geometry().translated(-geometry().topLeft()));
        paintGlow(p, body, m_panel->look().radius, m_panel->look().glow);
    }

private:
    QPointer<HudPanel> m_panel;
};

} // namespace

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
    , m_tint(tint) {
    setAttribute(Qt::WA_TranslucentBackground);
    restyle();
}

HudPanel::HudPanel(QWidget *parent)
    : HudPanel(0.35, std::nullopt, parent) {}

HudPanel::~HudPanel() {
    delete m_halo.data();
}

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
    update();
    if (m_halo)
        m_halo->update();
    placeHalo();
}

void HudPanel::placeHalo() {
    QWidget *host = parentWidget();
    if (!host || isWindow() || glowReach(m_look.glow) == 0) {
        delete m_halo.data();
        return;
    }
    if (!m_halo)
        m_halo = new GlowHalo(this, host);
    else if (m_halo->parentWidget() != host)
        m_halo->setParent(host);
    const int reach = glowReach(m_look.glow);
    m_halo->setGeometry(geometry().adjusted(-reach, -reach, reach, reach));
    m_halo->stackUnder(this);
    m_halo->setVisible(isVisible());
}

bool HudPanel::event(QEvent *event) {
    const bool handled = QFrame::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    case QEvent::ZOrderChange:
        placeHalo();
        break;
    default:
        break;
    }
    return handled;
}

void HudPanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    paintPanel(p, QRectF(rect()), m_look);
}
