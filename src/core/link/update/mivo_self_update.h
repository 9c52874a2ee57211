#pragma once

#include "core/link/content/mivo_content.h"
#include "core/link/update/mivo_update.h"

#include <QCoroTask>
#include <QList>

#include <optional>

// The offer for this application from the registry (read again when forced) against the
// running build; none when this application's desktop block holds a build or size that is not a
// number.
QCoro::Task<std::optional<MivoUpdate>> mivoSelfUpdate(bool force = false, qint64 currentBuild = appBuild);
// Offers for the other family applications: none on the desktop.
QList<MivoUpdate> mivoOtherUpdates();
// The badge's number for these offers: the other offers that are not installs, plus one for an
// offer for this application.
int mivoOfferCount(const std::optional<MivoUpdate> &self, const QList<MivoUpdate> &others);
