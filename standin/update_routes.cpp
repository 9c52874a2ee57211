#include "standin/routes.h"
#include "standin/standin_service.h"

#include <QDateTime>
#include <QFile>
#include <QTimeZone>

namespace standin {

namespace {

// The archive of the offered build: one top-level folder holding the application's files.
QByteArray archiveBytes() {
    QFile f(QStringLiteral(":/standin/fixtures/updates/events-update.zip"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A build released a minute after the service started: newer than any build made before.
qint64 offeredBuild() {
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
    return start.secsTo(QDateTime::currentDateTimeUtc()) / 60 + 1;
}

QString archivePath(qint64 build) {
    return QStringLiteral("/static/updates/events-%1.zip").arg(build);
}

// The registry with this application's desktop block offering the build.
Reply registry(const Service &s, qint64 build) {
    json::value doc = fixture(QStringLiteral("mivo-apps.json"));
    if (!doc.is_object() || !doc.get_object().contains("apps") || !doc.at("apps").is_array())
        return Reply::error(500, QStringLiteral("bad registry"), "detail");
    for (json::value &app : doc.at("apps").get_array())
        if (app.is_object() && app.get_object().contains("id") && app.at("id") == "events")
            app.get_object()["windows"] = json::object{
                {"build", build},
                {"zip", (s.origin() + archivePath(build)).toStdString()},
                {"size", archiveBytes().size()},
            };
    return Reply::json(doc);
}

} // namespace

void installUpdateRoutes(Service &s) {
    const qint64 build = offeredBuild();
    s.route("GET", QStringLiteral("/static/mivo-apps.json"),
            [&s, build](const Request &, const auto &) { return registry(s, build); });
    s.route("GET", QStringLiteral("/static/updates/events-[0-9]+\\.zip"), [](const Request &, const auto &) {
        return Reply{200, archiveBytes(), "application/zip", {}};
    });
}

} // namespace standin
