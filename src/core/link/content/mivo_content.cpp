#include "core/link/content/mivo_content.h"

#include "core/store/prefs.h"
#include "core/util/json_text.h"

#include <QDir>
#include <QFile>
#include <QResource>

#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kCatalogueName = QStringLiteral("i18n.json");
const QString kAssetCatalogue = QStringLiteral(":/assets/i18n.json");

std::optional<QByteArray> readBytes(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The asset catalogue is stored uncompressed in the library: its text is used where it lies,
// without a copy, and only the pages that are read are loaded.
QByteArray assetCatalogue() {
    const QResource asset(kAssetCatalogue);
    if (!asset.isValid())
        return {};
    if (asset.compressionAlgorithm() == QResource::NoCompression)
        return QByteArray::fromRawData(reinterpret_cast<const char *>(asset.data()), qsizetype(asset.size()));
    return asset.uncompressedData();
}

} // namespace

QString mivoContentDir(const QString &supportDir) {
    return QDir(supportDir).filePath(QStringLiteral("mivo_content"));
}

QHash<QString, qint64> mivoContentVersions(const Prefs *prefs) {
    const std::optional<QString> text = prefs ? prefs->string(kContentVersionsKey) : std::nullopt;
    if (!text)
        return {};
    const auto record = jsontext::parseObject(text->toUtf8());
    if (!record)
        return {};
    QHash<QString, qint64> out;
    for (const auto &entry : *record) {
        const json::value &v = entry.value();
        if (v.is_int64())
            out.insert(jsontext::qstr(std::string_view(entry.key())), v.get_int64());
        else if (v.is_uint64() && v.get_uint64() <= quint64(std::numeric_limits<qint64>::max()))
            out.insert(jsontext::qstr(std::string_view(entry.key())), qint64(v.get_uint64()));
        else if (v.is_double() && std::abs(v.get_double()) < 9.2e18)
            out.insert(jsontext::qstr(std::string_view(entry.key())), qint64(v.get_double()));
        else
            return {};
    }
    return out;
}

QByteArray mivoContentBytes(const Prefs *prefs, const QString &supportDir) {
    if (mivoContentVersions(prefs).value(kCatalogueName, 0) > appBuild && !supportDir.isEmpty()) {
        if (auto bytes = readBytes(QDir(mivoContentDir(supportDir)).filePath(kCatalogueName)))
            return *std::move(bytes);
    }
    return assetCatalogue();
}

QString mivoContent(const Prefs *prefs, const QString &supportDir) {
    return QString::fromUtf8(mivoContentBytes(prefs, supportDir));
}
