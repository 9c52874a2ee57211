#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// One occasion of the home screen: its card while in planning, its row once finished or
// cancelled.
struct HomeOccasion {
    qint64 id = 0;
    QString emoji;
    QString title;
    QString status;
    std::optional<QString> mainDate;
    std::optional<QString> city;
    // Days to the main day; none without a main day.
    std::optional<qint64> days;
    // Tasks done, of how many, and the share done in per cent.
    qint64 done = 0;
    qint64 total = 0;
    double pct = 0;
    // Tasks late, and due this week.
    qint64 late = 0;
    qint64 soon = 0;
    bool operator==(const HomeOccasion &) const = default;

    bool isPlanning() const { return status == QLatin1String("planning"); }
};

// A row of the home document's "occasions"; throws DocError for a value of the wrong type.
HomeOccasion readHomeOccasion(const json::object &row);
