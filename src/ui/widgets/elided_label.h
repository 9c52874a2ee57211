#pragma once

#include "ui/widgets/measured_label.h"

#include <QFont>
#include <QString>

// A one-line plain-text label that cuts its text with an ellipsis when it is too wide; text()
// and the accessible name keep the whole text. The cut text is kept until the text, font, width
// or screen changes: cutting it measures the text again.
class ElidedLabel : public MeasuredLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    QSize minimumSizeHint() const override;
    // The text as drawn at the current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Shown {
        QString text;
        QFont font;
        int dpi = 0;
        int width = -1;
        QString shown;
    };
    mutable Shown m_shown;
};
