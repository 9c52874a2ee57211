#pragma once

#include "core/link/common/mivo_counter.h"
#include "core/link/registry/mivo_app.h"
#include "core/link/registry/mivo_section.h"

#include <QList>

#include <optional>
#include <utility>

// The family's applications built into this application, used until a registry was read.
const QList<MivoApp> &builtInMivoApps();

// The current list: the last accepted registry, or the built-in list while there is none.
const QList<MivoApp> &currentMivoApps();
// Makes a non-empty list the current list; an empty list changes nothing.
void setMivoApps(QList<MivoApp> apps);
// The first application of the current list with that id.
std::optional<MivoApp> mivoAppById(const QString &id);
// The applications grouped by the five sections in their order; empty sections left out.
QList<std::pair<MivoSection, QList<MivoApp>>> mivoBySection(const QList<MivoApp> &apps);
// Raised each time a registry is accepted.
MivoCounter &mivoRegistryVersion();
