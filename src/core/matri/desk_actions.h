#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <vector>

// One entry of a profile's menu on the owner's desk: the action posted, its (untranslated) label,
// the question asked first, and whether it destroys.
struct DeskAction {
    QString value;
    QString label;
    QString question;
    bool danger = false;
    bool operator==(const DeskAction &) const = default;
};

// The menu of a profile row by its state, in order: approve a pending one, restore a removed one,
// remove or give the verified tick, remove a shown one from the directory, and delete it for good.
std::vector<DeskAction> deskActions(const json::object &row);
