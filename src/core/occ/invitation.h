#pragma once

#include "core/util/json_text.h"

#include <QString>

#include <optional>

// The texts that invite guests to an occasion, made from its title, main day and city: the
// message that goes with a reply link, and the click-to-chat address of the messaging service
// that opens a chat with one guest holding the invitation.
class Invitation {
public:
    // Reads "title", "main_date" and "city" of the occasion section (throws DocError for a value
    // of the wrong type).
    explicit Invitation(const json::object &occasion);
    // The invitation of an occasion document; one without title, day or city when there is no
    // document or its occasion section does not read.
    static Invitation of(const json::object *doc);

    // The invitation with a reply link: the open link or a guest's own link.
    QString openMsg(const QString &link) const;
    // The invitation sent in a chat: with the guest's reply link when there is one, else asking
    // them to let the family know.
    QString chatMessage(const std::optional<QString> &replyLink) const;
    // The click-to-chat address for a guest's phone: only the phone's digits, then the chat
    // message percent-encoded.
    QString invite(const QString &phone, const std::optional<QString> &replyLink) const;

private:
    // "Namaste! You are warmly invited to <title>< — day><, city>. "
    QString opening() const;

    QString m_title;
    std::optional<QString> m_mainDate;
    std::optional<QString> m_city;
};
