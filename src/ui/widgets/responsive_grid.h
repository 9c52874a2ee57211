#pragma once

#include <QList>
#include <QWidget>

// A grid whose columns follow its width: whole parts of width / minTileWidth, from 1 to 4.
// Cells of a row share its width equally with gaps between them; a short last row keeps the
// same cell width; each row is as high as its tallest child, which all of its children take.
class ResponsiveGrid : public QWidget {
    Q_OBJECT
public:
    explicit ResponsiveGrid(QWidget *parent = nullptr, qreal minTileWidth = 150, qreal gap = 12);

    static int columnsFor(qreal width, qreal minTileWidth = 150);

    void addWidget(QWidget *child);
    // Replaces the children; the previous ones are deleted.
    void setWidgets(const QList<QWidget *> &children);
    QList<QWidget *> widgets() const;
    int columns() const;
    qreal minTileWidth() const { return m_minTileWidth; }
    qreal gap() const { return m_gap; }

private:
    qreal m_minTileWidth;
    qreal m_gap;
};
