#include "ui/widgets/hud.h"

#include "ui/theme/colors.h"
#include "ui/theme/glow.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"

#include <QLayout>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

ProgressRow::ProgressRow(qreal value, const QColor &color, qreal height, QWidget *parent)
    : QWidget(parent)
    , m_color(color.isValid() ? color : colors::green)
    , m_height(height)
    , m_halo(new GlowHalo(this)) {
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

TickBox::TickBox(bool value, qreal size, QWidget *parent)
    : QAbstractButton(parent)
    , m_size(size) {
    setCheckable(true);
    setChecked(value);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setFixedSize(sizeHint());
}

bool TickBox::event(QEvent *event) {
    return takePolish(this, event) || QAbstractButton::event(event);
}

QRectF TickBox::boxRect() const {
    const QSizeF box(m_size, m_size);
    return {QPointF((width() - m_size) / 2, (height() - m_size) / 2), box};
}

QSize TickBox::sizeHint() const {
    const int side = int(std::ceil(m_size)) + 8;
    return {side, side};
}

void TickBox::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(colors::withOpacity(colors::onSurface, isDown() ? 0.12 : 0.06));
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    // The border of 2 lies inside the square.
    const QRectF box = boxRect().adjusted(1, 1, -1, -1);
    if (value()) {
        p.setPen(QPen(colors::green, 2));
        p.setBrush(colors::green);
        p.drawRoundedRect(box, 6, 6);
        const int mark = int(std::lround(0.7 * m_size));
        p.setFont(iconFont(mark));
        p.setPen(Qt::black);
        p.drawText(boxRect(), Qt::AlignCenter, QStringLiteral("check"));
    } else {
        p.setPen(QPen(colors::withOpacity(Qt::white, 0.38), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, 6, 6);
    }
}

namespace {

// Lays the grid's children out in rows of equal cells.
class GridLayout : public QLayout {
public:
    GridLayout(ResponsiveGrid *grid)
        : QLayout(grid)
        , m_grid(grid) {
        setContentsMargins(0, 0, 0, 0);
    }
    ~GridLayout() override {
        while (QLayoutItem *item = takeAt(0))
            delete item;
    }

    void addItem(QLayoutItem *item) override { m_items.append(item); }
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    QSize sizeHint() const override {
        const int width = int(m_grid->minTileWidth() * 4 + m_grid->gap() * 3);
        return {width, heightForWidth(width)};
    }
    QSize minimumSize() const override { return {0, heightForWidth(std::max(1, geometry().width()))}; }
    void setGeometry(const QRect &rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    // Places the children when apply is true; answers the height of the grid.
    int arrange(const QRect &rect, bool apply) const {
        const int columns = ResponsiveGrid::columnsFor(rect.width(), m_grid->minTileWidth());
        const qreal gap = m_grid->gap();
        // Whole pixels, so that every cell has the same width.
        const int cell = std::max(0, int((rect.width() - gap * (columns - 1)) / columns));
        qreal y = rect.y();
        for (int start = 0; start < m_items.size(); start += columns) {
            const int end = std::min<int>(int(m_items.size()), start + columns);
            int rowHeight = 0;
            for (int i = start; i < end; ++i) {
                QLayoutItem *item = m_items[i];
                const int h =
                    item->hasHeightForWidth() ? item->heightForWidth(cell) : item->sizeHint().height();
                rowHeight = std::max(rowHeight, h);
            }
            if (apply) {
                for (int i = start; i < end; ++i) {
                    const int x = rect.x() + int(std::lround((i - start) * (cell + gap)));
                    m_items[i]->setGeometry(QRect(x, int(std::lround(y)), cell, rowHeight));
                }
            }
            y += rowHeight + (end < m_items.size() ? gap : 0);
        }
        return int(std::ceil(y - rect.y()));
    }

    ResponsiveGrid *m_grid;
    QList<QLayoutItem *> m_items;
};

} // namespace

ResponsiveGrid::ResponsiveGrid(QWidget *parent, qreal minTileWidth, qreal gap)
    : QWidget(parent)
    , m_minTileWidth(minTileWidth)
    , m_gap(gap) {
    new GridLayout(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int ResponsiveGrid::columnsFor(qreal width, qreal minTileWidth) {
    if (!(minTileWidth > 0) || !(width > 0))
        return 1;
    return int(std::clamp<qreal>(std::floor(width / minTileWidth), 1, 4));
}

void ResponsiveGrid::addWidget(QWidget *child) {
    layout()->addWidget(child);
}

void ResponsiveGrid::setWidgets(const QList<QWidget *> &children) {
    for (QWidget *old : widgets()) {
        if (!children.contains(old))
            delete old;
        else
            layout()->removeWidget(old);
    }
    for (QWidget *child : children)
        addWidget(child);
}

QList<QWidget *> ResponsiveGrid::widgets() const {
    QList<QWidget *> list;
    for (int i = 0; i < layout()->count(); ++i)
        if (QWidget *w = layout()->itemAt(i)->widget())
            list.append(w);
    return list;
}

int ResponsiveGrid::columns() const {
    return columnsFor(width(), m_minTileWidth);
}
