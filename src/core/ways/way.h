#pragma once

#include "core/util/json_text.h"

#include <QString>

// One way of a section of the ways list. Texts are as the document gives them (the list shows
// name and tradition through t).
struct Way {
    QString key;
    QString emoji;
    QString name;
    QString tradition;
    bool own = false;     // written or changed by the family
    bool changed = false; // a built-in way the family changed (counts only with own)
    bool hidden = false;  // hidden from the home screen's list

    bool operator==(const Way &) const = default;
};

// Throws DocError for a way without a key or with a value of the wrong type.
Way readWay(const json::object &row);
