/*
 * Hands a downloaded archive over to a PowerShell script that runs apart from this process. apply
 * keeps a fixed order: installer present, archive checked, script written, build recorded, script
 * started, and with restart the program ends. A step that fails stops the rest.
 */
#include "core/link/update/mivo_installer.h"

#include "core/link/update/mivo_download.h"
#include "core/link/update/mivo_update_record.h"
#include "core/link/update/mivo_update_script.h"
#include "core/platform/app_process.h"
#include "core/store/prefs.h"
#include "core/util/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

MivoInstaller::MivoInstaller(MivoUpdateFolder folder, Prefs *prefs, AppProcess &process)
    : m_folder(std::move(folder))
    , m_prefs(prefs)
    , m_process(process) {}

QStringList MivoInstaller::powerShellArguments(const QString &script) {
    // -File comes last because PowerShell takes whatever follows it as the script and the script's
    // arguments.
    return {QStringLiteral("-NoProfile"),    QStringLiteral("-ExecutionPolicy"), QStringLiteral("Bypass"),
            QStringLiteral("-WindowStyle"),  QStringLiteral("Hidden"),           QStringLiteral("-File"),
            QDir::toNativeSeparators(script)};
}

bool MivoInstaller::apply(const QString &archive, qint64 build, bool restart) {
    // Without an installer nothing changes: the archive, its record and the tried build stay.
    if (!m_process.canStartInstaller()) {
        qCInfo(lcUpdate) << "install not started: no installer on this system";
        return false;
    }
    const QString work = m_folder.workPath();
    if (!mivoKeepIfSafe(archive, m_folder))
        return false;
    const QString executable = m_process.executablePath();
    const MivoScriptInput input{
        QDir::toNativeSeparators(archive),
        QDir::toNativeSeparators(work),
        QDir::toNativeSeparators(QFileInfo(executable).absolutePath()),
        QDir::toNativeSeparators(executable),
        m_process.processId(),
        restart,
    };
    // The order of the tests matters: the build is recorded only once the script is on disk, and
    // the script starts only once the build is recorded. A start that then fails leaves the build
    // recorded.
    if (!writeScript(mivoApplyScript(input)) || !m_prefs || !m_prefs->setInteger(kUpdateTriedKey, build)) {
        qCInfo(lcUpdate) << "install not started: the script or the tried build cannot be written";
        return false;
    }
    if (!m_process.startDetached(QStringLiteral("powershell.exe"),
                                 powerShellArguments(m_folder.scriptPath())))
        return false;
    qCInfo(lcUpdate) << "install started for build" << build << (restart ? "with restart" : "on close");
    if (restart)
        m_process.exit(0);
    return true;
}

bool MivoInstaller::writeScript(const QString &text) const {
    QSaveFile file(m_folder.scriptPath());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Windows PowerShell reads a script without this mark in the system's code page, which would
    // garble non-ASCII letters in the paths.
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray body = text.toUtf8();
    // commit puts the file in place only after both writes succeeded, so a half-written script
    // does not replace an earlier one.
    return file.write(bom) == bom.size() && file.write(body) == body.size() && file.commit();
}
