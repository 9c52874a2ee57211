#include "ui/screens/ways/read_failure_text.h"

#include "core/i18n/i18n.h"
#include "core/store/events_store.h"

QString readFailureText(const ReadFailure &failure) {
    switch (failure.kind) {
    case ReadFailure::Kind::Offline:
        return t(EventsStore::kOfflineText);
    case ReadFailure::Kind::Refused:
        if (!failure.message.isEmpty())
            return t(failure.message);
        break;
    case ReadFailure::Kind::Unreadable:
        break;
    }
    return t(QStringLiteral("Something went wrong."));
}
