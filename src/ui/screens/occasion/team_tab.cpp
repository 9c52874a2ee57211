/*
 * Shows how the occasion's work is spread over its people and lists the members below with a
 * button to add one. draw() reads the team section from the document, passes the shares to
 * drawAllocation() and updates the member cards in place. The counts of work given to nobody are
 * kept in m_loose, because their line is built from translated words and has to be written again
 * when the language changes, without a new document at hand.
 */
#include "ui/screens/occasion/team_tab.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/section_card.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>

// m_people is built from m_peopleBox and m_members from m_column, so in the class each must stay
// declared after what it is built from: members are initialised in the order of declaration, not
// of this list.
TeamTab::TeamTab(QWidget *parent)
    : OccasionTab(parent)
    , m_column(ScrollColumn::fill(this, QStringLiteral("teamScroll"), ScrollColumn::Backdrop::None)->column())
    , m_peopleBox(new QVBoxLayout)
    , m_people(m_peopleBox)
    , m_members(m_column, 3) {
    setObjectName(QStringLiteral("teamTab"));
    QWidget *content = m_column->parentWidget();
    QLabel *intro = mutedLabel(QStringLiteral("teamIntro"), TextSize::Small, content);
    liveText(intro,
             QStringLiteral(
                 "Give every piece of work to someone. Add the people running the occasion with their role "
                 "(Food lead, Guests lead…). Anything whose \"Who\" is their name or role — tasks, rites, "
                 "men and material — becomes their duty. Each person gets their own duty card link to open "
                 "on their phone, without signing in, and tick their work."));
    m_column->addWidget(intro);

    auto *split = new QWidget;
    auto *splitColumn = new QVBoxLayout(split);
    splitColumn->setContentsMargins(0, 0, 0, 0);
    splitColumn->setSpacing(8);
    m_peopleBox->setContentsMargins(0, 0, 0, 0);
    m_peopleBox->setSpacing(8);
    splitColumn->addLayout(m_peopleBox);
    m_looseLine = textLabel(QStringLiteral("teamLoose"), TextSize::Caption, 400, split);
    setTextColor(m_looseLine, colors::amber);
    splitColumn->addWidget(m_looseLine);
    m_split = new SectionCard(QString(), split, QString(), content);
    m_split->setObjectName(QStringLiteral("teamSplit"));
    // Hidden until drawAllocation() finds people to show in it.
    m_split->hide();
    m_column->addWidget(m_split);

    m_empty = new EmptyState(QStringLiteral("group"), QString(), content);
    m_empty->setObjectName(QStringLiteral("teamEmpty"));
    m_column->addWidget(m_empty);

    m_add = pushButton(QStringLiteral("teamAdd"), ButtonKind::Filled, QStringLiteral("person_add"),
                       QStringLiteral("Add to the team"), content);
    m_column->addWidget(m_add, 0, Qt::AlignLeft);
    QLabel *tip = mutedLabel(QStringLiteral("teamTip"), TextSize::Small, content);
    liveText(tip, QStringLiteral(
                      "Tip: the men-and-material list already uses these roles, so a \"Food lead\" gets "
                      "the plates, water and waiters at once."));
    m_column->addWidget(tip);
    m_column->addStretch(1);

    // Reads m_occasion at the time of the click, so the dialog belongs to the occasion drawn last.
    connect(m_add, &QPushButton::clicked, this, [this] { editMember(this, m_occasion, std::nullopt, {}); });
    // These texts are put together from an emblem, numbers and translated parts, so they are
    // rebuilt whole on a change of language.
    onLanguage(this, [this] {
        m_split->setTitle(QStringLiteral("📊 ") +
                          t(QStringLiteral("Who has what — time, money, men and material")));
        m_empty->setText(t(QStringLiteral("No one in the team yet.")));
        renderLoose();
    });
}

void TeamTab::draw(const Occ &occ) {
    m_occasion = OccasionRef(occ);
    const TeamSection section = readTeamSection(occ.doc());
    drawAllocation(section);
    // Follows the section's own listed count, not the number of cards.
    m_empty->setVisible(section.listed == 0);
    m_members.draw(occ, section.members, [this](const Occ &o, const Member &member) {
        return new MemberCard(o, member, m_column->parentWidget());
    });
    // The title belongs to the section and not to a member, so it is given to kept and new cards
    // alike after every draw.
    for (MemberCard *card : m_members.rows())
        card->setTitle(section.title);
}

void TeamTab::drawAllocation(const TeamSection &section) {
    m_loose = section.loose;
    // People have no id: a person is known by name (and which of that name).
    std::map<QString, int> seen;
    // The takes stand between begin and finish, and emptiness is asked only after finish, when
    // this round's blocks are settled. The count starts at 0 for a new name: people listed as A,
    // B, A get the keys (A, 0), (B, 0) and (A, 1). If the first A leaves, the other one takes over
    // key (A, 0), which is fine because draw() fills the block afresh.
    m_people.begin();
    for (const WorkShare &person : section.people)
        m_people
            .take({person.name, seen[person.name]++}, [this] { return new PersonBlock(m_split->child()); })
            ->draw(person);
    m_people.finish();
    // The line about loose work sits inside this card, so it is on screen only while there are
    // people too.
    m_split->setVisible(!m_people.empty());
    renderLoose();
}

void TeamTab::renderLoose() {
    const TeamSection::Loose &l = m_loose;
    // One count above zero is enough to show the line, and then all four are written, zeros
    // included: 2 tasks and 1 item give "2 tasks · 0 rites · 1 men & material lines · 0 budget
    // heads".
    const bool any = l.tasks > 0 || l.steps > 0 || l.items > 0 || l.heads > 0;
    m_looseLine->setVisible(any);
    if (!any)
        return;
    // The number is joined on outside the translated words, so the lookup does not depend on the
    // count.
    const auto part = [](qint64 n, const char *english) {
        return QString::number(n) + QLatin1Char(' ') + t(QString::fromUtf8(english));
    };
    m_looseLine->setText(t(QStringLiteral("Not given to anyone yet")) + QStringLiteral(": ") +
                         part(l.tasks, N_("tasks")) + QStringLiteral(" · ") + part(l.steps, N_("rites")) +
                         QStringLiteral(" · ") + part(l.items, N_("men & material lines")) +
                         QStringLiteral(" · ") + part(l.heads, N_("budget heads")) + QStringLiteral(". ") +
                         t(QStringLiteral("Put a name or a role in their \"Who\" to give them to someone.")));
}
