#pragma once

#include "core/util/json_text.h"

#include <QString>

// What the interests card of a profile offers, from the profile document's "me_id" and "rel";
// the first that applies, in this order.
enum class InterestBlock {
    PublishFirst, // the viewer has no profile to act as
    Matched,      // both sides accepted: the match can be ended
    Received,     // this profile sent one: accept or decline
    Waiting,      // the viewer's interest waits for an answer: withdraw
    Declined,     // the viewer's interest was declined
    CanSend,      // none of these: an interest can be sent
};

// Throws DocError when "rel" or one of its parts is of the wrong type.
InterestBlock interestBlock(const json::object &doc);

// The interest that "End this match" ends, as the document writes its id: the one the viewer
// sent when it is accepted, else the one received.
QString endMatchId(const json::object &rel);
