#pragma once

#include "core/util/json_text.h"

#include <QString>

// A way to start an occasion from, in a section of the home screen.
struct HomeWay {
    QString key;
    QString emoji;
    QString name;
    QString tradition;
    // The family's own way.
    bool own = false;
    bool operator==(const HomeWay &) const = default;
};

// A row of a section's "ways"; throws DocError for a value of the wrong type.
HomeWay readHomeWay(const json::object &row);
