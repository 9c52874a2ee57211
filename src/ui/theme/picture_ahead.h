#pragma once

#include <QImage>

#include <functional>
#include <memory>

class QThreadPool;

// A picture made on the thread pool ahead of the paint that wants it. Taking it waits for the
// thread that is making it; a picture that no thread has begun yet is made by the taker instead,
// so that a paint never waits behind other work in the pool's queue. A picture dropped untaken is
// not made at all when no thread has begun it.
class PictureAhead {
public:
    PictureAhead() = default;
    // Made on pool's threads, or on two threads of the application's own.
    explicit PictureAhead(std::function<QImage()> make, QThreadPool *pool = nullptr);
    PictureAhead(PictureAhead &&) noexcept = default;
    PictureAhead &operator=(PictureAhead &&other) noexcept;
    PictureAhead(const PictureAhead &) = delete;
    PictureAhead &operator=(const PictureAhead &) = delete;
    ~PictureAhead();

    bool isPending() const { return m_state != nullptr; }
    // The picture, made by now, waited for, or made here. Once only: a taken picture is pending no more.
    QImage take();

private:
    struct State;
    void drop();

    std::shared_ptr<State> m_state;
};
