#pragma once

#include "core/matri/terms_section.h"
#include "core/util/json_text.h"

#include <QString>

#include <functional>
#include <optional>

class EventsStore;
class Page;

// Pages that one screen opens and another screen provides. Each link answers a new page to push;
// a link that is empty leaves its control out (a menu entry, a button) or makes a tap do nothing,
// for as long as its screen is not part of the application.

// What the home screen opens besides occasions.
struct HomeLinks {
    std::function<Page *(const QString &key)> newOccasion; // from a way or a festival, by its key
    std::function<Page *()> ways;
    std::function<Page *()> library;
    std::function<Page *()> biodata;
    std::function<Page *()> matrimony;
    std::function<Page *()> moderation;    // offered to owners of the platform only
    std::function<Page *()> matrimonyDesk; // the platform owner's matrimony desk
    std::function<Page *()> help;          // the help and support page, from the help button
};

// The application's own links for the home screen.
HomeLinks homeLinks(EventsStore *store);

// What the biodata list opens.
struct BiodataLinks {
    std::function<Page *()> matrimony;
    std::function<Page *(const QString &source)> publish; // publishing the biodata of that id
};

// The application's own links for the biodata list.
BiodataLinks biodataLinks(EventsStore *store);

// What the page that publishes a matrimony profile opens.
struct PublishLinks {
    std::function<Page *(const std::vector<TermsSection> &terms)> terms; // the matrimony terms
};

// What the owner's matrimony desk opens.
struct DeskLinks {
    std::function<Page *(qint64 profileId)> profile; // a profile, without an acting profile
};

// The page that publishes a matrimony profile: from a biodata (its id) or changing an own profile
// ("p" followed by its id).
Page *publishPage(EventsStore *store, const QString &source);
// The same page changing an own profile, by the profile's id.
Page *changeProfilePage(EventsStore *store, qint64 profileId);
// The platform owner's matrimony desk.
Page *matrimonyDeskPage(EventsStore *store);

// What the occasion screen opens.
struct OccasionLinks {
    // The run-the-day screen for the occasion: on the day given, else from its first day.
    std::function<Page *(const std::optional<QString> &date)> runDay;
    std::function<Page *(const QString &key)> wayEditor; // the way editor on a way, by its key
};

// The application's own links for the occasion screen of one occasion.
OccasionLinks occasionLinks(EventsStore *store, qint64 occasionId);

// What the matrimony screens open besides their own pages.
struct MatrimonyLinks {
    // The form that publishes a profile: "p" and a profile id changes that profile, a biodata id
    // publishes that biodata.
    std::function<Page *(const QString &key)> publish;
    std::function<Page *()> desk; // the owner's desk, offered to owners of the platform only
};

// The application's own links for the matrimony screens.
MatrimonyLinks matrimonyLinks(EventsStore *store);
