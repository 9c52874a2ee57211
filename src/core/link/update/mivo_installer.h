#pragma once

#include "core/link/update/mivo_update_folder.h"

#include <QString>

class AppProcess;
class Prefs;

// Installs a downloaded archive: checks its entries, writes the update script next to it,
// records the build as tried and starts the script detached; with restart the program ends.
class MivoInstaller {
public:
    MivoInstaller(MivoUpdateFolder folder, Prefs *prefs, AppProcess &process);

    // Whether the script was started. Nothing starts (and nothing changes) on a system without
    // the installer. Nothing starts when the archive fails its checks (it is
    // deleted, so the next check downloads it again), when the script cannot be written, or when
    // the tried build cannot be recorded first (a failing installation would otherwise be
    // started again at every start).
    bool apply(const QString &archive, qint64 build, bool restart);

    // The arguments that start the script with PowerShell.
    static QStringList powerShellArguments(const QString &script);

private:
    bool writeScript(const QString &text) const;

    MivoUpdateFolder m_folder;
    Prefs *m_prefs;
    AppProcess &m_process;
};
