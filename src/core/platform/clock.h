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

// A clock that shows the time it is set to; for tests.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at)
        : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    void set(QDateTime at) { m_at = std::move(at); }

private:
    QDateTime m_at;
};

// The application's clock: the system's unless one was set.
const Clock &appClock();
// Sets the application's clock (null for the system's); the caller keeps it alive while set.
void setAppClock(const Clock *clock);
