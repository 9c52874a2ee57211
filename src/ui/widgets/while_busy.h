#pragma once

#include <QAbstractButton>
#include <QCoroTask>
#include <QPointer>

#include <type_traits>
#include <utility>

// Waits for the work a button started while the button is disabled, so that a second click
// starts nothing, and enables the button again once the work has ended (unless the button went
// meanwhile). Answers what the work answers. A null button only waits.
template <typename T>
QCoro::Task<T> whileBusy(QPointer<QAbstractButton> button, QCoro::Task<T> work) {
    if (button)
        button->setEnabled(false);
    if constexpr (std::is_void_v<T>) {
        co_await std::move(work);
        if (button)
            button->setEnabled(true);
    } else {
        T result = co_await std::move(work);
        if (button)
            button->setEnabled(true);
        co_return result;
    }
}
