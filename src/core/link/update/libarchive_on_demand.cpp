// On Linux the library is not linked: libarchive and the libraries it needs (compression, XML,
// cryptography) are loaded when an update archive is first checked, not at every start. These
// definitions stand for the few libarchive functions the application calls and forward each call
// to the library, loaded on first use; without it every call fails as libarchive reports a failure.
// They stay inside this library (hidden), so libarchive's own calls never come back through them.
#ifdef EVENTS_LIBARCHIVE_ON_DEMAND

#include <archive.h>
#include <archive_entry.h>

#include <QLibrary>

#define EVENTS_LOCAL __attribute__((visibility("hidden")))

namespace {

QLibrary &archiveLibrary() {
    static QLibrary library(QStringLiteral(EVENTS_LIBARCHIVE_ON_DEMAND));
    return library;
}

// Calls the library's function of that name, or answers failed when it cannot be loaded.
template <typename Function, typename Result, typename... Args>
Result forward(const char *name, Result failed, Args... args) {
    const auto real = reinterpret_cast<Function *>(archiveLibrary().resolve(name));
    return real ? real(args...) : failed;
}

} // namespace

EVENTS_LOCAL struct archive *archive_read_new() {
    return forward<decltype(archive_read_new)>("archive_read_new", static_cast<struct archive *>(nullptr));
}

EVENTS_LOCAL int archive_read_free(struct archive *a) {
    return forward<decltype(archive_read_free)>("archive_read_free", ARCHIVE_FATAL, a);
}

EVENTS_LOCAL int archive_read_support_format_zip_seekable(struct archive *a) {
    return forward<decltype(archive_read_support_format_zip_seekable)>(
        "archive_read_support_format_zip_seekable", ARCHIVE_FATAL, a);
}

EVENTS_LOCAL int archive_read_open_filename(struct archive *a, const char *path, size_t blockSize) {
    return forward<decltype(archive_read_open_filename)>("archive_read_open_filename", ARCHIVE_FATAL, a, path,
                                                         blockSize);
}

EVENTS_LOCAL int archive_read_open_filename_w(struct archive *a, const wchar_t *path, size_t blockSize) {
    return forward<decltype(archive_read_open_filename_w)>("archive_read_open_filename_w", ARCHIVE_FATAL, a,
                                                           path, blockSize);
}

EVENTS_LOCAL int archive_read_next_header(struct archive *a, struct archive_entry **entry) {
    return forward<decltype(archive_read_next_header)>("archive_read_next_header", ARCHIVE_FATAL, a, entry);
}

EVENTS_LOCAL int archive_read_data_skip(struct archive *a) {
    return forward<decltype(archive_read_data_skip)>("archive_read_data_skip", ARCHIVE_FATAL, a);
}

EVENTS_LOCAL const char *archive_entry_pathname(struct archive_entry *entry) {
    return forward<decltype(archive_entry_pathname)>("archive_entry_pathname",
                                                     static_cast<const char *>(nullptr), entry);
}

EVENTS_LOCAL const char *archive_entry_pathname_utf8(struct archive_entry *entry) {
    return forward<decltype(archive_entry_pathname_utf8)>("archive_entry_pathname_utf8",
                                                          static_cast<const char *>(nullptr), entry);
}

EVENTS_LOCAL __LA_MODE_T archive_entry_filetype(struct archive_entry *entry) {
    return forward<decltype(archive_entry_filetype)>("archive_entry_filetype", __LA_MODE_T(0), entry);
}

#endif
