#pragma once

#include "core/api/api.h"

#include <QString>

#include <optional>

// What an action path says about the occasion it belongs to, and the optimistic tick of a toggle
// in a copy of that occasion.
namespace occasiontick {

// The id of the occasion that an action path belongs to ("/occasions/<id>/…").
std::optional<qint64> occasionIdOf(const QString &path);
// Where the service serves one occasion's document.
QString documentPath(qint64 id);
bool isToggle(const Fields &form);
// The tick of a toggle in a copy of an occasion: the task, rite or item it names changes its
// done (got) flag, and a task done or undone is no longer skipped.
void flip(json::object &doc, const QString &path, const Fields &form);
// The state that a copy shows for the row of a tick; nothing when the copy lacks the row.
std::optional<bool> state(json::object &doc, const QString &path, const Fields &form);

} // namespace occasiontick
