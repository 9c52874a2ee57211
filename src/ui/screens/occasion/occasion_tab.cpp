/*
 * Lets a tab draw itself again between the screen's own drawings, from the copy that the store
 * holds now.
 */
#include "ui/screens/occasion/occasion_tab.h"

#include "core/occ/occ.h"
#include "core/store/events_store.h"
#include "core/util/log.h"
#include "ui/screens/occasion/occasion_row.h"

void OccasionTab::drawAgain(const OccasionRef &occasion) {
    EventsStore *store = occasion.store();
    if (!store)
        return;
    const json::object *doc = store->occasion(occasion.id());
    if (!doc)
        return;
    try {
        // This Occ is a temporary that ends with the statement, so draw() must not keep it.
        draw(Occ(*doc, occasion.id(), store));
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out a tab's drawing that does not read:" << e.what();
    }
}
