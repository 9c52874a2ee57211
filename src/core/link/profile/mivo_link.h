#pragma once

#include "core/link/registry/mivo_app.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <utility>

// The keys of the details that the family's applications share, in the order written.
const QStringList &mivoProfileFields();

// Details read from the shared profile file, in the file's order.
using MivoProfile = QList<std::pair<QString, QString>>;

// The shared profile file (APPDATA/KELDRA/profile.json); nothing without APPDATA.
std::optional<QString> mivoProfilePath();

// Writes the shared details: the nine keys (trimmed, empty ones left out), then "_at" and
// "_by", then the keys that other family applications wrote, in one atomic replacement. Answers
// the number of other applications in the current list, or 0 when nothing was written.
int shareMivoProfile(const QHash<QString, QString> &values);
// The details in the file, every key with the text form of its value; empty when unreadable.
MivoProfile loadMivoProfile();

// The ids of the applications of the current list, once the cached registry was applied; on
// the desktop every listed application counts as installed.
QCoro::Task<QSet<QString>> installedMivoApps();
// The processor types that phone packages would need; none on the desktop.
QStringList mivoDeviceAbis();
// The web page of another family application, opened from this one.
QUrl mivoAppPageUrl(const MivoApp &app);
