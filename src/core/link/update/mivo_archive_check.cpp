#include "core/link/update/mivo_archive_check.h"

#include "core/link/update/mivo_zip_names.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <optional>

namespace {

using ArchivePtr = std::unique_ptr<archive, decltype(&archive_read_free)>;

// The segments of a relative entry name, both slashes taken as separators; nothing when the
// name is absolute, starts with a drive letter or holds a ".." segment.
std::optional<QStringList> segmentsOf(const QString &name) {
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        drive.match(name).hasMatch())
        return std::nullopt;
    QStringList segments;
    for (const QString &segment : name.split(separators)) {
        if (segment == QLatin1String(".."))
            return std::nullopt;
        if (!segment.isEmpty() && segment != QLatin1String("."))
            segments.append(segment);
    }
    return segments;
}

bool resolvesInside(const QString &root, const QStringList &segments) {
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + segments.join(QLatin1Char('/')));
    return target.startsWith(root + QLatin1Char('/'));
}

ArchivePtr openZip(const QString &path) {
    ArchivePtr reader(archive_read_new(), &archive_read_free);
    if (!reader)
        return reader;
    archive_read_support_format_zip_seekable(reader.get());
#ifdef Q_OS_WIN
    const int opened = archive_read_open_filename_w(
        reader.get(), reinterpret_cast<const wchar_t *>(path.utf16()), 64 * 1024);
#else
    const int opened =
        archive_read_open_filename(reader.get(), QFile::encodeName(path).constData(), 64 * 1024);
#endif
    if (opened != ARCHIVE_OK)
        reader.reset();
    return reader;
}

// Whether the names lie inside the work folder, all in one top-level folder.
bool namesAreSafe(const QStringList &names, const QString &root) {
    std::optional<QString> top;
    for (const QString &name : names) {
        const auto segments = segmentsOf(name);
        if (!segments || segments->isEmpty() || !resolvesInside(root, *segments))
            return false;
        // A file directly at the top is a second top-level item beside the folder.
        const bool folder =
            segments->size() > 1 || name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\'));
        if (!folder || (top && *top != segments->first()))
            return false;
        top = segments->first();
    }
    return !names.isEmpty();
}

// Whether the archive reads to its end through the library, entry by entry, with as many
// entries as its directory names.
bool readsWhole(const QString &archivePath, qsizetype expected) {
    const ArchivePtr reader = openZip(archivePath);
    if (!reader)
        return false;
    qsizetype entries = 0;
    archive_entry *entry = nullptr;
    int status;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK ||
           status == ARCHIVE_WARN) {
        ++entries;
        if (archive_read_data_skip(reader.get()) != ARCHIVE_OK)
            return false;
    }
    return status == ARCHIVE_EOF && entries == expected;
}

} // namespace

bool mivoArchiveIsSafe(const QString &archivePath, const QString &workFolder) {
    // The names an extractor creates are the central directory's; they must agree with every
    // other name the archive gives an entry.
    const auto names = mivoZipCentralNames(archivePath);
    if (!names)
        return false;
    const QString root = QDir::cleanPath(QDir(workFolder).absolutePath());
    return namesAreSafe(*names, root) && readsWhole(archivePath, names->size());
}
