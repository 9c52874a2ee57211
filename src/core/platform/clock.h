#pragma once

#include <QDate>
#include <QDateTime>

#include <optional>

// Where the application reads today's date and the time. Tests set it; everything else reads
// the system's clock through it.
class Clock {
public:
    virtual ~Clock() = default;
    // The local date and time.
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    QDateTime nowUtc() const { return now().toUTC(); }
};

// The system's clock.
class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// The application's clock: the system's unless one was set.
const Clock &appClock();
// Sets the application's clock (null for the system's); the caller keeps it alive while set.
void setAppClock(const Clock *clock);
