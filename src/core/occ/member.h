#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// One member of the occasion's team: name and role, phone, how many duties they hold and the
// link to their duty card.
struct Member {
    qint64 id = 0;
    QString name;
    std::optional<QString> role;
    std::optional<QString> phone;
    qint64 duties = 0;
    QString dutyUrl;
    bool operator==(const Member &) const = default;
};

// Reads a row of "team" (throws DocError for a value of the wrong type).
Member readMember(const json::object &row);
