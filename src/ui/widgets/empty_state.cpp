/*
 * Stacks an icon over a wrapped text and paints a blurred copy of the icon's glyph behind it. The
 * glow is painted by the parent, so the child icon label comes out on top of it.
 */
#include "ui/widgets/empty_state.h"

#include "ui/theme/colors.h"
#include "ui/theme/glow.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The blurred glow of an icon's glyph.
QImage glyphGlow(const QString &name, int size, const GlowShadow &shadow, qreal dpr) {
    const int reach = shadow.reach();
    // The reach is added on both sides so the blur is not clipped: a size of 40 with a reach of 24
    // gives 88 logical pixels, or 176 real ones at a ratio of 2.
    QImage image(QSize(size + 2 * reach, size + 2 * reach) * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(iconFont(size));
        p.setPen(shadow.color);
        p.drawText(QRectF(reach, reach, size, size), Qt::AlignCenter, name);
    }
    // The blur works on real pixels, so sigma is scaled by the ratio; the painter above has ended
    // by then.
    blurAlpha(image, shadow.sigma() * dpr);
    return image;
}

} // namespace

EmptyState::EmptyState(const QString &icon, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_iconLabel(iconLabel(icon, 40, colors::withOpacity(colors::accent, 0.7), this))
    , m_text(new QLabel(this)) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 28, 0, 28);
    column->setSpacing(10);
    m_iconLabel->setObjectName(QStringLiteral("emptyIcon"));
    m_text->setObjectName(QStringLiteral("emptyText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    setTextColor(m_text, colors::muted);
    column->addWidget(m_iconLabel, 0, Qt::AlignHCenter);
    column->addWidget(m_text);
    setText(text);
}

QString EmptyState::text() const {
    return m_text->text();
}

void EmptyState::setText(const QString &text) {
    m_text->setText(text);
}

void EmptyState::paintEvent(QPaintEvent *) {
    const GlowShadow shadow{colors::withOpacity(colors::accent, 0.6), 16, 0};
    const int reach = shadow.reach();
    const int size = m_iconLabel->width();
    const qreal dpr = devicePixelRatioF();
    // The key names what the picture depends on, so a move to a screen with another ratio makes a
    // new one instead of reusing the old.
    const QString key = QStringLiteral("emptyglow:%1:%2:%3:%4:%5")
                            .arg(m_icon)
                            .arg(size)
                            .arg(shadow.color.rgba(), 0, 16)
                            .arg(shadow.blur)
                            .arg(dpr);
    QPainter p(this);
    p.drawPixmap(m_iconLabel->geometry().topLeft() - QPoint(reach, reach),
                 cachedPicture(key, [&] { return glyphGlow(m_icon, size, shadow, dpr); }));
}
