#include "ui/widgets/responsive_grid.h"

#include <QLayout>

#include <algorithm>
#include <cmath>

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
