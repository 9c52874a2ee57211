#include "ui/screens/screen_links.h"

#include "ui/link/mivo_help_page.h"
#include "ui/screens/library/library_screen.h"
#include "ui/screens/moderation/moderation_screen.h"
#include "ui/screens/new_screen.h"
#include "ui/screens/run_screen.h"
#include "ui/screens/ways/way_edit_screen.h"
#include "ui/screens/ways/ways_screen.h"

// The screens below join the application here as they arrive:
//   biodata → BiodataScreen, matrimony → MatrimonyScreen
HomeLinks homeLinks(EventsStore *store) {
    HomeLinks links;
    links.newOccasion = [store](const QString &key) { return new NewScreen(store, key); };
    links.ways = [store] { return new WaysScreen(store); };
    links.library = [store] { return new LibraryScreen(store); };
    links.moderation = [store] { return new ModerationScreen(store); };
    links.help = [] { return new MivoHelpPage; };
    return links;
}

OccasionLinks occasionLinks(EventsStore *store, qint64 occasionId) {
    OccasionLinks links;
    links.runDay = [store, occasionId] { return new RunScreen(store, occasionId); };
    links.wayEditor = [store](const QString &key) { return new WayEditScreen(store, key); };
    return links;
}
