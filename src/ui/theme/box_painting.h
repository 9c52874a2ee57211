#pragma once

#include <QColor>

class QPainter;
class QRectF;

// A rounded box of the theme: its fill, its border (drawn inside the rectangle) and its corners.
struct BoxLook {
    QColor fill = Qt::transparent;
    QColor border = Qt::transparent;
    qreal borderWidth = 0;
    qreal radius = 0;
    bool topCornersOnly = false; // a sheet rises from the bottom: its lower corners are square
};

void paintBox(QPainter &painter, const QRectF &rect, const BoxLook &look);
