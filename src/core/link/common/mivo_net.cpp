#include "core/link/common/mivo_net.h"

#include "core/link/common/mivo_link_config.h"
#include "core/link/common/no_cookie_jar.h"
#include "core/platform/clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QStringDecoder>
#include <QTimer>
#include <QUrlQuery>

#include <QCoroNetworkReply>

namespace {

// Reads in flight. They end while the application object is being destroyed: a read left running
// would go on in its network thread after the application is gone.
struct LiveReads {
    QSet<QNetworkReply *> replies;
    bool ending = false;
};

LiveReads &liveReads() {
    static LiveReads reads;
    return reads;
}

void endLiveReads() {
    LiveReads &reads = liveReads();
    reads.ending = true;
    const QSet<QNetworkReply *> running = reads.replies;
    for (QNetworkReply *reply : running)
        if (reads.replies.contains(reply))
            reply->abort(); // the read's coroutine goes on at once and lets its client go
}

// Registers a reply as in flight for as long as it lives.
class LiveRead {
public:
    explicit LiveRead(QNetworkReply *reply)
        : m_reply(reply) {
        static const bool hooked = (qAddPostRoutine(endLiveReads), true);
        Q_UNUSED(hooked);
        liveReads().replies.insert(reply);
    }
    ~LiveRead() { liveReads().replies.remove(m_reply); }
    LiveRead(const LiveRead &) = delete;
    LiveRead &operator=(const LiveRead &) = delete;

private:
    QNetworkReply *m_reply;
};

} // namespace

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
    if (liveReads().ending) {
        raw->abort();
        co_return std::nullopt;
    }
    const LiveRead live(raw);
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
    const qint64 minutes = appClock().nowUtc().toSecsSinceEpoch() / 60;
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
