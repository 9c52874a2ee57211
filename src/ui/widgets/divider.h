#pragma once

#include <QWidget>

// A thin line across its column, in the outline colour, between the parts of a card.
class Divider : public QWidget {
    Q_OBJECT
public:
    explicit Divider(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
