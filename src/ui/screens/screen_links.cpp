/*
 * Fills the link structs with functions that make pages, so that screens can open each other
 * without including each other's headers. A page is made only when its link is called, and each
 * call makes a new one. The functions keep the bare store pointer, so the store has to outlive the
 * links.
 */
#include "ui/screens/screen_links.h"

#include "ui/link/help/mivo_help_page.h"
#include "ui/screens/biodata/biodata_screen.h"
#include "ui/screens/library/library_screen.h"
#include "ui/screens/matrimony/matri_admin_screen.h"
#include "ui/screens/matrimony/matri_profile_screen.h"
#include "ui/screens/matrimony/matri_publish_screen.h"
#include "ui/screens/matrimony/matri_terms_screen.h"
#include "ui/screens/matrimony/matrimony_screen.h"
#include "ui/screens/moderation/moderation_screen.h"
#include "ui/screens/new/new_screen.h"
#include "ui/screens/run/run_screen.h"
#include "ui/screens/ways/way_edit_screen.h"
#include "ui/screens/ways/ways_screen.h"

// The screens that each screen opens.
HomeLinks homeLinks(EventsStore *store) {
    HomeLinks links;
    links.newOccasion = [store](const QString &key) { return new NewScreen(store, key); };
    links.ways = [store] { return new WaysScreen(store); };
    links.library = [store] { return new LibraryScreen(store); };
    // biodataLinks() runs only when this link is called. As it calls homeLinks() itself, calling
    // it directly here would never end.
    links.biodata = [store] { return new BiodataScreen(store, biodataLinks(store)); };
    links.matrimony = [store] { return new MatrimonyScreen(store, matrimonyLinks(store)); };
    links.moderation = [store] { return new ModerationScreen(store); };
    links.matrimonyDesk = [store] { return matrimonyDeskPage(store); };
    links.help = [] { return new MivoHelpPage; };
    return links;
}

BiodataLinks biodataLinks(EventsStore *store) {
    BiodataLinks links;
    // Borrows the home screen's link, so both open the matrimony screen in the same way.
    links.matrimony = homeLinks(store).matrimony;
    links.publish = [store](const QString &source) { return publishPage(store, source); };
    return links;
}

Page *publishPage(EventsStore *store, const QString &source) {
    PublishLinks links;
    // The terms come from the caller at the time of the call, so this link needs no store.
    links.terms = [](const std::vector<TermsSection> &terms) { return new MatriTermsScreen(terms); };
    return new MatriPublishScreen(store, source, std::move(links));
}

Page *changeProfilePage(EventsStore *store, qint64 profileId) {
    // The prefix tells a profile from a biodata: profile 42 becomes "p42".
    return publishPage(store, QStringLiteral("p") + QString::number(profileId));
}

Page *matrimonyDeskPage(EventsStore *store) {
    DeskLinks links;
    links.profile = [store](qint64 profileId) { return new MatriProfileScreen(store, profileId); };
    return new MatriAdminScreen(store, std::move(links));
}

OccasionLinks occasionLinks(EventsStore *store, qint64 occasionId) {
    OccasionLinks links;
    // The occasion is fixed here and the caller gives only the date; without one, RunScreen picks
    // the day.
    links.runDay = [store, occasionId](const std::optional<QString> &date) {
        return new RunScreen(store, occasionId, date);
    };
    links.wayEditor = [store](const QString &key) { return new WayEditScreen(store, key); };
    return links;
}

MatrimonyLinks matrimonyLinks(EventsStore *store) {
    MatrimonyLinks links;
    // The key is passed on unchanged, with its "p" if it has one.
    links.publish = [store](const QString &key) { return publishPage(store, key); };
    links.desk = [store] { return matrimonyDeskPage(store); };
    return links;
}
