#pragma once

#include "core/api/api.h"
#include "core/matri/interest_block.h"
#include "core/matri/shared_details.h"
#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

#include <optional>

// The viewer's relation to a profile, from the profile document's "me_id" and "rel".
struct ProfileRelation {
    InterestBlock block = InterestBlock::CanSend;
    bool mutual = false;
    QString receivedNote; // the note of the interest this profile sent (Received)
    QString receivedId;   // as the document writes it (Received)
    QString sentId;       // the viewer's interest waiting for an answer (Waiting)
    QString endMatchId;   // the interest "End this match" ends (Matched)
    bool operator==(const ProfileRelation &) const = default;
};

// What the page of one matrimony profile needs beyond its blocks' own records.
struct ProfileView {
    std::optional<QString> name; // the card's name; none when it does not read
    bool own = false;
    std::optional<QString> meId; // the profile the viewer acts as, as the document writes it
    bool meLive = false;
    std::optional<SharedDetails> shared; // once both sides accepted, when the card's details read
    bool shortlisted = false;
    std::optional<QString> fee;              // the verification fee; none when the team tells it later
    Fields reportReasons;                    // translated; none when the list does not read
    std::optional<ProfileRelation> relation; // none when "rel" does not read
    QStringList tips;                        // untranslated; none when the list does not read
    bool operator==(const ProfileView &) const = default;
};

// Throws DocError when a part of "rel" is of the wrong type.
ProfileRelation readProfileRelation(const json::object &doc);

// The parts that do not read are left out (with a debug line); never throws.
ProfileView readProfileView(const json::object &doc);
