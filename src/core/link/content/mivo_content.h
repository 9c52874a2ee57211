#pragma once

#include "build_config.h"

#include <QByteArray>
#include <QHash>
#include <QString>

class Prefs;

// The build number: whole minutes from 2026-01-01 00:00 UTC to the build. Content files and
// offered builds are numbered on the same scale.
inline constexpr qint64 appBuild = buildconfig::appBuild;

// The application's id in the family.
inline const QString ownAppId = QStringLiteral("events");

// The preference holding the versions of the downloaded content files.
inline const QString kContentVersionsKey = QStringLiteral("mivo.content.versions");

// The folder of downloaded content inside the application-support folder.
QString mivoContentDir(const QString &supportDir);

// File name to version of the copy in the content folder; empty when the record is missing or
// any part of it cannot be read. prefs may be null.
QHash<QString, qint64> mivoContentVersions(const Prefs *prefs);

// The text of the translation catalogue: the downloaded copy when its recorded version is newer
// than the build and the file is there, else the application's own catalogue. Never fails.
QString mivoContent(const Prefs *prefs, const QString &supportDir);
// The same catalogue as UTF-8 bytes, without converting it to a text first.
QByteArray mivoContentBytes(const Prefs *prefs, const QString &supportDir);
