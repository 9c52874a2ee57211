#include "ui/theme/picture_ahead.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <atomic>
#include <future>
#include <utility>

namespace {

// The threads pictures are made on unless another pool is given: two, which keep up with a page's
// pictures while the interface thread builds it, without a thread (and its memory: its own fonts,
// for one) for each core. Pictures of text need the application's fonts: the application waits for
// them before it lets its fonts go.
QThreadPool &picturePool() {
    static QThreadPool threads;
    static const bool ready = [] {
        threads.setMaxThreadCount(2);
        qAddPostRoutine([] { threads.waitForDone(); });
        return true;
    }();
    Q_UNUSED(ready);
    return threads;
}

} // namespace

struct PictureAhead::State {
    std::function<QImage()> make;
    // Set by whoever makes the picture: a pool thread, or the taker when no thread began.
    std::atomic_bool begun = false;
    std::promise<QImage> made;
};

PictureAhead::PictureAhead(std::function<QImage()> make, QThreadPool *pool)
    : m_state(std::make_shared<State>()) {
    m_state->make = std::move(make);
    (pool ? *pool : picturePool()).start([state = m_state] {
        if (!state->begun.exchange(true))
            state->made.set_value(state->make());
    });
}

PictureAhead &PictureAhead::operator=(PictureAhead &&other) noexcept {
    if (this != &other) {
        drop();
        m_state = std::move(other.m_state);
    }
    return *this;
}

PictureAhead::~PictureAhead() {
    drop();
}

void PictureAhead::drop() {
    // A thread that has not begun finds the picture begun and leaves it.
    if (m_state)
        m_state->begun.exchange(true);
    m_state.reset();
}

QImage PictureAhead::take() {
    const std::shared_ptr<State> state = std::exchange(m_state, nullptr);
    if (!state)
        return {};
    if (!state->begun.exchange(true))
        return state->make();
    return state->made.get_future().get();
}
