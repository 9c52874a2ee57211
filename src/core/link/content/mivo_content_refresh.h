#pragma once

#include "core/link/common/mivo_counter.h"
#include "core/util/json_text.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QStringList>

#include <optional>

// The names of the manifest's files to download, in the manifest's order: those newer than the
// build and than the recorded copy, and allowed for this build. Throws DocError when a version
// or lowest build that the choice reads is not a number: the manifest is then unusable.
QStringList mivoContentToFetch(const json::object &manifest, const QHash<QString, qint64> &versions);

// Where a content file of that name goes inside the content folder; nothing when the name
// could lead outside it (empty, absolute, a drive, an empty, "." or ".." segment).
std::optional<QString> mivoContentTarget(const QString &contentDir, const QString &name);

// Downloads the content files that the service offers newer than what this build and the
// content folder hold, checks each, and puts it in place; once per object.
class MivoContentRefresh : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The number of files put in place; every later call answers the first run's result.
    QCoro::Task<int> run();

Q_SIGNALS:
    void finished(int count);

private:
    QCoro::Task<int> refresh();

    bool m_started = false;
    std::optional<int> m_result;
};

// Raised after a refresh that put at least one file in place.
MivoCounter &mivoContentVersion();
// The content refresh of this process.
QCoro::Task<int> refreshMivoContent();
