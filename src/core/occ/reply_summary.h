#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <vector>

// What the guests answered on their reply pages, as the service summed it up.
struct ReplySummary {
    // A name (a function's or a food choice) with the people it counts.
    struct Count {
        QString name;
        qint64 people = 0;
        bool operator==(const Count &) const = default;
    };
    struct Arrival {
        QString name;
        qint64 people = 0;
        QString arrival;
        bool operator==(const Arrival &) const = default;
    };
    struct Message {
        QString name;
        QString message;
        bool operator==(const Message &) const = default;
    };

    qint64 replied = 0, invited = 0, yes = 0, maybe = 0, no = 0, rooms = 0;
    std::vector<Count> perFunction;
    std::vector<Count> food;
    std::vector<Arrival> arrivals;
    std::vector<Message> messages;
    bool operator==(const ReplySummary &) const = default;
};

// Reads the "rsvp_summary" section. Never throws: a count that does not read is 0 (the invited
// count falls back to guests, the number of guest rows), and a list row that does not read is
// left out.
ReplySummary readReplySummary(const json::object &summary, qint64 guests);
