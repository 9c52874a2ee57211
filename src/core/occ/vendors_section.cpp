#include "core/occ/vendors_section.h"

#include "core/util/read_part.h"
#include "core/util/read_rows.h"

#include <algorithm>

namespace {

std::vector<VendorsSection::Need> byNeed(std::vector<Quote> quotes) {
    std::vector<VendorsSection::Need> needs;
    for (Quote &quote : quotes) {
        auto at = std::find_if(needs.begin(), needs.end(),
                               [&quote](const VendorsSection::Need &n) { return n.name == quote.need; });
        if (at == needs.end())
            at = needs.insert(needs.end(), {quote.need, {}});
        at->quotes.push_back(std::move(quote));
    }
    return needs;
}

} // namespace

VendorsSection readVendorsSection(const json::object &doc) {
    VendorsSection s;
    s.needs = byNeed(readRowsOf(doc, "quotes", readQuote, "quote"));
    s.directory = readRowsOf(doc, "directory", readDirectoryVendor, "directory vendor");
    s.vendors = readRowsOf(doc, "vendors", readOccasionVendor, "vendor");
    s.title = readPart([&] { return str(objOf(doc, "occasion"), "title"); }, "the occasion's title");
    return s;
}
