/*
 * Reads the terms leniently, skipping a malformed section and carrying on with the next.
 */
#include "core/matri/terms_section.h"

std::vector<TermsSection> readTermsSections(const json::value *list) {
    std::vector<TermsSection> sections;
    if (!list || !list->is_array())
        return sections;
    for (const json::value &section : list->get_array()) {
        if (!section.is_array() || section.get_array().empty())
            continue;
        const json::array &parts = section.get_array();
        TermsSection out;
        // The emptiness check above makes parts[0] valid. ["A"] gives a title without lines; ["A",
        // ["x", "y"], "z"] gives two lines and ignores the third part.
        out.title = jsontext::textOf(parts[0]);
        if (parts.size() >= 2 && parts[1].is_array())
            for (const json::value &line : parts[1].get_array())
                out.lines << jsontext::textOf(line);
        sections.push_back(std::move(out));
    }
    return sections;
}
