#include "ui/screens/screen_links.h"

#include "ui/screens/biodata/biodata_screen.h"
#include "ui/screens/matrimony/matri_admin_screen.h"
#include "ui/screens/matrimony/matri_publish_screen.h"
#include "ui/screens/new_screen.h"
#include "ui/screens/run_screen.h"

// The screens below join the application here as they arrive:
//   ways → WaysScreen, library → LibraryScreen, matrimony → MatrimonyScreen,
//   moderation → ModerationScreen
HomeLinks homeLinks(EventsStore *store) {
    HomeLinks links;
    links.newOccasion = [store](const QString &key) { return new NewScreen(store, key); };
    links.biodata = [store] { return new BiodataScreen(store, biodataLinks(store)); };
    links.matrimonyDesk = [store] { return matrimonyDeskPage(store); };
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
    // The way editor joins here as it arrives: links.wayEditor → WayEditorScreen. Until then a
    // way saved from the Details tab is reported in a snack bar.
    return links;
}
