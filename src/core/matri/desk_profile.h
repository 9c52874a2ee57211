#pragma once

#include "core/matri/desk_actions.h"
#include "core/util/json_text.h"

#include <QString>

#include <vector>

// A profile on the owner's desk. Its values are taken in their text form, whatever type the
// document gives them.
struct DeskProfile {
    qint64 id = 0;
    QString name;
    QString photo;
    bool female = false;
    QString age;
    QString city;
    QString education;
    QString job;
    QString username;
    QString contactPhone;
    QString statusLabel;
    bool verified = false;
    QString reports;                 // how many reports are open, as the document writes it
    bool reported = false;           // some report is open
    std::vector<DeskAction> actions; // its menu, in order
    bool operator==(const DeskProfile &) const = default;
};

// Throws DocError when its id, photo or number of reports is of the wrong type.
DeskProfile readDeskProfile(const json::object &row);
