#pragma once

#include <QColor>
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
