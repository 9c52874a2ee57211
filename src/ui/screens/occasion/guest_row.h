#pragma once

#include "core/api/api.h"
#include "core/occ/guest.h"
#include "ui/screens/occasion/line_row.h"

#include <QString>

#include <optional>

class ChoiceButton;
class GlyphButton;
class Invitation;
class QAction;

// One guest on a card of its own: name (with a bed when they need a room and a mark when they
// joined through the open link), phone, side, group and people, their reply with food and
// arrival, and their message; a drop-down of reply statuses that posts at once, and a menu to
// invite them by chat, share their reply link, or remove them.
class GuestRow : public LineRow {
    Q_OBJECT
public:
    // statuses: the reply statuses, code → translated label.
    GuestRow(const Occ &occ, const Guest &guest, const Fields &statuses, QWidget *parent = nullptr);
    // Shows a newer copy of the guest; an unchanged one leaves the row as it is.
    void show(const Occ &occ, const Guest &guest, const Fields &statuses);
    using QWidget::show;

    qint64 guestId() const { return m_guest.id; }
    ChoiceButton *status() const { return m_status; }

private:
    void render();
    void onMenu(QAction *action);
    Invitation invitation() const;

    Guest m_guest;
    ChoiceButton *m_status;
    GlyphButton *m_menuButton;
    QAction *m_chat;
    QAction *m_replyLink;
    QAction *m_delete;
};
