#include "core/link/mivo_download.h"

#include "core/link/no_cookie_jar.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <chrono>

using namespace std::chrono_literals;

namespace {

constexpr auto kHeadLimit = 30s;
constexpr auto kPieceLimit = 60s;

// The downloads running now, by archive file.
QHash<QString, QPointer<MivoDownload>> &running() {
    static QHash<QString, QPointer<MivoDownload>> downloads;
    return downloads;
}

bool complete(const QString &archive, qint64 size) {
    const QFileInfo info(archive);
    return info.isFile() && (size == 0 || info.size() == size);
}

} // namespace

QCoro::Task<std::optional<QString>> MivoDownload::fetch(MivoUpdate offer, MivoUpdateFolder folder,
                                                        Progress progress) {
    const auto archive = folder.archiveFor(QUrl(offer.zip));
    if (!archive || !mivoArchiveAddressAllowed(QUrl(offer.zip)))
        co_return std::nullopt;
    QPointer<MivoDownload> job = running().value(*archive);
    if (!job) {
        folder.prune(QFileInfo(*archive).fileName());
        if (complete(*archive, offer.size))
            co_return *archive;
        job = new MivoDownload(std::move(offer), *archive);
        running().insert(*archive, job);
        job->start();
    }
    if (progress)
        QObject::connect(job, &MivoDownload::progressed, job, progress);
    const QString result = co_await qCoro(job.data(), &MivoDownload::finished);
    if (result.isEmpty())
        co_return std::nullopt;
    co_return result;
}

MivoDownload::MivoDownload(MivoUpdate offer, QString archive)
    : m_offer(std::move(offer))
    , m_archive(std::move(archive))
    , m_part(m_archive + QStringLiteral(".part"))
    , m_net(std::make_unique<QNetworkAccessManager>()) {
    m_net->setCookieJar(new NoCookieJar(m_net.get()));
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] { finish(false); });
}

MivoDownload::~MivoDownload() = default;

void MivoDownload::start() {
    // Never write through a link left under the part name.
    QFile::remove(m_part.fileName());
    if (!m_part.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // Answered once the caller waits for it.
        QTimer::singleShot(0, this, [this] { finish(false); });
        return;
    }
    QNetworkRequest req{QUrl(m_offer.zip)};
    req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_net->get(req);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &MivoDownload::onHead);
    connect(m_reply, &QNetworkReply::readyRead, this, &MivoDownload::onPiece);
    connect(m_reply, &QNetworkReply::finished, this, &MivoDownload::onEnd);
    m_limit.start(kHeadLimit);
}

void MivoDownload::onHead() {
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && status.toInt() != 200 &&
        !m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()) {
        finish(false);
        return;
    }
    m_limit.start(kPieceLimit);
}

void MivoDownload::onPiece() {
    if (m_done)
        return;
    const QByteArray piece = m_reply->readAll();
    if (m_part.write(piece) != piece.size()) {
        finish(false);
        return;
    }
    m_received += piece.size();
    // More than the offer's size can never be right.
    if (m_offer.size > 0 && m_received > m_offer.size) {
        finish(false);
        return;
    }
    m_limit.start(kPieceLimit);
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    const qint64 total = length > 0 ? length : m_offer.size;
    if (total > 0)
        Q_EMIT progressed(double(m_received) / double(total));
}

void MivoDownload::onEnd() {
    onPiece();
    if (m_done)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    finish(m_reply->error() == QNetworkReply::NoError && status.toInt() == 200 &&
           (m_offer.size <= 0 || m_received == m_offer.size));
}

void MivoDownload::finish(bool ok) {
    if (m_done)
        return;
    m_done = true;
    m_limit.stop();
    running().remove(m_archive);
    if (m_reply) {
        disconnect(m_reply, nullptr, this, nullptr);
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    ok = ok && m_part.flush();
    m_part.close();
    if (ok) {
        QFile::remove(m_archive);
        ok = QFile::rename(m_part.fileName(), m_archive);
    }
    // The connection goes with the client.
    m_net.reset();
    Q_EMIT finished(ok ? m_archive : QString());
    deleteLater();
}
