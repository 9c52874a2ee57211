#pragma once

#include <QWidget>

// The banner at the top of the home list: a warm gradient with the promise of the application.
class HomeBanner : public QWidget {
    Q_OBJECT
public:
    explicit HomeBanner(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
