#pragma once

#include "core/util/json_text.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// One field of the biodata form's layout: the key of its value and its label.
struct BiodataField {
    QString key;
    QString label;

    bool operator==(const BiodataField &) const = default;
};

// One titled section of the layout.
struct BiodataSection {
    QString title;
    std::vector<BiodataField> fields;

    bool operator==(const BiodataSection &) const = default;
};

// One of the user's biodata as the list shows it.
struct BiodataRow {
    QString id; // in its text form
    QString name;
    QString photo;
    QString printUrl;
    QHash<QString, QString> values; // the entered values by field key, each in its text form

    bool operator==(const BiodataRow &) const = default;
};

// Throws DocError when the photo or print address is not a text; values that are not an object
// read as none.
BiodataRow readBiodataRow(const json::object &row);

// The layout under "fields" of the biodata document: each section [title, -, fields] and each
// field [key, -, label]. A section or field that does not read is left out; no layout at all
// reads as nothing.
std::optional<std::vector<BiodataSection>> biodataLayout(const json::object &doc);

// The rows under "biodata"; an entry that is not an object or does not read is left out.
std::vector<BiodataRow> biodataRows(const json::object &doc);
