#pragma once

#include <QColor>
#include <QLabel>

class QTimer;

namespace mivoplaces {

// The time left until a moment, in a large extra-bold style, drawn again on the one shared
// 30-second timer while it is shown.
class Countdown : public QLabel {
    Q_OBJECT
public:
    Countdown(QString until, QString after, const QColor &color, QWidget *parent = nullptr);
    ~Countdown() override;

    // The one timer that redraws every countdown on screen.
    static const QTimer &timer();
    // Draws the text for the current time.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString m_until;
    QString m_after;
    bool m_ticking = false;
};

} // namespace mivoplaces
