#pragma once

#include "core/util/json_text.h"

#include <optional>

class QVBoxLayout;
struct MatriHooks;

// The Interests and My profiles tabs of the matrimony home, drawn anew into their columns from
// the home document. A row that does not read is left out.

// actingOwn: whether the acting profile is one of the user's own profiles.
void drawInterestsTab(QVBoxLayout *column, const json::object &doc, bool actingOwn, const MatriHooks &hooks);
void drawMyProfilesTab(QVBoxLayout *column, const json::object &doc, const MatriHooks &hooks);

// The label of a sent interest's status, translated.
QString sentStatusLabel(const QString &status);
