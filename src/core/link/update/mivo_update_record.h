#pragma once

#include <QString>

#include <optional>

class MivoUpdateFolder;
class Prefs;

// The preference recording a downloaded archive that waits to be installed.
inline const QString kUpdateReadyKey = QStringLiteral("mivo.update.ready");
// The preference holding the build whose installation was last started.
inline const QString kUpdateTriedKey = QStringLiteral("mivo.update.tried");

// A downloaded archive and its build.
struct MivoReadyUpdate {
    qint64 build = 0;
    QString path;
};

// Records a downloaded archive; whether it was written.
bool saveMivoReadyUpdate(Prefs *prefs, const MivoReadyUpdate &ready);

// The archive to install at start, if any. A record of a build newer than the current one whose
// archive lies in the update folder is installed unless that build's installation was started
// before (the program still runs the old build: the record stays, so the next close tries
// again). A record that no longer applies (not newer, archive gone or outside the folder) is
// removed. An unreadable record is left as it is and installs nothing.
std::optional<MivoReadyUpdate> mivoPendingUpdate(Prefs *prefs, qint64 currentBuild,
                                                 const MivoUpdateFolder &folder);
