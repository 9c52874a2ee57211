#include "ui/widgets/tonal_button.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"

#include <QEvent>
#include <QPainter>

TonalButton::TonalButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent) {
    setText(text);
    setFont(textFont(TextSize::Small, 600));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

bool TonalButton::event(QEvent *event) {
    return takePolish(this, event) || QAbstractButton::event(event);
}

// Layouts ask for it again and again: the text is measured once per text and font.
QSize TonalButton::sizeHint() const {
    if (!m_hint.isValid() || m_hintText != text()) {
        const QFontMetrics fm(font());
        m_hintText = text();
        m_hint = {fm.horizontalAdvance(m_hintText) + 32, fm.height() + 16};
    }
    return m_hint;
}

void TonalButton::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange)
        m_hint = QSize();
    QAbstractButton::changeEvent(event);
}

void TonalButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal fill = !isEnabled() ? 0.06 : isDown() ? 0.28 : underMouse() ? 0.22 : 0.16;
    p.setPen(hasFocus() ? QPen(colors::accent, 1) : Qt::NoPen);
    p.setBrush(colors::withOpacity(colors::accent, fill));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(font());
    p.setPen(isEnabled() ? colors::accent : colors::muted);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
