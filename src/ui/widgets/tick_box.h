#pragma once

#include <QAbstractButton>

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
