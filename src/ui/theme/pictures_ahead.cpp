#include "ui/theme/pictures_ahead.h"

#include <QPixmapCache>

QPixmap cachedPicture(const QString &key, const std::function<QImage()> &make) {
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap)) {
        const QImage image = make();
        pixmap = QPixmap::fromImage(image);
        pixmap.setDevicePixelRatio(image.devicePixelRatio());
        QPixmapCache::insert(key, pixmap);
    }
    return pixmap;
}

bool PicturesAhead::prepare(const QString &key, std::function<QImage()> make) {
    QPixmap kept;
    if (QPixmapCache::find(key, &kept))
        return false;
    if (m_making.count(key) == 0 && m_making.size() < m_most)
        m_making.emplace(key, PictureAhead(std::move(make)));
    return m_making.count(key) != 0;
}

QPixmap PicturesAhead::picture(const QString &key, const std::function<QImage()> &make) {
    return cachedPicture(key, [&] {
        const auto found = m_making.find(key);
        if (found == m_making.end())
            return make();
        PictureAhead ahead = std::move(found->second);
        m_making.erase(found);
        return ahead.take();
    });
}

void PicturesAhead::drop(const QString &key) {
    m_making.erase(key);
}
