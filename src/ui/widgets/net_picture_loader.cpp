#include "ui/widgets/net_picture_loader.h"

#include "core/link/common/no_cookie_jar.h"
#include "core/platform/app_dirs.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QThreadPool>

namespace {

constexpr int kTransferTimeoutMs = 20000;

// Decodes within the allocation limit; a null image for anything unreadable or too large.
QImage decodeLimited(const QByteArray &bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() * 4 > NetPictureLoader::kMaxDecodedBytes)
        return {};
    return reader.read();
}

} // namespace

NetPictureLoader::NetPictureLoader(const QString &cacheDir, QObject *parent)
    : QObject(parent)
    , m_net(std::make_unique<QNetworkAccessManager>()) {
    QImageReader::setAllocationLimit(int(kMaxDecodedBytes / (1024 * 1024)));
    m_net->setCookieJar(new NoCookieJar(m_net.get()));
    auto *disk = new QNetworkDiskCache(m_net.get());
    // Pictures of people: the cache is its owner's only.
    makeOwnerOnlyFolder(cacheDir);
    disk->setCacheDirectory(cacheDir);
    disk->setMaximumCacheSize(kDiskCacheBytes);
    m_net->setCache(disk);
    m_memory.setMaxCost(kMemoryCacheBytes);
}

NetPictureLoader::~NetPictureLoader() = default;

NetPictureLoader &NetPictureLoader::instance() {
    makeOwnerOnlyFolder(appCacheDir());
    static NetPictureLoader loader(QDir(appCacheDir()).filePath(QStringLiteral("pictures")));
    return loader;
}

bool NetPictureLoader::loadable(const QUrl &url) {
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QImage NetPictureLoader::cached(const QUrl &url) const {
    const QImage *image = m_memory.object(url);
    return image ? *image : QImage();
}

void NetPictureLoader::load(const QUrl &url) {
    if (!loadable(url)) {
        Q_EMIT failed(url);
        return;
    }
    if (const QImage *image = m_memory.object(url)) {
        Q_EMIT loaded(url, *image);
        return;
    }
    if (m_pending.contains(url))
        return;
    m_pending.insert(url);
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    req.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply *reply = m_net->get(req);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 got, qint64) {
        if (got > kMaxDownloadBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            finish(url, {});
            return;
        }
        decode(url, reply->readAll());
    });
}

void NetPictureLoader::decode(const QUrl &url, QByteArray bytes) {
    QPointer<NetPictureLoader> self(this);
    QThreadPool::globalInstance()->start([self, url, bytes = std::move(bytes)] {
        const QImage image = decodeLimited(bytes);
        // Back on the user-interface thread, and only while the loader is there.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, url, image] {
                if (self)
                    self->finish(url, image);
            },
            Qt::QueuedConnection);
    });
}

void NetPictureLoader::finish(const QUrl &url, const QImage &image) {
    m_pending.remove(url);
    if (image.isNull()) {
        Q_EMIT failed(url);
        return;
    }
    m_memory.insert(url, new QImage(image), qsizetype(image.sizeInBytes()));
    Q_EMIT loaded(url, image);
}
