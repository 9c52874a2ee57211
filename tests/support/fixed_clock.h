#pragma once

#include "core/platform/clock.h"

#include <map>
#include <utility>

// A clock that shows the time it is set to. Its alarms ring when it is set or moved on to their
// time, earliest first, and never by themselves.
class FixedClock final : public Clock {
public:
    explicit FixedClock(QDateTime at)
        : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }
    std::unique_ptr<Alarm> after(std::chrono::milliseconds delay, std::function<void()> call) const override {
        const quint64 id = m_nextId++;
        m_waiting->emplace(id, Waiting{m_at.addMSecs(delay.count()), std::move(call)});
        return std::make_unique<Cancel>(m_waiting, id);
    }
    void set(QDateTime at) {
        m_at = std::move(at);
        while (const auto due = firstDue()) {
            std::function<void()> call = std::move((*due)->second.call);
            m_waiting->erase(*due);
            call();
        }
    }
    void advance(std::chrono::milliseconds by) { set(m_at.addMSecs(by.count())); }
    // How many alarms wait for their time.
    int waiting() const { return int(m_waiting->size()); }

private:
    struct Waiting {
        QDateTime at;
        std::function<void()> call;
    };
    using Alarms = std::map<quint64, Waiting>;
    class Cancel final : public Alarm {
    public:
        Cancel(std::weak_ptr<Alarms> alarms, quint64 id)
            : m_alarms(std::move(alarms))
            , m_id(id) {}
        ~Cancel() override {
            if (const auto alarms = m_alarms.lock())
                alarms->erase(m_id);
        }

    private:
        std::weak_ptr<Alarms> m_alarms;
        quint64 m_id;
    };

    std::optional<Alarms::iterator> firstDue() {
        auto first = m_waiting->end();
        for (auto it = m_waiting->begin(); it != m_waiting->end(); ++it)
            if (it->second.at <= m_at && (first == m_waiting->end() || it->second.at < first->second.at))
                first = it;
        return first == m_waiting->end() ? std::nullopt : std::optional<Alarms::iterator>(first);
    }

    QDateTime m_at;
    std::shared_ptr<Alarms> m_waiting = std::make_shared<Alarms>();
    mutable quint64 m_nextId = 0;
};
