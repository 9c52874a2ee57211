#pragma once

#include "core/moderation/moderated_review.h"
#include "core/moderation/moderated_vendor.h"

#include <vector>

// The owner's moderation document: how many reviews wait, the reviews shown and the directory's
// vendors, each list in the document's order without the rows that do not read.
struct ModerationList {
    qint64 pending = 0; // 0 when it does not read
    std::vector<ModeratedReview> reviews;
    std::vector<ModeratedVendor> vendors;

    bool operator==(const ModerationList &) const = default;
};

ModerationList readModerationList(const json::object &doc);
