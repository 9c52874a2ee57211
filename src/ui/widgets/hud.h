#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QList>
#include <QWidget>

class GlowHalo;

// A glowing progress bar: a rounded track with a gradient fill of value (0..1) of its width.
class ProgressRow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressRow(qreal value = 0, const QColor &color = {}, qreal height = 8,
                         QWidget *parent = nullptr);

    // The value as shown: clamped to 0..1, not-a-number as 0.
    qreal value() const { return m_value; }
    void setValue(qreal value);
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color);
    qreal barHeight() const { return m_height; }
    void setBarHeight(qreal height);
    // The filled part in the widget's coordinates (empty when the value is 0).
    QRectF fillRect() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void restyle();

    qreal m_value = 0;
    QColor m_color;
    qreal m_height = 8;
    GlowHalo *m_halo;
};

// A square tick box inside a rounded tap area. It shows value and reports taps (clicked());
// it does not change its value by itself: the caller sets it.
class TickBox : public QAbstractButton {
    Q_OBJECT
public:
    explicit TickBox(bool value = false, qreal size = 26, QWidget *parent = nullptr);

    bool value() const { return isChecked(); }
    void setValue(bool value) { setChecked(value); }
    qreal boxSize() const { return m_size; }
    // The box inside the tap area.
    QRectF boxRect() const;

    QSize sizeHint() const override;

protected:
    void nextCheckState() override {}
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_size;
};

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
