#pragma once

#include "core/util/json_text.h"

#include <QHash>
#include <QString>

#include <optional>

// One application of the family, as the registry lists it.
struct MivoApp {
    QString id;
    QString name;
    QString emoji;
    QString scheme;                 // starts it on a phone; held only
    QString package;                // its store id on a phone; held only
    QString web;                    // path word of its web page under /static/
    QString about;                  // one-line English description
    QString section;                // one of the five section ids
    QHash<QString, QString> aboutT; // descriptions by language code
    std::optional<json::object> android;
    std::optional<json::object> windows;

    // A record from one registry entry; throws DocError when about_t, android or windows is
    // present with the wrong type.
    static MivoApp fromJson(const json::object &entry);
    // Its web page on the service host.
    QString webUrl() const;
};
