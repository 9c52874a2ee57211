#pragma once

#include "core/link/common/mivo_counter.h"
#include "core/link/registry/mivo_app.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// One update offer: a newer build of a family application.
struct MivoUpdate {
    MivoApp app;
    qint64 build = 0;
    qint64 size = 0;      // bytes of the archive; 0 when unknown
    QString zip;          // the archive's full address
    bool install = false; // installs an application that is not on the device; never on the desktop

    // Whether the offer is for this application.
    bool isSelf() const;
};

// The offer of an application's desktop block against the current build: its build must be
// newer and its archive address one that archives may come from. Throws DocError when the
// block's build or size is present but not a number.
std::optional<MivoUpdate> mivoOffer(const MivoApp &app, qint64 currentBuild, const QStringList &abis,
                                    bool android, bool install = false);

// Whether an update archive may be fetched from the address: https, or the configured loopback
// origin of a test or demo build.
bool mivoArchiveAddressAllowed(const QUrl &url);

// The release date of a build in India's time, as "DD-MM-YYYY".
QString mivoBuildDate(qint64 build);

// The number of update offers, shown as the apps button's badge.
MivoCounter &mivoUpdateCount();
