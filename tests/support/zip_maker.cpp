#include "support/zip_maker.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

bool writeZip(const QString &path, const QList<std::pair<QString, QByteArray>> &entries) {
    std::unique_ptr<archive, decltype(&archive_write_free)> out(archive_write_new(), &archive_write_free);
    if (archive_write_set_format_zip(out.get()) != ARCHIVE_OK ||
        archive_write_open_filename(out.get(), QFile::encodeName(path).constData()) != ARCHIVE_OK)
        return false;
    for (const auto &[name, bytes] : entries) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> entry(archive_entry_new(),
                                                                            &archive_entry_free);
        const bool folder = name.endsWith(QLatin1Char('/'));
        archive_entry_set_pathname_utf8(entry.get(), name.toUtf8().constData());
        archive_entry_set_filetype(entry.get(), folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry.get(), folder ? 0755 : 0644);
        archive_entry_set_size(entry.get(), folder ? 0 : bytes.size());
        if (archive_write_header(out.get(), entry.get()) != ARCHIVE_OK)
            return false;
        if (!folder && archive_write_data(out.get(), bytes.constData(), size_t(bytes.size())) != bytes.size())
            return false;
    }
    return archive_write_close(out.get()) == ARCHIVE_OK;
}
