#include "ui/screens/screen_links.h"

#include "ui/link/mivo_help_page.h"
#include "ui/screens/library/library_screen.h"
#include "ui/screens/new_screen.h"
#include "ui/screens/run_screen.h"

// The screens below join the application here as they arrive:
//   ways → WaysScreen, biodata → BiodataScreen,
//   matrimony → MatrimonyScreen, moderation → ModerationScreen
HomeLinks homeLinks(EventsStore *store) {
    HomeLinks links;
    links.newOccasion = [store](const QString &key) { return new NewScreen(store, key); };
    links.library = [store] { return new LibraryScreen(store); };
    links.help = [] { return new MivoHelpPage; };
    return links;
}

OccasionLinks occasionLinks(EventsStore *store, qint64 occasionId) {
    OccasionLinks links;
    links.runDay = [store, occasionId] { return new RunScreen(store, occasionId); };
    // The way editor joins here as it arrives: links.wayEditor → WayEditorScreen. Until then a
    // way saved from the Details tab is reported in a snack bar.
    return links;
}
