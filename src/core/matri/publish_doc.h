#pragma once

#include "core/util/json_text.h"

#include <QMap>
#include <QString>

// What the publishing form of a profile starts with: the current photo, the values the profile
// has and whether members see its photo.
struct PublishDoc {
    QString photo;                 // the current photo's address; empty without one
    QMap<QString, QString> values; // each value of the profile in its text form, by key
    bool photoOpen = true;         // members see the photo unless the document says false
    bool operator==(const PublishDoc &) const = default;
};

// Values that are not an object read as none; nothing throws.
PublishDoc readPublishDoc(const json::object &doc);
