#include "core/api/api.h"

#include "core/api/once_body.h"
#include "core/util/json_as_sent.h"
#include "core/util/log.h"

#include <QCoroNetworkReply>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>

QString fieldValue(const Fields &fields, const QString &name) {
    for (const auto &[k, v] : fields)
        if (k == name)
            return v;
    return {};
}

NetworkError::NetworkError(const std::string &what, bool mayHaveArrived)
    : std::runtime_error(what)
    , m_mayHaveArrived(mayHaveArrived) {}

ApiException::ApiException(int status, QString message)
    : m_status(status)
    , m_message(std::move(message))
    , m_what(m_message.toUtf8()) {}

namespace {

constexpr int kMaxRedirects = 5;

// Quotes a name for a Content-Disposition header; line breaks and quotes cannot break out.
QByteArray quoted(const QString &text) {
    QByteArray out = text.toUtf8();
    out.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return '"' + out + '"';
}

// The reply's object, read once; a refusal is thrown with the service's message.
json::object decodeOrThrow(int status, const QByteArray &body, bool needsObject) {
    std::optional<json::object> read = jsontext::parseObjectAsSent(body);
    if (needsObject && status < 400 && !read)
        throw UnreadableReply("the reply is not a JSON object");
    json::object obj = std::move(read).value_or(json::object{});
    if (status < 400)
        return obj;
    QString message;
    const auto pick = [&](std::string_view key) {
        const auto it = obj.find(key);
        if (it == obj.end() || it->value().is_null())
            return false;
        message = jsontext::textOf(it->value());
        return true;
    };
    if (!pick("error") && !pick("detail"))
        message = QStringLiteral("Something went wrong (%1).").arg(status);
    throw ApiException(status, message);
}

} // namespace

Api::Api(QString base, QString cookie, QObject *parent)
    : QObject(parent)
    , m_net(new QNetworkAccessManager(this))
    , m_base(std::move(base))
    , m_baseUrl(m_base)
    , m_cookie(std::move(cookie)) {
    // Cookies are ours to send: nothing the network stack keeps may travel with a request.
    m_net->setCookieJar(nullptr);
    m_net->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

Api::~Api() = default;

void Api::setTimeouts(std::chrono::milliseconds idle, std::chrono::milliseconds total,
                      std::chrono::milliseconds uploadTotal) {
    m_idle = idle;
    m_total = total;
    m_uploadTotal = uploadTotal;
}

QString Api::abs(const QString &path) const {
    if (path.isEmpty())
        return path;
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
        return path;
    return m_base + (path.startsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + path;
}

QUrl Api::uri(const QString &path, const Fields &query) const {
    QUrl url(abs(path));
    Fields entries;
    const auto put = [&entries](const QString &k, const QString &v) {
        for (auto &e : entries)
            if (e.first == k) {
                e.second = v;
                return;
            }
        entries.emplace_back(k, v);
    };
    if (url.hasQuery())
        for (const auto &[k, v] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
            put(k, v);
    for (const auto &[k, v] : query)
        put(k, v);
    std::erase_if(entries, [](const auto &e) { return e.second.isEmpty(); });
    if (entries.empty())
        return url;
    url.setQuery(QString::fromLatin1(encodePairs(entries)), QUrl::StrictMode);
    return url;
}

QByteArray Api::encodeComponent(const QString &text) {
    QByteArray out = text.toUtf8().toPercentEncoding(QByteArrayLiteral("!*'()"));
    out.replace("%20", "+");
    return out;
}

QByteArray Api::encodePairs(const Fields &pairs) {
    QByteArray out;
    for (const auto &[k, v] : pairs) {
        if (!out.isEmpty())
            out += '&';
        out += encodeComponent(k) + '=' + encodeComponent(v);
    }
    return out;
}

bool Api::sameOrigin(const QUrl &a, const QUrl &b) {
    const auto port = [](const QUrl &url) {
        return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    };
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           port(a) == port(b);
}

Api::Outgoing Api::post(QUrl url, QByteArray body, QByteArray contentType) {
    return Outgoing{
        "POST", std::move(url), {OnceBody::Piece::inMemory(std::move(body))}, std::move(contentType)};
}

QCoro::Task<json::object> Api::get(QString path, Fields query) {
    Outgoing out{"GET", uri(path, query), {}, {}};
    co_return co_await send(std::move(out));
}

QCoro::Task<json::object> Api::get(QString path, Fields query, std::chrono::milliseconds limit) {
    Outgoing out{"GET", uri(path, query), {}, {}};
    out.limit = limit;
    co_return co_await send(std::move(out));
}

QCoro::Task<json::object> Api::postForm(QString path, Fields form) {
    co_return co_await send(
        post(uri(path), encodePairs(form), "application/x-www-form-urlencoded; charset=utf-8"));
}

QCoro::Task<json::object> Api::postFormForReply(QString path, Fields form) {
    Outgoing out = post(uri(path), encodePairs(form), "application/x-www-form-urlencoded; charset=utf-8");
    out.needsObject = true;
    co_return co_await send(std::move(out));
}

QCoro::Task<json::object> Api::postJson(QString path, json::object body) {
    co_return co_await send(post(uri(path), jsontext::dump(body), "application/json"));
}

QCoro::Task<json::object> Api::postPairs(QString path, Fields pairs) {
    co_return co_await send(post(uri(path), encodePairs(pairs), "application/x-www-form-urlencoded"));
}

Api::Outgoing Api::multipart(QUrl url, const Fields &fields, const UploadFiles &files) {
    const QByteArray boundary = "keldra-" + QByteArray::number(QRandomGenerator::global()->generate64(), 16) +
                                QByteArray::number(QRandomGenerator::global()->generate64(), 16);
    // Texts and part heads are held in memory; a file from disk is read as the body goes out.
    std::vector<OnceBody::Piece> body;
    QByteArray text;
    for (const auto &[name, value] : fields) {
        text += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(name) + "\r\n";
        text += "Content-Type: text/plain; charset=utf-8\r\n\r\n" + value.toUtf8() + "\r\n";
    }
    for (const auto &[field, file] : files) {
        if (!file.bytes && !file.path)
            continue;
        text += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted(field) +
                "; filename=" + quoted(file.name) + "\r\n";
        text += "Content-Type: application/octet-stream\r\n\r\n";
        if (file.bytes) {
            text += *file.bytes;
        } else {
            auto content = OnceBody::Piece::fromFile(*file.path);
            if (!content)
                throw NetworkError("the file to upload cannot be read", false);
            body.push_back(OnceBody::Piece::inMemory(std::exchange(text, {})));
            body.push_back(std::move(*content));
        }
        text += "\r\n";
    }
    text += "--" + boundary + "--\r\n";
    body.push_back(OnceBody::Piece::inMemory(std::move(text)));
    return Outgoing{"POST", std::move(url), std::move(body), "multipart/form-data; boundary=" + boundary,
                    true};
}

QCoro::Task<json::object> Api::upload(QString path, Fields fields, UploadFiles files) {
    co_return co_await send(multipart(uri(path), fields, files));
}

QCoro::Task<json::object> Api::uploadForReply(QString path, Fields fields, UploadFiles files) {
    Outgoing out = multipart(uri(path), fields, files);
    out.needsObject = true;
    co_return co_await send(std::move(out));
}

QCoro::Task<json::object> Api::send(Outgoing out) {
    QPointer<QNetworkAccessManager> net = m_net;
    // Redirects stay with the origin the request was made to: a body never goes anywhere else.
    const QUrl origin = out.url;
    for (int hop = 0;; ++hop) {
        QNetworkRequest req(out.url);
        req.setRawHeader("Accept", "application/json");
        req.setRawHeader("X-Mivo-App", "1");
        if (m_token && sameOrigin(out.url, m_baseUrl))
            req.setRawHeader("Cookie", m_cookie.toUtf8() + '=' + m_token->toUtf8());
        if (!out.contentType.isEmpty())
            req.setHeader(QNetworkRequest::ContentTypeHeader, out.contentType);
        req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
        req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
        req.setTransferTimeout(int(m_idle.count()));

        if (!net)
            throw NetworkError("the client is gone", false);
        // A post's body goes out unbuffered from a device that cannot be rewound: one request
        // per attempt of ours, never a second one sent by the network stack.
        auto *body = out.method == "GET" ? nullptr : new OnceBody(out.body);
        if (body) {
            req.setHeader(QNetworkRequest::ContentLengthHeader, body->size());
            req.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        }
        QElapsedTimer took;
        took.start();
        std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
            body ? net->sendCustomRequest(req, out.method, body) : net->get(req),
            [](QNetworkReply *r) { r->deleteLater(); });
        if (body)
            body->setParent(reply.get());

        bool tooLarge = false;
        QTimer total;
        total.setSingleShot(true);
        QNetworkReply *raw = reply.get();
        QObject::connect(&total, &QTimer::timeout, raw, &QNetworkReply::abort);
        QObject::connect(raw, &QNetworkReply::downloadProgress, raw,
                         [this, raw, &tooLarge](qint64 got, qint64) {
                             if (got > m_maxReplyBytes) {
                                 tooLarge = true;
                                 raw->abort();
                             }
                         });
        const std::chrono::milliseconds own = out.upload ? m_uploadTotal : m_total;
        total.start(out.limit ? std::min(*out.limit, own) : own);
        ++m_inFlight;
        co_await raw;
        --m_inFlight;
        total.stop();

        // Only the path is named: a query may carry what a user typed.
        const QString shown = out.url.path();
        const auto fail = [&](const char *why, bool mayHaveArrived = true) {
            qCDebug(lcApi).nospace().noquote() << out.method.constData() << ' ' << shown << " failed (" << why
                                               << ", " << raw->error() << ") in " << took.elapsed() << " ms";
            return NetworkError(why, mayHaveArrived);
        };
        const QVariant statusAttr = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Errors below 100 are transport failures (refused, closed, timed out, cancelled);
        // the ones above describe an HTTP status that the reply itself carries.
        if (tooLarge)
            throw fail("the reply is too large");
        if (!statusAttr.isValid() || (raw->error() != QNetworkReply::NoError &&
                                      raw->error() < QNetworkReply::ProxyConnectionRefusedError)) {
            const bool noConnection = raw->error() == QNetworkReply::ConnectionRefusedError ||
                                      raw->error() == QNetworkReply::HostNotFoundError;
            throw fail("no reply", !noConnection);
        }
        const int status = statusAttr.toInt();
        qCDebug(lcApi).nospace().noquote()
            << out.method.constData() << ' ' << shown << ' ' << status << " in " << took.elapsed() << " ms";
        if (status >= 300 && status < 400 && raw->hasRawHeader("Location")) {
            if (hop >= kMaxRedirects)
                throw fail("too many redirects");
            const QUrl next = out.url.resolved(QUrl::fromEncoded(raw->rawHeader("Location")));
            if (!sameOrigin(next, origin))
                throw fail("a redirect away from the service");
            if (status != 307 && status != 308) {
                out.method = "GET";
                out.body.clear();
                out.contentType.clear();
            }
            out.url = next;
            continue;
        }
        // A success whose body broke while it was read (a damaged or oversized compressed body):
        // nothing says what the service answered.
        if (status < 400 && raw->error() != QNetworkReply::NoError)
            throw fail("the reply could not be read");
        co_return decodeOrThrow(status, raw->readAll(), out.needsObject);
    }
}
