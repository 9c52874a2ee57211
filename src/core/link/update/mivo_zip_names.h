#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The entry names of a zip archive as its central directory holds them: the names that an
// extractor working from the central directory creates. Nothing when the archive cannot be read
// this way or when its names are not the same everywhere: an entry whose local header names
// another file than its central record, a Unicode path field (Info-ZIP) that names another file
// than the entry's name, a name that is neither marked as UTF-8 nor plain ASCII (its reading
// would depend on the extractor's code page), or a count of records other than the directory's.
std::optional<QStringList> mivoZipCentralNames(const QString &archive);
