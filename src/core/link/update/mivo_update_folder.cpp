/*
 * Turns update addresses and fixed names into paths inside one owner-only folder, and later clears
 * or checks what lies there. The constructor only works out the path; path() also creates the
 * folder, and the methods that build names or prune go through it, so they touch the disk.
 */
#include "core/link/update/mivo_update_folder.h"

#include "core/link/content/mivo_content.h"
#include "core/platform/app_dirs.h"

#include <QDir>
#include <QFileInfo>

// Made absolute and clean here because holds() compares it as plain text with a cleaned parent
// path.
MivoUpdateFolder::MivoUpdateFolder(const QString &baseDir)
    : m_path(QDir::cleanPath(QDir(baseDir).absoluteFilePath(QStringLiteral("mivo_updates")))) {}

QString MivoUpdateFolder::path() const {
    makeOwnerOnlyFolder(m_path);
    return m_path;
}

std::optional<QString> MivoUpdateFolder::archiveFor(const QUrl &address) const {
    // The last segment as sent, then decoded: an encoded slash stays inside the name.
    const QString sent = address.path(QUrl::FullyEncoded);
    // For "/a/b%2Fc.zip" the segment cut out is "b%2Fc.zip"; it decodes to "b/c.zip" and the check
    // below refuses it.
    const QString name = QUrl::fromPercentEncoding(sent.mid(sent.lastIndexOf(QLatin1Char('/')) + 1).toUtf8());
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char(':')))
        return std::nullopt;
    return path() + QLatin1Char('/') + name;
}

QString MivoUpdateFolder::scriptPath() const {
    return path() + QLatin1Char('/') + ownAppId + QStringLiteral("_apply.ps1");
}

QString MivoUpdateFolder::workPath() const {
    return path() + QStringLiteral("/unpacked_") + ownAppId;
}

void MivoUpdateFolder::prune(const QString &keepName) const {
    const QDir dir(path());
    const QString prefix = ownAppId + QLatin1Char('-');
    // Only files are listed, so the unpacked folder stays.
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (name.startsWith(prefix) && name != keepName && !name.endsWith(QLatin1String(".ps1")))
            QFile::remove(dir.filePath(name));
    }
}

bool MivoUpdateFolder::holds(const QString &file) const {
    // Cleaning resolves ".." first, so "<folder>/../x.zip" shows its real parent and fails the
    // comparison.
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(file));
    const QFileInfo info(clean);
    return !file.isEmpty() && info.isAbsolute() && info.path() == m_path && !info.fileName().isEmpty();
}

MivoUpdateFolder mivoUpdateFolder() {
    return MivoUpdateFolder(appCacheDir());
}
