#include "ui/widgets/progress_row.h"

#include "ui/theme/colors.h"
#include "ui/theme/glow.h"
#include "ui/widgets/accessible/accessible_factory.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

ProgressRow::ProgressRow(qreal value, const QColor &color, qreal height, QWidget *parent)
    : QWidget(parent)
    , m_color(color.isValid() ? color : colors::green)
    , m_height(height)
    , m_halo(new GlowHalo(this)) {
    installAccessibleFactory();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setBarHeight(height);
    setValue(value);
}

void ProgressRow::setValue(qreal value) {
    m_value = std::isnan(value) ? 0 : std::clamp<qreal>(value, 0, 1);
    restyle();
}

void ProgressRow::setColor(const QColor &color) {
    m_color = color;
    restyle();
}

void ProgressRow::setBarHeight(qreal height) {
    m_height = height;
    setFixedHeight(int(std::ceil(height)));
    restyle();
}

QRectF ProgressRow::fillRect() const {
    return {0, 0, width() * m_value, m_height};
}

QSize ProgressRow::sizeHint() const {
    return {100, int(std::ceil(m_height))};
}

void ProgressRow::restyle() {
    const QRectF fill = fillRect();
    m_halo->setGlow(fill.isEmpty() ? Glow{} : neonGlow(m_color, 0.5), m_height / 2, fill);
    update();
}

void ProgressRow::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    restyle();
}

void ProgressRow::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Corners of the height's radius: as round as the bar allows.
    const qreal r = m_height / 2;
    p.setBrush(colors::highest);
    p.drawRoundedRect(QRectF(0, 0, width(), m_height), r, r);
    const QRectF fill = fillRect();
    if (fill.isEmpty())
        return;
    QLinearGradient g(fill.topLeft(), fill.topRight());
    g.setColorAt(0, colors::withOpacity(m_color, 0.65));
    g.setColorAt(1, m_color);
    p.setBrush(g);
    p.drawRoundedRect(fill, std::min(r, fill.width() / 2), r);
}
