/*
 * Decides whether an application's windows block amounts to an offer: a newer build with an
 * archive address that is allowed. MivoDownload::fetch applies the same address rule again before
 * it downloads.
 */
#include "core/link/update/mivo_update.h"

#include "core/link/common/mivo_link_config.h"
#include "core/link/common/mivo_number.h"
#include "core/link/content/mivo_content.h"
#include "core/util/data.h"

#include <QDateTime>
#include <QTimeZone>

bool MivoUpdate::isSelf() const {
    return app.id == ownAppId;
}

std::optional<MivoUpdate> mivoOffer(const MivoApp &app, qint64 currentBuild, const QStringList &,
                                    bool android, bool install) {
    if (android || !app.windows)
        return std::nullopt;
    const json::object &block = *app.windows;
    const qint64 build = mivoWholeOf(block, "build");
    const qint64 size = mivoWholeOf(block, "size");
    // An equal build is no offer: with 500 running, 500 gives none and 501 can give one.
    if (build <= currentBuild)
        return std::nullopt;
    const json::value *zip = block.if_contains("zip");
    if (!zip || !zip->is_string() || zip->get_string().empty())
        return std::nullopt;
    const QString address = jsontext::qstr(zip->get_string());
    if (!mivoArchiveAddressAllowed(QUrl(address)))
        return std::nullopt;
    return MivoUpdate{app, build, size, address, install};
}

bool mivoArchiveAddressAllowed(const QUrl &url) {
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    const QString testOrigin = mivoLinkConfig().archiveTestOrigin;
    // Path, query, fragment and user info are cut off before the comparison, so user info needs
    // its own test. With no test origin set, only https passes.
    return !testOrigin.isEmpty() &&
           url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo) ==
               QUrl(testOrigin) &&
           url.userInfo().isEmpty();
}

QString mivoBuildDate(qint64 build) {
    const QDateTime start(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc());
    // The build counts minutes from the start of 2026 in UTC, shifted by 330: 1109 gives 1439
    // minutes, still 01-01-2026, and 1110 gives 1440, so 02-01-2026.
    return start.addSecs((build + 330) * 60).toString(QStringLiteral("dd-MM-yyyy"));
}

MivoCounter &mivoUpdateCount() {
    static MivoCounter counter;
    return counter;
}
