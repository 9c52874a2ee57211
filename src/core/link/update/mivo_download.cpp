/*
 * Turns an offer into a checked archive on disk, with one job per archive file shared by the
 * callers that ask for it. fetch refuses addresses that are not allowed, reuses a complete file,
 * or starts a job and waits for its finished signal. The job's network signals lead through
 * onHead, onPiece and onEnd, and success, failure and timeout alike end in finish, which takes
 * effect once, takes the job out of running() and schedules its deletion. The table of running
 * jobs has no lock, so calls belong on one thread.
 */
#include "core/link/update/mivo_download.h"

#include "core/link/common/no_cookie_jar.h"
#include "core/link/update/mivo_archive_check.h"
#include "core/util/log.h"

#include <QCoroSignal>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <chrono>

using namespace std::chrono_literals;

namespace {

// The first limit covers the wait for the reply's headers, the second each pause between pieces,
// so a slow but steady download may take far longer than 60 s in total.
constexpr auto kHeadLimit = 30s;
constexpr auto kPieceLimit = 60s;

// The downloads running now, by archive file.
QHash<QString, QPointer<MivoDownload>> &running() {
    static QHash<QString, QPointer<MivoDownload>> downloads;
    return downloads;
}

// With a size of 0 the right length is unknown and any regular file counts as complete; the
// archive check that follows in fetch then has to find a cut one.
bool complete(const QString &archive, qint64 size) {
    const QFileInfo info(archive);
    return info.isFile() && (size == 0 || info.size() == size);
}

} // namespace

bool mivoKeepIfSafe(const QString &archive, const MivoUpdateFolder &folder) {
    if (mivoArchiveIsSafe(archive, folder.workPath())) {
        qCInfo(lcUpdate) << "archive check passed";
        return true;
    }
    qCInfo(lcUpdate) << "archive check failed; the archive is deleted";
    QFile::remove(archive);
    return false;
}

QCoro::Task<std::optional<QString>> MivoDownload::fetch(MivoUpdate offer, MivoUpdateFolder folder,
                                                        Progress progress, qint64 maxBytes) {
    const auto archive = folder.archiveFor(QUrl(offer.zip));
    if (!archive || !mivoArchiveAddressAllowed(QUrl(offer.zip))) {
        qCInfo(lcUpdate) << "download refused: the archive address is not allowed";
        co_return std::nullopt;
    }
    // A caller asking for a file that is already being fetched joins that job; its own offer and
    // maxBytes then play no part.
    QPointer<MivoDownload> job = running().value(*archive);
    if (!job) {
        folder.prune(QFileInfo(*archive).fileName());
        if (complete(*archive, offer.size) && mivoKeepIfSafe(*archive, folder)) {
            qCInfo(lcUpdate) << "download skipped: a complete archive is reused";
            co_return *archive;
        }
        job = new MivoDownload(std::move(offer), folder, *archive, maxBytes);
        running().insert(*archive, job);
        job->start();
    }
    if (progress)
        QObject::connect(job, &MivoDownload::progressed, job, progress);
    // The signal comes once, so the wait must begin before it: start() does not emit it directly,
    // even when it fails at once.
    const QString result = co_await qCoro(job.data(), &MivoDownload::finished);
    if (result.isEmpty())
        co_return std::nullopt;
    co_return result;
}

MivoDownload::MivoDownload(MivoUpdate offer, MivoUpdateFolder folder, QString archive, qint64 maxBytes)
    : m_offer(std::move(offer))
    , m_folder(std::move(folder))
    , m_archive(std::move(archive))
    , m_maxBytes(maxBytes)
    , m_part(m_archive + QStringLiteral(".part"))
    , m_net(new QNetworkAccessManager(this)) {
    m_net->setCookieJar(new NoCookieJar(m_net));
    m_limit.setSingleShot(true);
    connect(&m_limit, &QTimer::timeout, this, [this] {
        qCInfo(lcUpdate) << "download failed: time limit";
        finish(false);
    });
}

MivoDownload::~MivoDownload() = default;

void MivoDownload::start() {
    qCInfo(lcUpdate) << "download started for build" << m_offer.build << "size" << m_offer.size;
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
    // Redirects are followed, but not from https to http.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_net->get(req);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &MivoDownload::onHead);
    connect(m_reply, &QNetworkReply::readyRead, this, &MivoDownload::onPiece);
    connect(m_reply, &QNetworkReply::finished, this, &MivoDownload::onEnd);
    m_limit.start(kHeadLimit);
}

// More than the offer's size, or than the maximum when the offer names none, is never right.
bool MivoDownload::tooLong(qint64 bytes) const {
    // With an offer size of 1000, 1000 bytes pass and 1001 do not; with size 0 the bound is
    // m_maxBytes.
    return bytes > (m_offer.size > 0 ? m_offer.size : m_maxBytes);
}

void MivoDownload::onHead() {
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A redirect also arrives with a status other than 200; it is let through because the network
    // manager follows it.
    if (status.isValid() && status.toInt() != 200 &&
        !m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid()) {
        qCInfo(lcUpdate) << "download failed: status" << status.toInt();
        finish(false);
        return;
    }
    // Without a Content-Length header this reads 0 and passes; onPiece still counts the real
    // bytes.
    if (tooLong(m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong())) {
        qCInfo(lcUpdate) << "download failed: the announced length is too long";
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
    if (tooLong(m_received)) {
        qCInfo(lcUpdate) << "download failed: longer than allowed";
        finish(false);
        return;
    }
    m_limit.start(kPieceLimit);
    // The announced length is preferred to the offer's size: 300 of 1200 bytes gives 0.25. With
    // neither known, no progress is reported.
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    const qint64 total = length > 0 ? length : m_offer.size;
    if (total > 0)
        Q_EMIT progressed(double(m_received) / double(total));
}

void MivoDownload::onEnd() {
    // Takes the bytes still waiting in the reply before judging it; this can itself end the job,
    // hence the test of m_done.
    onPiece();
    if (m_done)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Catches a short body: 900 bytes of an offered 1000 stay under the bound of tooLong but do
    // not equal the size.
    const bool whole = m_reply->error() == QNetworkReply::NoError && status.toInt() == 200 &&
                       (m_offer.size <= 0 || m_received == m_offer.size);
    if (!whole)
        qCInfo(lcUpdate) << "download failed: status" << status.toInt() << "error" << m_reply->error()
                         << "bytes" << m_received;
    finish(whole);
}

void MivoDownload::finish(bool ok) {
    if (m_done)
        return;
    m_done = true;
    m_limit.stop();
    // From here a new fetch of this file starts its own job instead of waiting for a signal that
    // is about to pass.
    running().remove(m_archive);
    if (m_reply) {
        // The connection closes as soon as the reply's own signal has returned (this may run
        // inside one); the reply itself goes with this job.
        disconnect(m_reply, nullptr, this, nullptr);
        QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }
    // Buffered bytes can still fail to reach the disk, so the flush has a say in the result.
    ok = ok && m_part.flush();
    m_part.close();
    if (ok) {
        // QFile::rename does not replace an existing file, so an older archive has to go first.
        QFile::remove(m_archive);
        ok = QFile::rename(m_part.fileName(), m_archive) && mivoKeepIfSafe(m_archive, m_folder);
    }
    if (ok)
        qCInfo(lcUpdate) << "download complete:" << m_received << "bytes";
    Q_EMIT finished(ok ? m_archive : QString());
    deleteLater();
}
