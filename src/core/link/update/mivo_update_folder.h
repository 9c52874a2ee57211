#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The folder where update archives are downloaded, unpacked and installed from, with the names
// of what lies in it. It is the user's own (not a folder every local user can write to, where a
// file left by someone else could be taken for a download) and readable by its owner only.
class MivoUpdateFolder {
public:
    // The folder "mivo_updates" inside the given per-user directory.
    explicit MivoUpdateFolder(const QString &baseDir);

    // The folder's path, created with any missing parents, for its owner only.
    QString path() const;
    // The archive of an address: the last segment of its path (decoded). Nothing when that name
    // is empty, "." or "..", or holds "\", "/" or ":".
    std::optional<QString> archiveFor(const QUrl &address) const;
    QString scriptPath() const;
    QString workPath() const;
    // Deletes this application's older downloads: every file whose name begins with the own id
    // and "-" except the given archive name and the scripts (".ps1").
    void prune(const QString &keepName) const;
    // Whether a path names a file directly inside the folder.
    bool holds(const QString &file) const;

private:
    QString m_path;
};

// The update folder of this process, in this user's cache folder.
MivoUpdateFolder mivoUpdateFolder();
