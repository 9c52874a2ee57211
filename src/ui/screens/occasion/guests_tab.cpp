/*
 * Lays out the guests page and fills it from the occasion's document. draw() remembers the
 * occasion and its statuses, reads the guests section once and hands its parts to the pills, the
 * replies, the link card and the guest rows. A row is made only when the row budget asks for it,
 * and the budget calls for another draw when more are needed. The two buttons open forms that post
 * to the guest path, using the occasion and statuses of the latest draw().
 */
#include "ui/screens/occasion/guests_tab.h"

#include "core/i18n/i18n.h"
#include "core/occ/guests_section.h"
#include "core/occ/occ.h"
#include "core/util/option_list.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/guest_replies.h"
#include "ui/screens/occasion/invite_link_card.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/row_budget.h"
#include "ui/widgets/section_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <unordered_set>

namespace {

const QString kPath = QStringLiteral("guest");
const QString kInvited = QStringLiteral("invited");

} // namespace

GuestsTab::GuestsTab(QWidget *parent)
    : OccasionTab(parent)
    , m_guestRows(new QVBoxLayout)
    , m_guests(m_guestRows, 1) {
    setObjectName(QStringLiteral("guestsTab"));
    QVBoxLayout *column =
        ScrollColumn::fill(this, QStringLiteral("guestsScroll"), ScrollColumn::Backdrop::None)->column();
    QWidget *content = column->parentWidget();

    m_pillBox = new QWidget(content);
    m_pillBox->setObjectName(QStringLiteral("guestsPills"));
    // Made with the box as parent, the layout installs itself there; drawPills() reaches it
    // through m_pillBox->layout().
    new FlowLayout(m_pillBox, 6, 6);
    column->addWidget(m_pillBox);
    QLabel *note = mutedLabel(QStringLiteral("guestsNote"), TextSize::Caption, content);
    liveText(note, QStringLiteral("People counted, not invitations."));
    column->addWidget(note);

    m_replies = new GuestReplies(content);
    m_repliesCard = new SectionCard(QString(), m_replies, QString(), content);
    m_repliesCard->setObjectName(QStringLiteral("guestsReplies"));
    column->addWidget(m_repliesCard);
    m_link = new InviteLinkCard(content);
    m_linkCard = new SectionCard(QString(), m_link, QString(), content);
    m_linkCard->setObjectName(QStringLiteral("guestsLink"));
    column->addWidget(m_linkCard);

    auto *buttons = new QHBoxLayout;
    m_add = pushButton(QStringLiteral("guestsAdd"), ButtonKind::Filled, QStringLiteral("person_add"),
                       QStringLiteral("Add a guest"), content);
    m_paste = pushButton(QStringLiteral("guestsPaste"), ButtonKind::Outlined, QStringLiteral("playlist_add"),
                         QStringLiteral("Paste a whole list"), content);
    buttons->addWidget(m_add, 1);
    buttons->addWidget(m_paste);
    column->addLayout(buttons);

    m_empty = new EmptyState(QStringLiteral("groups"), QString(), content);
    m_empty->setObjectName(QStringLiteral("guestsEmpty"));
    column->addWidget(m_empty);
    m_guestRows->setContentsMargins(0, 0, 0, 0);
    m_guestRows->setSpacing(8);
    column->addLayout(m_guestRows);
    column->addStretch(1);
    // Joins the budget to this tab: the first callback repeats draw() for the remembered occasion,
    // the second finds the row made for a guest id.
    m_budget = new RowBudget(
        m_guestRows, 0, [this] { drawAgain(m_occasion); }, [this](qint64 id) { return m_guests.row(id); });

    connect(m_add, &QPushButton::clicked, this, &GuestsTab::addGuest);
    connect(m_paste, &QPushButton::clicked, this, &GuestsTab::pasteList);
    onLanguage(this, [this] {
        m_repliesCard->setTitle(QStringLiteral("✉️ ") + t(QStringLiteral("Replies from guests")));
        m_linkCard->setTitle(QStringLiteral("🔗 ") + t(QStringLiteral("Open invitation link")));
        m_empty->setText(t(QStringLiteral("No guests yet.")));
    });
}

Fields GuestsTab::statusesOf(const Occ &occ) {
    // The result always has at least one entry, thanks to the fallback below; addGuest() relies on
    // that when it takes the first status.
    Fields out = optionList(occ.doc(), "rsvp", {.translate = true});
    // Without the service's statuses a guest can still be invited.
    if (out.empty())
        out.emplace_back(kInvited, t(QStringLiteral("Invited")));
    return out;
}

void GuestsTab::draw(const Occ &occ) {
    // Kept for what happens between draws: the budget's redraw and the two forms.
    m_occasion = OccasionRef(occ);
    m_statuses = statusesOf(occ);
    const GuestsSection section = readGuestsSection(occ.doc());
    drawPills(m_statuses, section.guests);
    m_replies->draw(section.replies);
    m_link->draw(m_occasion, section.inviteLink, section.selfAdded);
    // Goes by the section's own count, not by the rows, since rows out of view may not be made
    // yet.
    m_empty->setVisible(section.listed == 0);
    drawGuests(occ, m_statuses, section.guests);
}

void GuestsTab::drawPills(const Fields &statuses, const std::vector<Guest> &guests) {
    // One entry per status in the given order, then one for rooms. Two guests at the same status
    // with 4 and 2 people add 6 to its pill. A guest whose status is not among those given adds to
    // no status pill.
    std::vector<std::pair<QString, qint64>> counts;
    for (const auto &[code, label] : statuses) {
        qint64 people = 0;
        for (const Guest &g : guests)
            if (g.rsvp == code)
                people += g.people;
        counts.emplace_back(label, people);
    }
    // Rooms are summed over guests of every status, so these people may also be counted in a
    // status pill.
    qint64 rooms = 0;
    for (const Guest &g : guests)
        if (g.stay)
            rooms += g.people;
    // The label stays empty because renderPills() knows the last entry as the room pill and
    // translates its text itself.
    counts.emplace_back(QString(), rooms);
    // Labels are compared along with the numbers, so newly translated statuses also get through.
    if (counts == m_counts)
        return;
    m_counts = std::move(counts);
    // Pills are reused while their number holds. When it changes all are made anew, because the
    // gold colour and the room pill's object name are given at creation and belong to the last one
    // only.
    if (m_pills.size() != m_counts.size()) {
        for (Pill *pill : m_pills)
            delete pill;
        m_pills.clear();
        for (size_t i = 0; i < m_counts.size(); ++i) {
            const bool room = i + 1 == m_counts.size();
            auto *pill =
                new Pill(QString(), room ? std::optional<QColor>(colors::gold) : std::nullopt, m_pillBox);
            pill->setObjectName(room ? QStringLiteral("guestsRoomPill") : QStringLiteral("guestsPill"));
            m_pillBox->layout()->addWidget(pill);
            m_pills.push_back(pill);
        }
    }
    renderPills();
}

void GuestsTab::renderPills() {
    // Both sizes bound the loop, so a pill is never read against a missing count.
    for (size_t i = 0; i < m_pills.size() && i < m_counts.size(); ++i) {
        const bool room = i + 1 == m_counts.size();
        const QString label =
            room ? QStringLiteral("🛏️ ") + t(QStringLiteral("Need a room")) : m_counts[i].first;
        m_pills[i]->setText(label + QStringLiteral(": ") + QString::number(m_counts[i].second));
        m_pills[i]->setAccessibleName(m_pills[i]->text());
    }
}

QStringList GuestsTab::pillTexts() const {
    QStringList out;
    for (const Pill *pill : m_pills)
        out << pill->text();
    return out;
}

void GuestsTab::drawGuests(const Occ &occ, const Fields &statuses, const std::vector<Guest> &guests) {
    // The rows' parent is the scroll content, known only because the constructor has added this
    // layout to the column.
    QWidget *parent = m_guestRows->parentWidget();
    std::unordered_set<qint64> listed;
    std::vector<qint64> keys;
    m_guests.begin();
    for (const Guest &guest : guests) {
        if (!listed.insert(guest.id).second)
            continue; // an id listed twice shows once
        // The key is recorded before the budget is asked, so the budget learns of guests without a
        // row too. Ids 7, 9, 7 give the keys 7 and 9, and 9 is asked for at index 1.
        keys.push_back(guest.id);
        if (!m_budget->wants(int(keys.size()) - 1, guest.id))
            continue; // made when it comes near the view
        // A row that exists is reused and show() brings it up to date; for one just made, show()
        // finds the same guest and stops early.
        m_guests.take(guest.id, [&] { return new GuestRow(occ, guest, statuses, parent); })
            ->show(occ, guest, statuses);
    }
    m_guests.finish();
    // Comes last, since it gives the key list away.
    m_budget->drew(std::move(keys));
}

void GuestsTab::addGuest() {
    // The form starts at "invited" when the service offers it, otherwise at the first status
    // offered, so the preset is always one of the options.
    QString first = kInvited;
    if (std::none_of(m_statuses.begin(), m_statuses.end(), [](const auto &s) { return s.first == kInvited; }))
        first = m_statuses.front().first;
    std::vector<FieldSpec> fields{
        {.key = QStringLiteral("name"), .label = t(QStringLiteral("Name / family")), .required = true},
        {.key = QStringLiteral("phone"), .label = t(QStringLiteral("Phone"))},
        {.key = QStringLiteral("people"), .label = t(QStringLiteral("How many people")), .number = true},
        {.key = QStringLiteral("side"), .label = t(QStringLiteral("Side (bride / groom / host)"))},
        {.key = QStringLiteral("grp"), .label = t(QStringLiteral("Group (family, village, office)"))},
        {.key = QStringLiteral("rsvp"), .label = t(QStringLiteral("Status")), .options = m_statuses},
        {.key = QStringLiteral("stay"),
         .label = t(QStringLiteral("Needs a room")),
         .options =
             Fields{{QString(), t(QStringLiteral("No"))}, {QStringLiteral("1"), t(QStringLiteral("Yes"))}}}};
    askThenPost(this, m_occasion, t(QStringLiteral("Add a guest")), std::move(fields),
                {{QStringLiteral("people"), QStringLiteral("1")}, {QStringLiteral("rsvp"), first}}, kPath,
                {{QStringLiteral("act"), QStringLiteral("add")}});
}

void GuestsTab::pasteList() {
    // The pasted text is posted whole in one field; nothing here splits it into guests or checks
    // its lines.
    askThenPost(this, m_occasion, t(QStringLiteral("Paste a whole list")),
                {{.key = QStringLiteral("bulk"),
                  .label = t(QStringLiteral(
                      "One guest per line: name, phone, people, side, group (only the name is needed).")),
                  .required = true,
                  .multiline = true}},
                {}, kPath, {{QStringLiteral("act"), QStringLiteral("bulk")}});
}
