#include "core/platform/clock.h"

#include <QObject>
#include <QTimer>

namespace {

const Clock *g_clock = nullptr;

// A timer of the event loop; the call goes with the context when the alarm is dropped.
class TimerAlarm final : public Clock::Alarm {
public:
    TimerAlarm(std::chrono::milliseconds delay, std::function<void()> call) {
        QTimer::singleShot(delay, &m_context, std::move(call));
    }

private:
    QObject m_context;
};

} // namespace

std::unique_ptr<Clock::Alarm> SystemClock::after(std::chrono::milliseconds delay,
                                                 std::function<void()> call) const {
    return std::make_unique<TimerAlarm>(delay, std::move(call));
}

const Clock &appClock() {
    static const SystemClock system;
    return g_clock ? *g_clock : system;
}

void setAppClock(const Clock *clock) {
    g_clock = clock;
}
