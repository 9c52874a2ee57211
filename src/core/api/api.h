#pragma once

#include "core/api/once_body.h"
#include "core/util/json_text.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

class QNetworkAccessManager;

// Ordered text fields: a form, a query or name/value pairs (names may repeat in pairs).
using Fields = std::vector<std::pair<QString, QString>>;

// The value of the first field with the given name; empty when absent.
QString fieldValue(const Fields &fields, const QString &name);

// A reply with status 400 or more.
class ApiException : public std::exception {
public:
    ApiException(int status, QString message);
    int status() const { return m_status; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_status;
    QString m_message;
    QByteArray m_what;
};

// The service could not be reached: no connection, a time-out, a dropped, oversized or broken
// reply, a redirect away from the service.
class NetworkError : public std::runtime_error {
public:
    explicit NetworkError(const std::string &what, bool mayHaveArrived = true);
    // Whether the service may have received the request (its reply was lost, not the request):
    // false only when no connection could be made.
    bool mayHaveArrived() const { return m_mayHaveArrived; }

private:
    bool m_mayHaveArrived;
};

// A reply with a status below 400 whose body is not a JSON object, from a request that needs one
// to tell how it went.
class UnreadableReply : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One file of a multipart upload; bytes win over path when both are given.
struct UploadFile {
    QString name;
    std::optional<QString> path;
    std::optional<QByteArray> bytes;
};
using UploadFiles = std::vector<std::pair<QString, UploadFile>>;

// The one client of the service: builds addresses, signs requests and decodes replies.
class Api : public QObject {
    Q_OBJECT
public:
    explicit Api(QString base, QString cookie = QStringLiteral("mivo_session"), QObject *parent = nullptr);
    ~Api() override;

    const QString &base() const { return m_base; }
    const std::optional<QString> &token() const { return m_token; }
    void setToken(std::optional<QString> token) { m_token = std::move(token); }
    const QString &cookie() const { return m_cookie; }
    void setCookie(QString name) { m_cookie = std::move(name); }

    // How long a request may go without data, and how long it may take in all.
    void setTimeouts(std::chrono::milliseconds idle, std::chrono::milliseconds total,
                     std::chrono::milliseconds uploadTotal);
    // Replies larger than this fail like an unreachable service.
    void setMaxReplyBytes(qint64 bytes) { m_maxReplyBytes = bytes; }

    // Whether a request is on its way (its reply not yet in).
    bool busy() const { return m_inFlight > 0; }

    QString abs(const QString &path) const;
    QUrl uri(const QString &path, const Fields &query = {}) const;

    QCoro::Task<json::object> get(QString path, Fields query = {});
    // A GET that ends within limit in all (or the client's own limit, when shorter).
    QCoro::Task<json::object> get(QString path, Fields query, std::chrono::milliseconds limit);
    QCoro::Task<json::object> postForm(QString path, Fields form);
    // As postForm, for an action whose reply tells how it went: a reply below 400 whose body is
    // not a JSON object throws UnreadableReply.
    QCoro::Task<json::object> postFormForReply(QString path, Fields form);
    QCoro::Task<json::object> postJson(QString path, json::object body);
    QCoro::Task<json::object> postPairs(QString path, Fields pairs);
    QCoro::Task<json::object> upload(QString path, Fields fields, UploadFiles files);
    // As upload, for a post whose reply tells how it went: a reply below 400 whose body is not a
    // JSON object throws UnreadableReply.
    QCoro::Task<json::object> uploadForReply(QString path, Fields fields, UploadFiles files);

    // Encodes a text as a URL query component: letters, digits and -_.!~*'() stay, a blank
    // becomes '+', everything else is percent-encoded as UTF-8.
    static QByteArray encodeComponent(const QString &text);
    static QByteArray encodePairs(const Fields &pairs);

private:
    struct Outgoing {
        QByteArray method;
        QUrl url;
        std::vector<OnceBody::Piece> body;
        QByteArray contentType;
        bool upload = false;
        std::optional<std::chrono::milliseconds> limit;
        bool needsObject = false;
    };
    static Outgoing multipart(QUrl url, const Fields &fields, const UploadFiles &files);
    static Outgoing post(QUrl url, QByteArray body, QByteArray contentType);
    QCoro::Task<json::object> send(Outgoing out);
    static bool sameOrigin(const QUrl &a, const QUrl &b);

    QNetworkAccessManager *m_net;
    QString m_base;
    QUrl m_baseUrl;
    std::optional<QString> m_token;
    QString m_cookie;
    std::chrono::milliseconds m_idle{20000};
    std::chrono::milliseconds m_total{60000};
    std::chrono::milliseconds m_uploadTotal{180000};
    qint64 m_maxReplyBytes = 32 * 1024 * 1024;
    int m_inFlight = 0;
};
