#pragma once

#include "core/api/api.h"

#include <QString>

#include <optional>
#include <vector>

// One occasion action waiting to be sent.
struct PendingOp {
    QString path;
    Fields form;
    QString at; // local date and time it was queued, ISO-8601 without a zone
    // For a tick: the state of its row that the tick was made for, when the cached copy had the row.
    std::optional<bool> want;
    // The service may already have it: a send whose reply never came (lost, or the application
    // ended while waiting). Such a tick is checked against the occasion before it is sent again.
    bool tried = false;

    json::object toJson() const;
    // Nothing unless the value is an object with a text "path" and an object "form".
    static std::optional<PendingOp> fromJson(const json::value &v);
    bool operator==(const PendingOp &) const = default;

    // A list of actions as it is stored: the JSON text of an array, oldest first.
    static QString listText(const std::vector<PendingOp> &ops);
    // The whole stored list, or nothing when any part of it cannot be read.
    static std::optional<std::vector<PendingOp>> listFrom(const QString &text);
};
