#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <vector>

// One koota of a Kundli Milan: its name, the points it can give and those it gave.
struct MilanKoota {
    QString name;
    QString max;
    QString score;
    bool operator==(const MilanKoota &) const = default;
};

// The Kundli Milan of two profiles.
struct Milan {
    QString total;
    QString max;
    QString verdict;
    std::vector<MilanKoota> kootas; // those given as [name, max, score]; others are left out
    bool nadiDosha = false;
    bool bhakootDosha = false;
    QString manglikMatch;
    bool operator==(const Milan &) const = default;
};

// Throws DocError on a value of the wrong type.
Milan readMilan(const json::object &milan);
