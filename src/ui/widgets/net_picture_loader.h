#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>

class QNetworkAccessManager;

// The one loader of pictures from the network: http and https only, no cookies, a size-capped
// disk cache, decoding off the user-interface thread within an allocation limit, and a capped
// memory cache of decoded pictures.
class NetPictureLoader : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxDecodedBytes = 64LL * 1024 * 1024; // a decoded picture, at most
    static constexpr qint64 kMaxDownloadBytes = 16LL * 1024 * 1024;
    static constexpr qint64 kDiskCacheBytes = 50LL * 1024 * 1024;
    static constexpr qint64 kMemoryCacheBytes = 32LL * 1024 * 1024;

    // cacheDir: the folder of the disk cache.
    explicit NetPictureLoader(const QString &cacheDir, QObject *parent = nullptr);
    ~NetPictureLoader() override;
    // The loader of the application.
    static NetPictureLoader &instance();

    // Whether a text names a picture that may be loaded: http or https with a host.
    static bool loadable(const QUrl &url);
    // The decoded picture when it is in memory; a null image otherwise.
    QImage cached(const QUrl &url) const;
    // Starts loading unless the picture is in memory or on its way; answers with loaded or
    // failed. An address that may not be loaded fails at once.
    void load(const QUrl &url);

Q_SIGNALS:
    void loaded(const QUrl &url, const QImage &image);
    void failed(const QUrl &url);

private:
    void decode(const QUrl &url, QByteArray bytes);
    void finish(const QUrl &url, const QImage &image);

    std::unique_ptr<QNetworkAccessManager> m_net;
    QCache<QUrl, QImage> m_memory;
    QSet<QUrl> m_pending;
};
