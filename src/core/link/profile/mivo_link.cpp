/*
 * Reads and writes the profile file that the family's applications share, and answers questions
 * about those applications from the registry's current list. Writing builds this application's
 * keys afresh, copies the foreign keys out of the old file and then replaces the file whole.
 * Reading for display and reading before a write go through the same function, so both accept the
 * same files.
 */
#include "core/link/profile/mivo_link.h"

#include "core/link/common/mivo_net.h"
#include "core/link/content/mivo_content.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/registry/mivo_registry.h"
#include "core/platform/clock.h"
#include "core/platform/environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrlQuery>

namespace {

constexpr qint64 kMaxProfileBytes = 1024 * 1024;

// The object in the file, or nothing when there is none or it is not a JSON object.
std::optional<json::object> readProfileObject() {
    const auto path = mivoProfilePath();
    if (!path)
        return std::nullopt;
    QFile file(*path);
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxProfileBytes)
        return std::nullopt;
    const auto text = strictUtf8(file.readAll());
    if (!text || text->isEmpty())
        return std::nullopt;
    return jsontext::parseObject(text->toUtf8());
}

// Tells the keys that shareMivoProfile() writes itself from foreign ones. They are not carried
// over from the old file; otherwise a name the user has cleared would come back from it.
bool ownKey(std::string_view key) {
    if (key == "_at" || key == "_by")
        return true;
    return mivoProfileFields().contains(jsontext::qstr(key));
}

} // namespace

const QStringList &mivoProfileFields() {
    static const QStringList fields = {
        QStringLiteral("name"),     QStringLiteral("dob"),     QStringLiteral("mobile"),
        QStringLiteral("business"), QStringLiteral("vehicle"), QStringLiteral("plot_l"),
        QStringLiteral("plot_b"),   QStringLiteral("bearing"), QStringLiteral("facing"),
    };
    return fields;
}

std::optional<QString> mivoProfilePath() {
    const auto appData = environment().value(QStringLiteral("APPDATA"));
    if (!appData)
        return std::nullopt;
    return QDir(*appData).filePath(QStringLiteral("KELDRA/profile.json"));
}

int shareMivoProfile(const QHash<QString, QString> &values) {
    const auto path = mivoProfilePath();
    if (!path)
        return 0;
    json::object out;
    for (const QString &key : mivoProfileFields()) {
        const QString value = values.value(key).trimmed();
        if (!value.isEmpty())
            out[jsontext::jstr(key)] = jsontext::jstr(value);
    }
    // Milliseconds since 1970 in UTC, stored as text and not as a JSON number: one second after
    // the epoch is "1000".
    out["_at"] = jsontext::jstr(QString::number(appClock().nowUtc().toMSecsSinceEpoch()));
    out["_by"] = jsontext::jstr(ownAppId);
    // Details that other family applications keep under their own keys stay in the file.
    if (const auto before = readProfileObject())
        for (const auto &kv : *before)
            if (!ownKey(kv.key()))
                out[kv.key()] = kv.value();
    if (!QDir().mkpath(QFileInfo(*path).absolutePath()))
        return 0;
    QSaveFile file(*path);
    // QSaveFile writes to a temporary file and puts it in place on commit(). On an early return
    // the old profile stays as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(jsontext::dump(out)) < 0 || !file.commit())
        return 0;
    // Less one for this application itself. The current list is never empty, so the result does
    // not go below 0.
    return int(currentMivoApps().size()) - 1;
}

MivoProfile loadMivoProfile() {
    MivoProfile out;
    // No key is filtered, so "_at" and "_by" are in the result beside the personal details.
    if (const auto doc = readProfileObject())
        for (const auto &kv : *doc)
            out.append({jsontext::qstr(std::string_view(kv.key())), jsontext::textOf(kv.value())});
    return out;
}

QCoro::Task<QSet<QString>> installedMivoApps() {
    // This waits for the cached registry only, not for the network, so a later call can give other
    // ids.
    co_await ensureMivoRegistry();
    QSet<QString> ids;
    for (const MivoApp &app : currentMivoApps())
        ids.insert(app.id);
    co_return ids;
}

QStringList mivoDeviceAbis() {
    return {};
}

QUrl mivoAppPageUrl(const MivoApp &app) {
    // For the built-in "khata" the address ends in /static/khata-app/?do=home&from= and this
    // application's id.
    QUrl url(app.webUrl());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("do"), QStringLiteral("home"));
    query.addQueryItem(QStringLiteral("from"), ownAppId);
    url.setQuery(query);
    return url;
}
