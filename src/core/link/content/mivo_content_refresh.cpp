#include "core/link/content/mivo_content_refresh.h"

#include "core/link/common/mivo_link_config.h"
#include "core/link/common/mivo_net.h"
#include "core/link/common/mivo_number.h"
#include "core/link/content/mivo_content.h"
#include "core/store/prefs.h"
#include "core/util/data.h"
#include "core/util/log.h"

#include <QCoroSignal>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>

#include <chrono>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

using namespace std::chrono_literals;

namespace {

constexpr qint64 kMaxManifestBytes = 1024 * 1024;
const QString kContentPath = QStringLiteral("/static/app-content/");

QString contentBase() {
    return kContentPath + ownAppId;
}

// The file's address: the content base, "/" and the path, each of its segments percent-encoded
// so that nothing in it reads as a query, a fragment or an escape.
QUrl fileUrl(const QString &path) {
    QStringList segments = path.split(QLatin1Char('/'));
    for (QString &segment : segments)
        segment = QString::fromLatin1(QUrl::toPercentEncoding(segment));
    return QUrl(mivoLinkConfig().origin + contentBase() + QLatin1Char('/') + segments.join(QLatin1Char('/')),
                QUrl::StrictMode);
}

bool insideFolder(const QString &folder, const QString &path) {
    return path.startsWith(folder + QLatin1Char('/'));
}

// Writes the bytes to path + ".part", then moves that over path in one rename that replaces it,
// so the name never stands without a whole file.
bool putInPlace(const QString &target, const QByteArray &bytes) {
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part); // never write through a link left under the part name
    QFile file(part);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size() ||
        !file.flush())
        return false;
#ifdef Q_OS_UNIX
    if (::fsync(file.handle()) != 0)
        return false;
#endif
    file.close();
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(part).toStdString(), QFile::encodeName(target).toStdString(),
                            ec);
    return !ec;
}

void saveVersions(const QHash<QString, qint64> &versions) {
    Prefs *prefs = mivoLinkConfig().prefs;
    if (!prefs)
        return;
    json::object record;
    for (auto it = versions.cbegin(); it != versions.cend(); ++it)
        record[jsontext::jstr(it.key())] = it.value();
    prefs->setString(kContentVersionsKey, QString::fromUtf8(jsontext::dump(record)));
}

// Downloads, checks and puts one file in place; its version when it was put in place.
QCoro::Task<std::optional<qint64>> fetchOne(MivoNet &net, const QString &name, const json::object &entry,
                                            const QString &contentDir) {
    const auto target = mivoContentTarget(contentDir, name);
    const json::value *bytes = entry.if_contains("bytes");
    const auto size = bytes ? mivoWhole(*bytes) : std::nullopt;
    if (!target || !size || *size < 0)
        co_return std::nullopt;
    const json::value *path = entry.if_contains("path");
    const QString pathText = jsontext::textOf(path);
    const auto reply = co_await net.get(fileUrl(pathText), 90s, *size);
    if (!reply || reply->status != 200 || reply->body.size() != *size)
        co_return std::nullopt;
    const auto text = strictUtf8(reply->body);
    if (!text || !jsontext::parse(text->toUtf8()))
        co_return std::nullopt;
    const QFileInfo info(*target);
    if (!QDir().mkpath(info.absolutePath()))
        co_return std::nullopt;
    // The folders on the way may be links: the resolved place must still be inside.
    const QString root = QFileInfo(contentDir).canonicalFilePath();
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (root.isEmpty() || (parent != root && !insideFolder(root, parent)))
        co_return std::nullopt;
    if (!putInPlace(*target, text->toUtf8()))
        co_return std::nullopt;
    co_return mivoWholeOf(entry, "v");
}

} // namespace

QStringList mivoContentToFetch(const json::object &manifest, const QHash<QString, qint64> &versions) {
    QStringList names;
    const json::value *files = manifest.if_contains("files");
    if (!files || !files->is_object())
        return names;
    for (const auto &kv : files->get_object()) {
        if (!kv.value().is_object())
            continue;
        const json::object &entry = kv.value().get_object();
        const QString name = jsontext::qstr(std::string_view(kv.key()));
        const qint64 v = mivoWholeOf(entry, "v");
        if (v <= appBuild || v <= versions.value(name, 0))
            continue;
        if (appBuild >= mivoWholeOf(entry, "min_build"))
            names.append(name);
    }
    return names;
}

std::optional<QString> mivoContentTarget(const QString &contentDir, const QString &name) {
    if (contentDir.isEmpty() || name.isEmpty() || name.startsWith(QLatin1Char('/')) ||
        name.startsWith(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return std::nullopt;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList segments = name.split(separators);
    for (const QString &segment : segments)
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return std::nullopt;
    const QString root = QDir::cleanPath(QDir(contentDir).absolutePath());
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + segments.join(QLatin1Char('/')));
    if (!insideFolder(root, target))
        return std::nullopt;
    return target;
}

QCoro::Task<int> MivoContentRefresh::run() {
    if (m_result)
        co_return *m_result;
    if (m_started)
        co_return co_await qCoro(this, &MivoContentRefresh::finished);
    m_started = true;
    const QPointer<MivoContentRefresh> self(this);
    const int count = co_await refresh();
    if (!self)
        co_return count;
    m_result = count;
    Q_EMIT finished(count);
    co_return count;
}

QCoro::Task<int> MivoContentRefresh::refresh() {
    MivoNet net; // one client for the manifest and every file
    const auto reply = co_await net.get(mivoStaticUrl(contentBase() + QStringLiteral("/manifest.json")), 20s,
                                        kMaxManifestBytes);
    if (!reply || reply->status != 200)
        co_return 0;
    const auto text = strictUtf8(reply->body);
    const auto manifest = text ? jsontext::parseObject(text->toUtf8()) : std::nullopt;
    if (!manifest)
        co_return 0;
    QHash<QString, qint64> versions = mivoContentVersions(mivoLinkConfig().prefs);
    QStringList names;
    try {
        names = mivoContentToFetch(*manifest, versions);
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "the content manifest does not read:" << e.what();
        co_return 0;
    }
    // A manifest whose "files" is missing or not an object offers nothing.
    if (names.isEmpty())
        co_return 0;
    const json::object &files = manifest->at("files").get_object();
    const QString contentDir = mivoLinkConfig().contentDir;
    int count = 0;
    for (const QString &name : names) {
        const QByteArray key = name.toUtf8();
        const auto v = co_await fetchOne(net, name, files.at(jsontext::view(key)).get_object(), contentDir);
        if (!v)
            continue;
        versions.insert(name, *v);
        saveVersions(versions);
        ++count;
    }
    if (count > 0)
        mivoContentVersion().raise();
    co_return count;
}

MivoCounter &mivoContentVersion() {
    static MivoCounter counter;
    return counter;
}

QCoro::Task<int> refreshMivoContent() {
    static MivoContentRefresh refresh;
    return refresh.run();
}
