#pragma once

#include "core/util/json_text.h"

#include <QString>

// The way that is not written yet: the key the editor posts it under, its starting text and the
// document the editor shows it with.
inline const QString kNewWayKey = QStringLiteral("new");

// The text a new way starts from: one line of each kind, every line ending in a line break.
QString newWayText();
// The document of a way not yet written: the family's own, not built in, without a name.
json::object newWayDoc();
