#include "ui/screens/screen_links.h"

// The screens below join the application here as they arrive:
//   newOccasion → NewScreen (the new-occasion screen) for the key
//   ways → WaysScreen, library → LibraryScreen, biodata → BiodataScreen,
//   matrimony → MatrimonyScreen, moderation → ModerationScreen
HomeLinks homeLinks(EventsStore *store) {
    Q_UNUSED(store);
    return {};
}

//   runDay → RunScreen for the occasion with no day
OccasionLinks occasionLinks(EventsStore *store, qint64 occasionId) {
    Q_UNUSED(store);
    Q_UNUSED(occasionId);
    return {};
}
