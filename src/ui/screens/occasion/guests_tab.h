#pragma once

#include "core/api/api.h"
#include "ui/screens/occasion/guest_row.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/occasion_tab.h"
#include "ui/widgets/keyed_widgets.h"

#include <QString>

#include <utility>
#include <vector>

class EmptyState;
class GuestReplies;
class InviteLinkCard;
class Pill;
class QPushButton;
class RowBudget;
class QVBoxLayout;
class SectionCard;

// The occasion's guests: how many people stand at each reply status and need a room, what the
// guests answered on their reply pages, the open invitation link, and the guest list, where each
// guest's status is set, they are invited by chat or removed. People are counted, not
// invitations.
class GuestsTab : public OccasionTab {
    Q_OBJECT
public:
    explicit GuestsTab(QWidget *parent = nullptr);

    void draw(const Occ &occ) override;

    // The guests' rows made so far (a long list makes them as they come into view).
    std::vector<GuestRow *> guests() const { return m_guests.rows(); }
    // The texts of the count pills, in order.
    QStringList pillTexts() const;

private:
    // Reply statuses, code → translated label, in the service's order.
    static Fields statusesOf(const Occ &occ);
    void drawPills(const Fields &statuses, const std::vector<Guest> &guests);
    void renderPills();
    void drawGuests(const Occ &occ, const Fields &statuses, const std::vector<Guest> &guests);
    void addGuest();
    void pasteList();

    OccasionRef m_occasion;
    Fields m_statuses;
    QWidget *m_pillBox;
    std::vector<std::pair<QString, qint64>> m_counts; // label, people; the room pill last
    std::vector<Pill *> m_pills;
    SectionCard *m_repliesCard;
    GuestReplies *m_replies;
    SectionCard *m_linkCard;
    InviteLinkCard *m_link;
    QPushButton *m_add;
    QPushButton *m_paste;
    EmptyState *m_empty;
    QVBoxLayout *m_guestRows;
    KeyedRows<GuestRow> m_guests;
    RowBudget *m_budget = nullptr;
};
