#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// A reply of the link layer's plain reads.
struct MivoReply {
    int status = 0;
    QByteArray body;
};

// The link layer's own HTTP client: plain GET requests without the service client's headers,
// without cookies, each within a time limit and a size limit.
class MivoNet {
public:
    MivoNet();
    ~MivoNet();
    MivoNet(const MivoNet &) = delete;
    MivoNet &operator=(const MivoNet &) = delete;

    // Nothing on a network failure, a time-out or a body longer than maxBytes (the transfer is
    // cut off as soon as it grows past it).
    QCoro::Task<std::optional<MivoReply>> get(QUrl url, std::chrono::milliseconds limit, qint64 maxBytes);
    // A POST of the body with its content type, answered like get.
    QCoro::Task<std::optional<MivoReply>> post(QUrl url, QByteArray body, QByteArray contentType,
                                               std::chrono::milliseconds limit, qint64 maxBytes);

private:
    QCoro::Task<std::optional<MivoReply>> finish(QNetworkReply *started, std::chrono::milliseconds limit,
                                                 qint64 maxBytes);

    std::unique_ptr<QNetworkAccessManager> m_net;
};

// An address on the service host: the configured origin followed by the path.
QUrl mivoServiceUrl(const QString &path);
// A static file on the service host, with "?t=" and the current time in whole minutes since
// 1970 so that no cache answers an old copy.
QUrl mivoStaticUrl(const QString &path);
// The bytes as strict UTF-8 text; nothing when they are not.
std::optional<QString> strictUtf8(const QByteArray &bytes);
