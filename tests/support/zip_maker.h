#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Writes a zip archive for tests: each entry a name and its bytes; a name ending in "/" is a
// folder. Names are stored exactly as given. Whether the archive was written.
bool writeZip(const QString &path, const QList<std::pair<QString, QByteArray>> &entries);
