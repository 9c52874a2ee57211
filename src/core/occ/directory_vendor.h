#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

// One vendor of the directory that other families used: name, kind and city, the average rating
// with how many rated it, whether it is near the occasion, and its reviews.
struct DirectoryVendor {
    struct Review {
        QString id; // in its text form
        qint64 rating = 0;
        std::optional<QString> text;
        QString shownAs; // the reviewer as the service shows them
        bool operator==(const Review &) const = default;
    };

    qint64 id = 0;
    QString name;
    QString kind;
    std::optional<QString> city;
    std::optional<QString> avg; // in its text form
    QString count;              // in its text form
    bool near = false;
    std::vector<Review> reviews;
    bool operator==(const DirectoryVendor &) const = default;
};

// Reads a row of "directory" (throws DocError for a value of the wrong type, also in a review).
DirectoryVendor readDirectoryVendor(const json::object &row);
