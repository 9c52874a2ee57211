#pragma once

#include "core/link/mivo_update.h"
#include "core/link/mivo_update_folder.h"

#include <QCoroTask>
#include <QFile>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

// Downloads an offer's archive into the update folder: the body streams into a part file that
// is renamed to the archive once it is whole. A complete archive of an earlier run is reused.
class MivoDownload : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(double fraction)>;

    // The archive file, or nothing on any failure (a bad name, the network, a status other than
    // 200, a time limit, a size other than the offer's). A download of an archive that is
    // already being downloaded waits for that one and answers its result.
    static QCoro::Task<std::optional<QString>> fetch(MivoUpdate offer, MivoUpdateFolder folder,
                                                     Progress progress = {});

    ~MivoDownload() override;

Q_SIGNALS:
    void progressed(double fraction);
    void finished(const QString &archive); // empty on failure

private:
    MivoDownload(MivoUpdate offer, QString archive);
    void start();
    void onHead();
    void onPiece();
    void onEnd();
    void finish(bool ok);

    MivoUpdate m_offer;
    QString m_archive;
    QFile m_part;
    qint64 m_received = 0;
    bool m_done = false;
    QTimer m_limit;
    std::unique_ptr<QNetworkAccessManager> m_net;
    QNetworkReply *m_reply = nullptr;
};
