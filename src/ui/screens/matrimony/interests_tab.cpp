/*
 * Shows one home document as three lists of interests, each with its own kind of row. draw() reads
 * the lists out of the document once, then hands each section its entries and a callback that
 * fills a row. The rows share the profile card and differ in what follows it: a note and two
 * answers, a contact, or a status. Taps leave through the HomeActions callbacks, so nothing is
 * posted or opened here directly, and the rows change only when draw() is called with a new
 * document.
 */
#include "ui/screens/matrimony/interests_tab.h"

#include "core/i18n/i18n.h"
#include "core/matri/interest_lists.h"
#include "core/util/json_text.h"
#include "core/util/path_segment.h"
#include "core/util/read_rows.h"
#include "ui/screens/matrimony/home_actions.h"
#include "ui/screens/matrimony/interest_section.h"
#include "ui/screens/matrimony/matri_card.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/tap_area.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kInterestPath = QStringLiteral("/occasions/matrimony/interest/");

// The profile id is read from the card at the tap, not stored in the connection. Passing no acting
// profile leaves the choice to the page, which then uses the current one.
MCard *cardOf(const InterestEntry &entry, const HomeActions &actions) {
    auto *card = new MCard;
    card->draw(entry.card);
    QObject::connect(card, &MCard::clicked, card,
                     [open = actions.openProfile, card] { open(card->profileId(), std::nullopt); });
    return card;
}

// The form posted holds the single field "act"; which interest it concerns is told by the path
// alone. The empty question means the action is posted at once. The button passes itself along so
// that it can be disabled meanwhile, and the lambda keeps its own copy of the actions, so it does
// not depend on the reference given here.
QPushButton *actionButton(const QString &name, ButtonKind look, const QString &text, const QString &path,
                          const QString &act, const HomeActions &actions) {
    QPushButton *button = pushButton(name, look);
    button->setText(text);
    QObject::connect(button, &QPushButton::clicked, button, [actions, button, path, act] {
        actions.act(path, {{QStringLiteral("act"), act}}, QString(), button);
    });
    return button;
}

} // namespace

QString sentStatusLabel(const QString &status) {
    if (status == QLatin1String("sent"))
        return t(QStringLiteral("Waiting for their answer"));
    if (status == QLatin1String("declined"))
        return t(QStringLiteral("Declined"));
    if (status == QLatin1String("withdrawn"))
        return t(QStringLiteral("Withdrawn"));
    // Any other status is looked up as it stands: "accepted", for example, is passed to t()
    // unchanged.
    return t(status);
}

// The sections start without titles or entries; both come with the first draw().
InterestsTab::InterestsTab(HomeActions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_publishFirst(textLabel(QStringLiteral("publishFirst"), TextSize::Title))
    , m_got(new InterestSection(QStringLiteral("interestsGot")))
    , m_matched(new InterestSection(QStringLiteral("interestsMatched")))
    , m_sent(new InterestSection(QStringLiteral("interestsSent"))) {
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    for (QWidget *part : std::initializer_list<QWidget *>{m_publishFirst, m_got, m_matched, m_sent})
        column->addWidget(part);
}

// This redraws nothing by itself: a draw() must follow for the entries to be made anew.
void InterestsTab::forget() {
    for (InterestSection *section : {m_got, m_matched, m_sent})
        section->forget();
}

// The texts are set on every call, so a draw() after a change of language renews them too.
void InterestsTab::draw(const json::object &doc, bool actingOwn) {
    const HomeActions &actions = m_actions;
    m_publishFirst->setText(t(QStringLiteral("Publish your profile first.")));
    // This must come before the lists are read: when they do not read, the hint is hidden again
    // along with the sections.
    m_publishFirst->setVisible(!actingOwn);
    // The tab shows nothing of a document whose interests do not read.
    const std::optional<InterestLists> lists = readRow(doc, readInterestLists, "list of interests");
    if (!lists) {
        for (QWidget *part : std::initializer_list<QWidget *>{m_publishFirst, m_got, m_matched, m_sent})
            part->hide();
        return;
    }
    // An earlier document that did not read may have hidden the sections, so they are shown again
    // before drawing.
    for (InterestSection *section : {m_got, m_matched, m_sent})
        section->show();
    // The three callbacks capture locals by reference, the lists among them, so they must be run
    // before this method returns.
    m_got->draw(QStringLiteral("💌 ") + t(QStringLiteral("Interests you received")), lists->got,
                t(QStringLiteral("None waiting.")), [&](QVBoxLayout *inner, const InterestEntry &entry) {
                    // Both answers to an interest go to this one path; only the value of "act"
                    // tells accept from decline.
                    const QString path = kInterestPath + pathSegment(entry.iid);
                    inner->addWidget(cardOf(entry, actions));
                    // The note is optional: without one there is no label at all, so no pair of
                    // empty quotes appears.
                    if (const QString &note = entry.note; !note.isEmpty()) {
                        QLabel *quote = textLabel(QStringLiteral("interestNote"), TextSize::Title);
                        QFont font = quote->font();
                        font.setItalic(true);
                        quote->setFont(font);
                        quote->setText(QStringLiteral("“") + note + QStringLiteral("”"));
                        inner->addWidget(quote);
                    }
                    auto *buttons = new QHBoxLayout;
                    buttons->addWidget(actionButton(QStringLiteral("interestAccept"), ButtonKind::Filled,
                                                    t(QStringLiteral("Accept")), path,
                                                    QStringLiteral("accept"), actions));
                    buttons->addWidget(actionButton(QStringLiteral("interestDecline"), ButtonKind::Outlined,
                                                    t(QStringLiteral("Decline")), path,
                                                    QStringLiteral("decline"), actions));
                    // The stretch takes up the rest of the row, which keeps both buttons together
                    // at its start.
                    buttons->addStretch(1);
                    inner->addLayout(buttons);
                });
    m_matched->draw(QStringLiteral("🤝 ") + t(QStringLiteral("Accepted — you can now talk")),
                    lists->matched, t(QStringLiteral("None yet.")),
                    [&](QVBoxLayout *inner, const InterestEntry &entry) {
                        inner->addWidget(cardOf(entry, actions));
                        QLabel *contact = textLabel(QStringLiteral("matchContact"), TextSize::Title);
                        contact->setText(QStringLiteral("📞 ") + entry.contactName + QStringLiteral(" ") +
                                         entry.contactPhone);
                        inner->addWidget(contact);
                    });
    m_sent->draw(QStringLiteral("📤 ") + t(QStringLiteral("Interests you sent")), lists->sent,
                 t(QStringLiteral("None yet.")), [&](QVBoxLayout *inner, const InterestEntry &entry) {
                     const QString &status = entry.status;
                     inner->addWidget(cardOf(entry, actions));
                     auto *row = new QHBoxLayout;
                     QLabel *label = textLabel(QStringLiteral("sentStatus"), TextSize::Title);
                     setTextColor(label, colors::withOpacity(colors::onSurface, 0.7));
                     label->setText(sentStatusLabel(status));
                     row->addWidget(label, 1);
                     // Only an interest still waiting for its answer can be withdrawn. With
                     // "declined" or "withdrawn" the row is the label alone, and a change of
                     // status reaches the button because the changed entry is made anew.
                     if (status == QLatin1String("sent"))
                         row->addWidget(actionButton(QStringLiteral("interestWithdraw"), ButtonKind::Text,
                                                     t(QStringLiteral("Withdraw")),
                                                     kInterestPath + pathSegment(entry.iid),
                                                     QStringLiteral("withdraw"), actions));
                     inner->addLayout(row);
                 });
}
