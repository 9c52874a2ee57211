/*
 * Gathers the offered categories and the categorised lines in two separate reads, so the lines
 * survive a category list that fails.
 */
#include "core/occ/arrange_section.h"

#include "core/occ/occ.h"
#include "core/util/read_rows.h"

namespace {

QStringList categoriesOf(const json::object &doc) {
    QStringList categories;
    try {
        // The first occurrence keeps its place: A, B, A gives A, B.
        for (const QString &cat : textsOf(doc, "arrange_cats"))
            if (!categories.contains(cat))
                categories << cat;
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out the categories that do not read:" << e.what();
    }
    return categories;
}

} // namespace

ArrangeSection readArrangeSection(const Occ &occ) {
    ArrangeSection section{categoriesOf(occ.doc()), {}};
    // Items without a category are dropped; operator[] starts a category's list at its first line.
    for (ItemLine &line : readItemLines(occ))
        if (line.cat)
            section.lines[*line.cat].push_back(std::move(line));
    return section;
}
