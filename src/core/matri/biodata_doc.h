#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

// One field of the biodata form's layout: the key of its value and its label.
struct BiodataField {
    QString key;
    QString label;
};

// One titled section of the layout.
struct BiodataSection {
    QString title;
    std::vector<BiodataField> fields;
};

// One of the user's biodata as the list shows it.
struct BiodataRow {
    QString id; // in its text form
    QString name;
    QString photo;
    QString printUrl;
    json::object data;
};

// The layout under "fields" of the biodata document: each section [title, -, fields] and each
// field [key, -, label]. A section or field that does not read is left out; no layout at all
// reads as nothing.
std::optional<std::vector<BiodataSection>> biodataLayout(const json::object &doc);

// The rows under "biodata"; a row that does not read is left out.
std::vector<BiodataRow> biodataRows(const json::object &doc);
