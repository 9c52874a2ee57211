#include "core/link/mivo_content.h"

#include "core/store/prefs.h"
#include "core/util/json_text.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kCatalogueName = QStringLiteral("i18n.json");
const QString kAssetCatalogue = QStringLiteral(":/assets/i18n.json");

std::optional<QString> readText(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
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

QString mivoContent(const Prefs *prefs, const QString &supportDir) {
    if (mivoContentVersions(prefs).value(kCatalogueName, 0) > appBuild && !supportDir.isEmpty()) {
        if (auto text = readText(QDir(mivoContentDir(supportDir)).filePath(kCatalogueName)))
            return *std::move(text);
    }
    return readText(kAssetCatalogue).value_or(QString());
}
