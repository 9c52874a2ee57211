#include "core/link/mivo_net.h"

#include "core/link/mivo_link_config.h"
#include "core/link/no_cookie_jar.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTimer>
#include <QUrlQuery>

#include <QCoroNetworkReply>

MivoNet::MivoNet()
    : m_net(std::make_unique<QNetworkAccessManager>()) {
    m_net->setCookieJar(new NoCookieJar(m_net.get()));
}

MivoNet::~MivoNet() = default;

namespace {

// A request without cookies and without the cache, idle for no longer than the limit.
QNetworkRequest plainRequest(const QUrl &url, std::chrono::milliseconds limit) {
    QNetworkRequest req(url);
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setTransferTimeout(int(limit.count()));
    return req;
}

} // namespace

QCoro::Task<std::optional<MivoReply>> MivoNet::get(QUrl url, std::chrono::milliseconds limit,
                                                   qint64 maxBytes) {
    return finish(m_net->get(plainRequest(url, limit)), limit, maxBytes);
}

QCoro::Task<std::optional<MivoReply>> MivoNet::post(QUrl url, QByteArray body, QByteArray contentType,
                                                    std::chrono::milliseconds limit, qint64 maxBytes) {
    QNetworkRequest req = plainRequest(url, limit);
    req.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    return finish(m_net->post(req, body), limit, maxBytes);
}

QCoro::Task<std::optional<MivoReply>> MivoNet::finish(QNetworkReply *started, std::chrono::milliseconds limit,
                                                      qint64 maxBytes) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        started, [](QNetworkReply *r) { r->deleteLater(); });
    QNetworkReply *raw = reply.get();
    bool tooLong = false;
    QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                     [raw, maxBytes, &tooLong](qint64 got, qint64) {
                         if (got > maxBytes) {
                             tooLong = true;
                             raw->abort();
                         }
                     });
    QTimer total;
    total.setSingleShot(true);
    QObject::connect(&total, &QTimer::timeout, raw, &QNetworkReply::abort);
    // A read still running when the application quits ends there, not in the network thread
    // after the application is gone.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, raw,
                     &QNetworkReply::abort);
    total.start(limit);
    co_await raw;
    total.stop();
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (tooLong || !status.isValid() ||
        (raw->error() != QNetworkReply::NoError && raw->error() < QNetworkReply::ProxyConnectionRefusedError))
        co_return std::nullopt;
    MivoReply out{status.toInt(), raw->readAll()};
    if (out.body.size() > maxBytes)
        co_return std::nullopt;
    co_return out;
}

QUrl mivoServiceUrl(const QString &path) {
    return QUrl(mivoLinkConfig().origin + path);
}

QUrl mivoStaticUrl(const QString &path) {
    QUrl url = mivoServiceUrl(path);
    const qint64 minutes = QDateTime::currentSecsSinceEpoch() / 60;
    url.setQuery(QStringLiteral("t=") + QString::number(minutes));
    return url;
}

std::optional<QString> strictUtf8(const QByteArray &bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
