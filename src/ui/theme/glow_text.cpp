#include "ui/theme/glow_text.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

GlowTextStyle glowText(const QColor &color) {
    return {hudFont(22, 800, 0.3), color, GlowShadow{colors::withOpacity(color, 0.55), 12, 0}};
}

GlowLabel::GlowLabel(const QString &text, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_style(glowText(color.isValid() ? color : colors::onSurface)) {
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GlowLabel::setText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void GlowLabel::setStyle(const GlowTextStyle &style) {
    m_style = style;
    updateGeometry();
    update();
}

void GlowLabel::setColor(const QColor &color) {
    setStyle(glowText(color));
}

QSize GlowLabel::sizeHint() const {
    const QFontMetrics fm(m_style.font);
    return {fm.horizontalAdvance(m_text), fm.height()};
}

QSize GlowLabel::minimumSizeHint() const {
    return {0, QFontMetrics(m_style.font).height()};
}

void GlowLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const qreal dpr = devicePixelRatioF();
    const int reach = m_style.shadow.reach();
    const QFontMetrics fm(m_style.font);
    const QString shown = fm.elidedText(m_text, Qt::ElideRight, width());
    // The shadow: the text drawn in the shadow colour into a picture and blurred.
    QImage shadow(QSize(int((width() + 2 * reach) * dpr), int((height() + 2 * reach) * dpr)),
                  QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(dpr);
    shadow.fill(Qt::transparent);
    {
        QPainter sp(&shadow);
        sp.setFont(m_style.font);
        sp.setPen(m_style.shadow.color);
        sp.drawText(QRect(reach, reach, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    }
    blurAlpha(shadow, m_style.shadow.sigma() * dpr);
    p.drawImage(QPointF(-reach, -reach), shadow);
    p.setFont(m_style.font);
    p.setPen(m_style.color);
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown);
}
