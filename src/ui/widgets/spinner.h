/*
 * A fixed-size square widget whose own timer advances the angle that painting reads.
 */
#pragma once

#include <QTimer>
#include <QWidget>

// The turning arc shown while something loads.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget *parent = nullptr, int size = 36);
    QSize sizeHint() const override { return {m_size, m_size}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer;
    // In degrees, kept below 360; hiding does not reset it, so the arc resumes where it stopped.
    int m_angle = 0;
    int m_size;
};
