#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// A festival coming up, offered on the home screen to start an occasion for it.
struct Festival {
    QString key;
    QString name;
    QString emoji;
    std::optional<QString> date;
    qint64 days = 0;
    bool operator==(const Festival &) const = default;
};

// A row of the home document's "festivals"; throws DocError for a value of the wrong type.
Festival readFestival(const json::object &row);
