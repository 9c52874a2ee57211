#include "ui/screens/screen_links.h"

#include "ui/link/mivo_help_page.h"
#include "ui/screens/biodata/biodata_screen.h"
#include "ui/screens/library/library_screen.h"
#include "ui/screens/matrimony/matri_admin_screen.h"
#include "ui/screens/matrimony/matri_publish_screen.h"
#include "ui/screens/moderation/moderation_screen.h"
#include "ui/screens/new_screen.h"
#include "ui/screens/run_screen.h"
#include "ui/screens/ways/way_edit_screen.h"
#include "ui/screens/ways/ways_screen.h"

// The screens below join the application here as they arrive:
//   matrimony → MatrimonyScreen
HomeLinks homeLinks(EventsStore *store) {
    HomeLinks links;
    links.newOccasion = [store](const QString &key) { return new NewScreen(store, key); };
    links.ways = [store] { return new WaysScreen(store); };
    links.library = [store] { return new LibraryScreen(store); };
    links.biodata = [store] { return new BiodataScreen(store, biodataLinks(store)); };
    links.moderation = [store] { return new ModerationScreen(store); };
    links.matrimonyDesk = [store] { return matrimonyDeskPage(store); };
    links.help = [] { return new MivoHelpPage; };
    return links;
}

// The matrimony screens join here as they arrive: matrimony → MatrimonyScreen.
BiodataLinks biodataLinks(EventsStore *store) {
    BiodataLinks links;
    links.matrimony = homeLinks(store).matrimony;
    links.publish = [store](const QString &source) { return publishPage(store, source); };
    return links;
}

// The matrimony terms join here with the matrimony home: terms → MatriTermsScreen.
Page *publishPage(EventsStore *store, const QString &source) {
    return new MatriPublishScreen(store, source, PublishLinks{});
}

Page *changeProfilePage(EventsStore *store, qint64 profileId) {
    return publishPage(store, QStringLiteral("p") + QString::number(profileId));
}

// The profile view joins here as it arrives: profile → MatriProfileScreen.
Page *matrimonyDeskPage(EventsStore *store) {
    return new MatriAdminScreen(store, DeskLinks{});
}

OccasionLinks occasionLinks(EventsStore *store, qint64 occasionId) {
    OccasionLinks links;
    links.runDay = [store, occasionId] { return new RunScreen(store, occasionId); };
    links.wayEditor = [store](const QString &key) { return new WayEditScreen(store, key); };
    return links;
}
