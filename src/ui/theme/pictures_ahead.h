#pragma once

#include "ui/theme/picture_ahead.h"

#include <QImage>
#include <QPixmap>
#include <QString>

#include <cstddef>
#include <functional>
#include <map>

// A picture from the application's picture cache, made by make and kept there when it is missing.
// The key names everything that changes the picture's pixels.
QPixmap cachedPicture(const QString &key, const std::function<QImage()> &make);

// Pictures of the application's picture cache that may be started ahead, on other threads, by
// key: asking for one takes it from the cache, else from the thread making it (or makes it then,
// when no thread has begun it), else makes it. At most a few are made ahead at once: a picture
// nobody asks for stays until it is dropped.
class PicturesAhead {
public:
    explicit PicturesAhead(std::size_t most)
        : m_most(most) {}

    // Starts making key's picture unless it is kept or being made, or too many are being made;
    // whether it is being made now.
    bool prepare(const QString &key, std::function<QImage()> make);
    // The picture under key, kept from then on; make makes it when none was started.
    QPixmap picture(const QString &key, const std::function<QImage()> &make);
    // Forgets key's picture being made: it is not made when no thread has begun it.
    void drop(const QString &key);

private:
    std::map<QString, PictureAhead> m_making;
    std::size_t m_most;
};
