/*
 * Draws one line of text in a widget and its blurred copy in a halo that reaches beyond the
 * widget. Changes to the text or style pass through restyle(), which gives the halo its reach and
 * a callback, then asks for layout and repainting. The callback ends in paintShadow(), which takes
 * the same elided text and alignment as paintEvent(), so the glow lies exactly under the letters.
 */
#include "ui/theme/glow_text.h"

#include "ui/theme/colors.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/accessible/accessible_factory.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPainter>

GlowTextStyle glowText(const QColor &color) {
    return {textFont(TextSize::Headline, 800, 0.3), color,
            GlowShadow{colors::withOpacity(color, 0.55), 12, 0}};
}

GlowLabel::GlowLabel(const QString &text, const QColor &color, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_style(glowText(color.isValid() ? color : colors::onSurface))
    , m_halo(new GlowHalo(this)) {
    installAccessibleFactory();
    setAccessibleName(text);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    restyle();
}

void GlowLabel::restyle() {
    // The reach follows from the style's blur, so it is handed over again on each change. The
    // callback reads text and style when it runs, not now.
    m_halo->setPainter(m_style.shadow.reach(),
                       [this](QPainter &p, const QRectF &target) { paintShadow(p, target); });
    updateGeometry();
    update();
}

void GlowLabel::setText(const QString &text) {
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    restyle();
}

void GlowLabel::setStyle(const GlowTextStyle &style) {
    m_style = style;
    restyle();
}

void GlowLabel::setColor(const QColor &color) {
    // Replaces the whole style, so a font or shadow given to setStyle() is lost.
    setStyle(glowText(color));
}

QSize GlowLabel::sizeHint() const {
    const QFontMetrics fm(m_style.font);
    return {fm.horizontalAdvance(m_text), fm.height()};
}

QSize GlowLabel::minimumSizeHint() const {
    // Zero width lets a layout squeeze the label; shownText() then elides.
    return {0, QFontMetrics(m_style.font).height()};
}

void GlowLabel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setFont(m_style.font);
    p.setPen(m_style.color);
    p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

QString GlowLabel::shownText() const {
    return QFontMetrics(m_style.font).elidedText(m_text, Qt::ElideRight, width());
}

void GlowLabel::paintShadow(QPainter &painter, const QRectF &target) const {
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const int reach = m_style.shadow.reach();
    const QSize size = target.size().toSize();
    const QString text = shownText();
    // The key names what the pixels depend on. The text is appended after the arg() calls, so a
    // "%1" in it is not taken for a placeholder.
    const QString key = QStringLiteral("glowtext:%1:%2:%3:%4:%5x%6:%7:")
                            .arg(m_style.font.toString())
                            .arg(m_style.font.letterSpacing())
                            .arg(m_style.shadow.color.rgba(), 0, 16)
                            .arg(m_style.shadow.blur)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(dpr) +
                        text;
    // The text drawn in the shadow colour into a picture, blurred.
    const QPixmap shadow = cachedPicture(key, [&] {
        // Room for the reach on both sides, in device pixels: width 100, reach 20 and ratio 1.5
        // give 210.
        QImage image(QSize(int((size.width() + 2 * reach) * dpr), int((size.height() + 2 * reach) * dpr)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        {
            // The block ends this painter before the blur changes the image's pixels.
            QPainter sp(&image);
            sp.setFont(m_style.font);
            sp.setPen(m_style.shadow.color);
            sp.drawText(QRect(QPoint(reach, reach), size), Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        // Sigma is in logical pixels, the image in device pixels: blur 12 gives about 7.43,
        // doubled at ratio 2.
        blurAlpha(image, m_style.shadow.sigma() * dpr);
        return image;
    });
    painter.drawPixmap(target.topLeft() - QPointF(reach, reach), shadow);
}
