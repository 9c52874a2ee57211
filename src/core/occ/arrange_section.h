#pragma once

#include "core/occ/item_line.h"

#include <QStringList>

#include <map>
#include <vector>

class Occ;

// The men-and-material section: the categories the service offers, and the lines (items with a
// category) by category.
struct ArrangeSection {
    // Each category once, in the service's order.
    QStringList categories;
    // The lines of each category in the document's order; a category may hold lines and still
    // not be offered.
    std::map<QString, std::vector<ItemLine>> lines;
    bool operator==(const ArrangeSection &) const = default;
};

// Reads the section of an occasion; a list that does not read is empty, a row that does not read
// is left out.
ArrangeSection readArrangeSection(const Occ &occ);
