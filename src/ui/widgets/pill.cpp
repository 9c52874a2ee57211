#include "ui/widgets/pill.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/accessible/accessible_factory.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

Pill::Pill(const QString &text, std::optional<QColor> color, QWidget *parent)
    : QWidget(parent)
    , m_color(color) {
    installAccessibleFactory();
    setObjectName(QStringLiteral("pill"));
    setFont(textFont(TextSize::Caption, 600));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setText(text);
}

void Pill::setText(const QString &text) {
    if (text == m_text)
        return; // a redraw with the same figures lays nothing out again
    m_text = text;
    m_hint = QSize();
    setAccessibleName(text);
    updateGeometry();
    update();
}

void Pill::setColor(std::optional<QColor> color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
}

QColor Pill::fillColor() const {
    return colors::withOpacity(m_color.value_or(colors::accent), 0.15);
}

QColor Pill::borderColor() const {
    return colors::withOpacity(m_color.value_or(colors::accent), 0.40);
}

QColor Pill::textColor() const {
    return m_color.value_or(colors::pillText);
}

// Layouts ask for it again and again: the text is measured once per text and font.
QSize Pill::sizeHint() const {
    if (!m_hint.isValid()) {
        const QFontMetrics fm(font());
        m_hint = {fm.horizontalAdvance(m_text) + 16, fm.height() + 6};
    }
    return m_hint;
}

// It paints itself in full from its own colours and font: the style has nothing to give it.
bool Pill::event(QEvent *event) {
    return takePolish(this, event) || QWidget::event(event);
}

void Pill::changeEvent(QEvent *event) {
    if (event->type() == QEvent::FontChange)
        m_hint = QSize();
    QWidget::changeEvent(event);
}

void Pill::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal r = std::min<qreal>(20, box.height() / 2);
    p.setPen(QPen(borderColor(), 1));
    p.setBrush(fillColor());
    p.drawRoundedRect(box, r, r);
    p.setPen(textColor());
    p.drawText(rect().adjusted(8, 3, -8, -3), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
