/*
 * Compares the registry's entry for this application with the running build, and counts offers for
 * the badge. The cached registry is applied before the service is read.
 */
#include "core/link/update/mivo_self_update.h"

#include "core/link/content/mivo_content.h"
#include "core/link/profile/mivo_link.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/registry/mivo_registry.h"
#include "core/util/data.h"
#include "core/util/log.h"

#include <algorithm>

QCoro::Task<std::optional<MivoUpdate>> mivoSelfUpdate(bool force, qint64 currentBuild) {
    co_await ensureMivoRegistry();
    // The answer is not used: when no new registry is accepted, the one already applied still
    // serves.
    co_await refreshMivoRegistry(force);
    const auto own = mivoAppById(ownAppId);
    if (!own)
        co_return std::nullopt;
    try {
        co_return mivoOffer(*own, currentBuild, mivoDeviceAbis(), false);
    } catch (const DocError &e) {
        qCInfo(lcUpdate) << "check: the offer cannot be read:" << e.what();
        co_return std::nullopt;
    }
}

QList<MivoUpdate> mivoOtherUpdates() {
    return {};
}

int mivoOfferCount(const std::optional<MivoUpdate> &self, const QList<MivoUpdate> &others) {
    const auto count =
        std::count_if(others.cbegin(), others.cend(), [](const MivoUpdate &u) { return !u.install; });
    // Two other offers, one of them an install, plus one for this application make 1 + 1 = 2.
    return int(count) + (self ? 1 : 0);
}
