#pragma once

#include "core/link/update/mivo_update.h"
#include "core/link/update/mivo_update_folder.h"

#include <QCoroTask>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// The most an archive may grow to when the offer names no size.
inline constexpr qint64 kMaxArchiveBytes = 512LL * 1024 * 1024;

// Downloads an offer's archive into the update folder: the body streams into a part file that
// is renamed to the archive once it is whole and its entries pass the archive check. A complete
// archive of an earlier run is reused when it passes the check too.
class MivoDownload : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(double fraction)>;

    // The archive file, or nothing on any failure (a bad name, the network, a status other than
    // 200, a time limit, a size other than the offer's, more than maxBytes when the offer names
    // no size, entries that fail the check: such an archive is deleted). A download of an
    // archive that is already being downloaded waits for that one and answers its result.
    static QCoro::Task<std::optional<QString>> fetch(MivoUpdate offer, MivoUpdateFolder folder,
                                                     Progress progress = {},
                                                     qint64 maxBytes = kMaxArchiveBytes);

    ~MivoDownload() override;

Q_SIGNALS:
    void progressed(double fraction);
    void finished(const QString &archive); // empty on failure

private:
    MivoDownload(MivoUpdate offer, MivoUpdateFolder folder, QString archive, qint64 maxBytes);
    void start();
    void onHead();
    void onPiece();
    void onEnd();
    void finish(bool ok);
    bool tooLong(qint64 bytes) const;

    MivoUpdate m_offer;
    MivoUpdateFolder m_folder;
    QString m_archive;
    qint64 m_maxBytes;
    QFile m_part;
    qint64 m_received = 0;
    bool m_done = false;
    QTimer m_limit;
    // Both are children of this job: they go with it, once the reply's own signals have
    // returned (a reply is never deleted from inside one of its signals).
    QNetworkAccessManager *m_net;
    QNetworkReply *m_reply = nullptr;
};

// Whether an archive in the folder passes the entry check; one that does not is deleted.
bool mivoKeepIfSafe(const QString &archive, const MivoUpdateFolder &folder);
