#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>
#include <memory>
#include <optional>
#include <utility>

// A value that arrives once, awaited by at most one coroutine. The waiting coroutine is resumed
// from the event loop, never from inside complete(), so the code that completes (a click
// handler, a destructor) has finished before the waiter runs.
template <typename T>
class Completion {
public:
    Completion()
        : m_state(std::make_shared<State>()) {}

    bool isDone() const { return m_state->value.has_value(); }

    // The first value wins; later calls do nothing.
    void complete(T value) {
        if (m_state->value)
            return;
        m_state->value.emplace(std::move(value));
        if (auto waiter = std::exchange(m_state->waiter, {}))
            resumeLater(waiter);
    }

    auto operator co_await() const {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
            T await_resume() { return std::move(*state->value); }
        };
        return Awaiter{m_state};
    }

private:
    struct State {
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };

    static void resumeLater(std::coroutine_handle<> handle) {
        if (auto *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app, [handle] { handle.resume(); }, Qt::QueuedConnection);
        else
            handle.resume();
    }

    std::shared_ptr<State> m_state;
};
