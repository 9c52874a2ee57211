#include "ui/theme/hud_background.h"

#include "ui/theme/colors.h"

#include <QPainter>
#include <QRadialGradient>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr qreal gridStep = 36;

// Paints the whole background for one size and set of theme colours.
class HudPainter {
public:
    HudPainter(QColor primary, QColor secondary, QColor page)
        : m_primary(primary)
        , m_secondary(secondary)
        , m_page(page) {}

    // Paints the picture (of the size at its pixel ratio) all over.
    void paint(QPixmap &picture, const QSizeF &size) const {
        const HudBackgroundLayout layout = hudBackgroundLayout(size);
        {
            QPainter p(&picture);
            const QRectF area(QPointF(0, 0), size);
            p.setRenderHint(QPainter::Antialiasing);
            QLinearGradient base(area.topLeft(), area.bottomLeft());
            base.setColorAt(0, m_page);
            base.setColorAt(1, colors::over(m_page, m_primary, 0.05));
            p.fillRect(area, base);
            glow(p, layout.firstGlowCentre, layout.firstGlowRadius, colors::withOpacity(m_primary, 0.16));
            glow(p, layout.secondGlowCentre, layout.secondGlowRadius, colors::withOpacity(m_secondary, 0.12));
        }
        // Each grid line is filled as the rectangle a one pixel pen would stroke: the same pixels,
        // without stroking a line pixel by pixel.
        const QColor line = colors::withOpacity(Qt::white, 0.035);
        paintColumns(picture, layout.verticalLines, size, line);
        QPainter p(&picture);
        for (const qreal y : layout.horizontalLines)
            p.fillRect(QRectF(-0.5, y - 0.5, size.width() + 1, 1), line);
    }

private:
    // The vertical lines cover the same pixels on every row: they are filled into one row of the
    // picture's width, which is then laid on every row, pixel for pixel, in one pass.
    static void paintColumns(QPixmap &picture, const std::vector<qreal> &lines, const QSizeF &size,
                             const QColor &line) {
        const qreal dpr = picture.devicePixelRatio();
        QImage row(picture.width(), 1, QImage::Format_ARGB32_Premultiplied);
        row.setDevicePixelRatio(dpr);
        row.fill(Qt::transparent);
        {
            QPainter p(&row);
            for (const qreal x : lines)
                p.fillRect(QRectF(x - 0.5, -0.5, 1, size.height() + 1), line);
        }
        row.setDevicePixelRatio(1);
        picture.setDevicePixelRatio(1);
        {
            QPainter p(&picture);
            p.fillRect(QRect(QPoint(0, 0), picture.size()), QBrush(row));
        }
        picture.setDevicePixelRatio(dpr);
    }

    static void glow(QPainter &p, QPointF centre, qreal radius, const QColor &colour) {
        QRadialGradient g(centre, radius);
        g.setColorAt(0, colour);
        g.setColorAt(1, colors::withOpacity(colour, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(centre, radius, radius);
    }

    QColor m_primary;
    QColor m_secondary;
    QColor m_page;
};

} // namespace

HudBackgroundLayout hudBackgroundLayout(const QSizeF &size) {
    HudBackgroundLayout layout;
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal r = 0.55 * std::max(w, h);
    layout.firstGlowCentre = {0.08 * w, 0.02 * h};
    layout.firstGlowRadius = r;
    layout.secondGlowCentre = {0.95 * w, 0.92 * h};
    layout.secondGlowRadius = 0.9 * r;
    for (qreal x = 0; x < w; x += gridStep)
        layout.verticalLines.push_back(x);
    for (qreal y = 0; y < h; y += gridStep)
        layout.horizontalLines.push_back(y);
    return layout;
}

HudBackground::HudBackground(QWidget *child, QWidget *parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child)
        setChild(child);
}

void HudBackground::setChild(QWidget *child) {
    if (child == m_child)
        return;
    delete m_child.data();
    m_child = child;
    if (child)
        layout()->addWidget(child);
}

void HudBackground::paintEvent(QPaintEvent *) {
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    // The theme is fixed, so only a new size calls for painting the background again.
    if (m_painted.size() != pixels || !qFuzzyCompare(m_painted.devicePixelRatio(), dpr)) {
        m_painted = QPixmap(pixels);
        m_painted.setDevicePixelRatio(dpr);
        HudPainter(colors::accent, colors::gold, colors::page).paint(m_painted, QSizeF(size()));
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_painted);
}
