#pragma once

#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <vector>

// Where the page background puts its glows and grid lines on an area.
struct HudBackgroundLayout {
    QPointF firstGlowCentre;
    qreal firstGlowRadius = 0;
    QPointF secondGlowCentre;
    qreal secondGlowRadius = 0;
    std::vector<qreal> verticalLines;   // x of each
    std::vector<qreal> horizontalLines; // y of each
};

HudBackgroundLayout hudBackgroundLayout(const QSizeF &size);

// The painted page background (gradient, two glows, a faint grid) under one child.
class HudBackground : public QWidget {
    Q_OBJECT
public:
    explicit HudBackground(QWidget *child = nullptr, QWidget *parent = nullptr);

    QWidget *child() const { return m_child; }
    // Puts the widget over the whole background; the previous child is deleted.
    void setChild(QWidget *child);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<QWidget> m_child;
    QPixmap m_painted; // the background of the last size, painted again only when it changes
};
