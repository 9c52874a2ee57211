#pragma once

#include <QAbstractButton>

// An area tapped anywhere to act (clicked()), holding any layout of plain widgets: a card, a
// tile, a row. It takes focus and answers Space like a button, and shows a soft highlight when
// hovered or focused.
class TapArea : public QAbstractButton {
    Q_OBJECT
public:
    explicit TapArea(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
