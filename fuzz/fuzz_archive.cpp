// A downloaded update archive, as the check before unpacking reads it: the bytes are the file.
#include "core/link/update/mivo_archive_check.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QTemporaryDir &folder() {
    static const QTemporaryDir dir;
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString archive = folder().filePath(QStringLiteral("update.zip"));
    QFile file(archive);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return 0;
    file.close();
    (void)mivoArchiveIsSafe(archive, folder().filePath(QStringLiteral("work")));
    return 0;
}
