/*
 * Keeps countdown labels up to date from one shared timer. A label attaches to the ticker when it
 * is shown and detaches when it is hidden or destroyed, and m_ticking remembers which, so that the
 * two calls stay paired and the ticker's count stays right.
 */
#include "ui/link/placements/mivo_countdown.h"

#include "core/link/placements/mivo_countdown_text.h"
#include "core/platform/clock.h"

#include <QTimer>

namespace mivoplaces {

namespace {

// One timer for every countdown on screen; it runs only while one is shown.
class Ticker {
public:
    static Ticker &instance() {
        static Ticker ticker;
        return ticker;
    }
    void attach(Countdown *countdown) {
        // The count is tested before it is raised: going from 0 to 1 starts the timer, going from
        // 1 to 2 leaves it running.
        if (m_shown++ == 0)
            m_timer.start();
        QObject::connect(&m_timer, &QTimer::timeout, countdown, &Countdown::refresh, Qt::UniqueConnection);
    }
    void detach(Countdown *countdown) {
        QObject::disconnect(&m_timer, &QTimer::timeout, countdown, &Countdown::refresh);
        if (--m_shown == 0)
            m_timer.stop();
    }

    const QTimer &timer() const { return m_timer; }

private:
    Ticker() { m_timer.setInterval(30000); }
    QTimer m_timer;
    int m_shown = 0;
};

} // namespace

Countdown::Countdown(QString until, QString after, const QColor &color, QWidget *parent)
    : QLabel(parent)
    , m_until(std::move(until))
    , m_after(std::move(after)) {
    setObjectName(QStringLiteral("mivo-countdown"));
    setTextFormat(Qt::PlainText);
    QFont f = font();
    f.setPixelSize(26);
    f.setWeight(QFont::ExtraBold);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
    refresh();
}

Countdown::~Countdown() {
    // When the base destructor runs, this class's hideEvent can no longer be called, so a label
    // destroyed while shown is taken off the count here.
    if (m_ticking)
        Ticker::instance().detach(this);
}

const QTimer &Countdown::timer() {
    return Ticker::instance().timer();
}

void Countdown::refresh() {
    setText(mivoCountdownText(m_until, m_after, appClock().nowUtc()));
}

void Countdown::showEvent(QShowEvent *event) {
    QLabel::showEvent(event);
    // No ticks arrive while the label is hidden, so its text may be out of date by now.
    refresh();
    if (!m_ticking)
        Ticker::instance().attach(this);
    m_ticking = true;
}

void Countdown::hideEvent(QHideEvent *event) {
    if (m_ticking)
        Ticker::instance().detach(this);
    m_ticking = false;
    QLabel::hideEvent(event);
}

} // namespace mivoplaces
