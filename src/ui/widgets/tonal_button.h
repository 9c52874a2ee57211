#pragma once

#include <QAbstractButton>
#include <QString>

// A light tonal button (the accent's soft fill, its text in the accent) that paints itself, for
// lists that repeat it hundreds of times. Its text is given already translated.
class TonalButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TonalButton(const QString &text = {}, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The size measured for a text in the font of the moment (invalid: not yet).
    mutable QString m_hintText;
    mutable QSize m_hint;
};
