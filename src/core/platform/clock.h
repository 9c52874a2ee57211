#pragma once

#include <QDate>
#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Where the application reads today's date and the time, and waits for a time to come. Tests
// set it; everything else reads the system's clock through it.
class Clock {
public:
    // A call waiting for its time; dropping it before then cancels the call.
    class Alarm {
    public:
        virtual ~Alarm() = default;
    };

    virtual ~Clock() = default;
    // The local date and time.
    virtual QDateTime now() const = 0;
    // Calls call once, on this thread, when the clock has moved on by delay.
    [[nodiscard]] virtual std::unique_ptr<Alarm> after(std::chrono::milliseconds delay,
                                                       std::function<void()> call) const = 0;
    QDate today() const { return now().date(); }
    QDateTime nowUtc() const { return now().toUTC(); }
};

// The system's clock.
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    std::unique_ptr<Alarm> after(std::chrono::milliseconds delay, std::function<void()> call) const override;
};

// The application's clock: the system's unless one was set.
const Clock &appClock();
// Sets the application's clock (null for the system's); the caller keeps it alive while set.
void setAppClock(const Clock *clock);
