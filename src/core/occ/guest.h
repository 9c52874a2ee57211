#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// One guest of an occasion: who they are, how many people come with them, their reply status
// and what they answered on their own reply page.
struct Guest {
    qint64 id = 0;
    QString name;
    std::optional<QString> phone;
    qint64 people = 1; // a missing count is one person
    std::optional<QString> side;
    std::optional<QString> group;
    QString rsvp;
    bool stay = false;
    bool selfAdded = false;
    std::optional<QString> replyUrl;
    bool replied = false; // the guest answered on their reply page (reply_at is set)
    std::optional<QString> replyAtIst;
    std::optional<QString> food;
    std::optional<QString> arrival;
    std::optional<QString> message;
    bool operator==(const Guest &) const = default;
};

// Reads a row of "guests" (throws DocError for a value of the wrong type).
Guest readGuest(const json::object &row);
