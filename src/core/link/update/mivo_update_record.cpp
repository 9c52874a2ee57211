/*
 * Keeps the waiting archive as a JSON text with its build and path in the preferences, and decides
 * whether it is still to be installed. Saving only writes the record; the build number, the folder
 * and the disk are checked when it is read back.
 */
#include "core/link/update/mivo_update_record.h"

#include "core/link/common/mivo_number.h"
#include "core/link/update/mivo_update_folder.h"
#include "core/store/prefs.h"
#include "core/util/data.h"
#include "core/util/log.h"

#include <QFileInfo>

namespace {

// The record; an empty one when missing, nothing when it does not read.
std::optional<MivoReadyUpdate> readRecord(const Prefs &prefs) {
    const auto text = prefs.string(kUpdateReadyKey);
    // A missing record becomes build 0 with an empty path, which holds() refuses, so it is told
    // apart from an unreadable one.
    if (!text)
        return MivoReadyUpdate{};
    const auto doc = jsontext::parseObject(text->toUtf8());
    if (!doc)
        return std::nullopt;
    try {
        return MivoReadyUpdate{mivoWholeOf(*doc, "build"), str(*doc, "path")};
    } catch (const DocError &e) {
        qCWarning(lcUpdate) << "the record of a ready update does not read:" << e.what();
        return std::nullopt;
    }
}

} // namespace

bool saveMivoReadyUpdate(Prefs *prefs, const MivoReadyUpdate &ready) {
    if (!prefs)
        return false;
    const json::object record{{"build", ready.build}, {"path", jsontext::jstr(ready.path)}};
    return prefs->setString(kUpdateReadyKey, QString::fromUtf8(jsontext::dump(record)));
}

std::optional<MivoReadyUpdate> mivoPendingUpdate(Prefs *prefs, qint64 currentBuild,
                                                 const MivoUpdateFolder &folder) {
    if (!prefs)
        return std::nullopt;
    const auto ready = readRecord(*prefs);
    if (!ready)
        return std::nullopt;
    // With current build 50, a record of 51 passes and one of 50 falls through to the removal.
    if (ready->build > currentBuild && folder.holds(ready->path) && QFileInfo(ready->path).isFile()) {
        // Returns before the removal below, so a build already tried keeps its record.
        if (prefs->integer(kUpdateTriedKey) == ready->build)
            return std::nullopt;
        return ready;
    }
    prefs->remove(kUpdateReadyKey);
    return std::nullopt;
}
