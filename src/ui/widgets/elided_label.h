#pragma once

#include <QLabel>

// A one-line plain-text label that cuts its text with an ellipsis when it is too wide; text()
// and the accessible name keep the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as drawn at the current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
