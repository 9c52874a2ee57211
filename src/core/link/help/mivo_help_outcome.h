#pragma once

#include "core/link/help/mivo_help.h"

#include <QString>

#include <optional>

// What a question shows once its reply came, or why none did.
struct MivoHelpAnswer {
    QString text;
    MivoHelpTopics sources;
    bool failed = false; // the text says why there is no answer
};

// No reply: the no-internet text. 429: the too-many-requests text. Another status of 400 or
// more: the service's message, else the could-not-send text. Otherwise the reply's answer
// without "**" and its sources (entries that are not objects are left out).
MivoHelpAnswer mivoHelpAnswer(const std::optional<MivoHelpReply> &reply);

// The snack bar after a support request, and whether the service took it: only a reply with
// "ok" exactly true and a success status counts, thanked with its ticket number.
struct MivoTicketOutcome {
    QString text;
    bool sent = false;
};
MivoTicketOutcome mivoTicketOutcome(const std::optional<MivoHelpReply> &reply);
