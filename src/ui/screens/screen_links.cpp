#include "ui/screens/screen_links.h"

#include "ui/screens/matri/matrimony_screen.h"
#include "ui/screens/new_screen.h"
#include "ui/screens/run_screen.h"

// The screens below join the application here as they arrive:
//   ways → WaysScreen, library → LibraryScreen, biodata → BiodataScreen,
//   moderation → ModerationScreen
HomeLinks homeLinks(EventsStore *store) {
    HomeLinks links;
    links.newOccasion = [store](const QString &key) { return new NewScreen(store, key); };
    links.matrimony = [store] { return new MatrimonyScreen(store, matrimonyLinks(store)); };
    return links;
}

OccasionLinks occasionLinks(EventsStore *store, qint64 occasionId) {
    OccasionLinks links;
    links.runDay = [store, occasionId] { return new RunScreen(store, occasionId); };
    // The way editor joins here as it arrives: links.wayEditor → WayEditorScreen. Until then a
    // way saved from the Details tab is reported in a snack bar.
    return links;
}

// The publishing form (publish → MatriPublishScreen) and the owner's desk (desk →
// MatriAdminScreen) join here as they arrive.
MatrimonyLinks matrimonyLinks(EventsStore *) {
    return {};
}
