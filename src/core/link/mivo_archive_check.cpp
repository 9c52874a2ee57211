#include "core/link/mivo_archive_check.h"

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

// The name of an entry as the archive holds it, in UTF-8 when the archive says so.
QString entryName(archive_entry *entry) {
    if (const char *utf8 = archive_entry_pathname_utf8(entry))
        return QString::fromUtf8(utf8);
    const char *raw = archive_entry_pathname(entry);
    return raw ? QString::fromLocal8Bit(raw) : QString();
}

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

} // namespace

bool mivoArchiveIsSafe(const QString &archivePath, const QString &workFolder) {
    const ArchivePtr reader = openZip(archivePath);
    if (!reader)
        return false;
    const QString root = QDir::cleanPath(QDir(workFolder).absolutePath());
    std::optional<QString> top;
    int entries = 0;
    archive_entry *entry = nullptr;
    int status;
    while ((status = archive_read_next_header(reader.get(), &entry)) == ARCHIVE_OK ||
           status == ARCHIVE_WARN) {
        const auto segments = segmentsOf(entryName(entry));
        if (!segments || segments->isEmpty() || !resolvesInside(root, *segments))
            return false;
        // A file directly at the top is a second top-level item beside the folder.
        const bool folder = segments->size() > 1 || archive_entry_filetype(entry) == AE_IFDIR;
        if (!folder || (top && *top != segments->first()))
            return false;
        top = segments->first();
        ++entries;
        if (archive_read_data_skip(reader.get()) != ARCHIVE_OK)
            return false;
    }
    return status == ARCHIVE_EOF && entries > 0;
}
