#pragma once

#include "core/occ/directory_vendor.h"
#include "core/occ/occasion_vendor.h"
#include "core/occ/quote.h"
#include "core/util/json_text.h"

#include <QString>

#include <vector>

// The vendors of an occasion document: the quotations grouped by need, the directory of vendors
// other families used, and the occasion's own vendors.
struct VendorsSection {
    // The quotations of one need, in the service's order.
    struct Need {
        QString name;
        std::vector<Quote> quotes;
    };

    std::vector<Need> needs; // in order of their first quotation
    std::vector<DirectoryVendor> directory;
    std::vector<OccasionVendor> vendors;
    QString title; // the occasion's, named when a vendor is sent their portal link
};

// Reads the vendors of an occasion document. Never throws: a part or a row that does not read is
// left out.
VendorsSection readVendorsSection(const json::object &doc);
