/*
 * Shows one team member as a card and sends the changes made to that member. update replaces the
 * stored member and render rewrites all the texts from it, so the click handlers, which read
 * m_member when they run, act on the latest data. Menu choices post to "team" at once, after a
 * question, or through editMember, which also serves adding a new member. Roles cross a language
 * border: they are stored in English, translated for display, and turned back by roleToSave before
 * a post.
 */
#include "ui/screens/occasion/member_card.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/platform/url_opener.h"
#include "core/util/log.h"
#include "ui/i18n/live_text.h"
#include "ui/platform/desktop_share.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/measured_label.h"
#include "ui/widgets/pill.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString teamPath = QStringLiteral("team");

} // namespace

// The list is built once for the whole run, so it must hold the English texts; translating at each
// use lets it follow a language change.
const QStringList &builtInRoles() {
    static const QStringList roles{N_(QStringLiteral("Coordinator")),   N_(QStringLiteral("Food lead")),
                                   N_(QStringLiteral("Guests lead")),   N_(QStringLiteral("Stay lead")),
                                   N_(QStringLiteral("Travel lead")),   N_(QStringLiteral("Tent lead")),
                                   N_(QStringLiteral("Safety lead")),   N_(QStringLiteral("Rites lead")),
                                   N_(QStringLiteral("Payments lead")), N_(QStringLiteral("Gifts lead"))};
    return roles;
}

// The comparison is exact after trimming: the current translation of "Food lead" with spaces
// around it gives "Food lead", while a different letter case is kept as typed. An English role
// typed in another language matches no translation but comes back unchanged, which is the stored
// form anyway.
QString roleToSave(const QString &typed) {
    const QString text = typed.trimmed();
    for (const QString &role : builtInRoles())
        if (t(role) == text)
            return role;
    return text;
}

MemberCard::MemberCard(const Occ &occ, const Member &member, QWidget *parent)
    : OccasionRow(occ, parent)
    , m_member(member) {
    setObjectName(QStringLiteral("memberCard_") + QString::number(m_member.id));
    QVBoxLayout *column = panelColumn(this, 0.3, {16, 10, 16, 10}, 4);
    // The panel that panelColumn made is the parent for the card's contents, so they sit on it and
    // not directly on the card.
    QWidget *panel = column->parentWidget();

    auto *head = new QHBoxLayout;
    m_name = new MeasuredLabel(panel);
    m_name->setObjectName(QStringLiteral("memberName"));
    // Names and roles are typed by people, so the label must not interpret markup in them.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setWordWrap(true);
    m_name->setFont(textFont(TextSize::Body, 700));
    head->addWidget(m_name, 1);
    m_duties = new Pill(QString(), colors::gold, panel);
    m_duties->setObjectName(QStringLiteral("memberDuties"));
    head->addWidget(m_duties, 0, Qt::AlignVCenter);
    m_menuButton = makeMenuButton(QStringLiteral("memberMenuButton"));
    m_edit = menuEntry(QStringLiteral("memberMenu_edit"), QStringLiteral("edit"));
    m_newKey = menuEntry(QStringLiteral("memberMenu_newkey"), QStringLiteral("newkey"));
    m_delete = menuEntry(QStringLiteral("memberMenu_delete"), QStringLiteral("delete"));
    head->addWidget(m_menuButton, 0, Qt::AlignVCenter);
    column->addLayout(head);

    m_phone = mutedLabel(QStringLiteral("memberPhone"), TextSize::Small, panel);
    column->addWidget(m_phone);
    auto *buttons = new QHBoxLayout;
    m_open = textButton(QStringLiteral("memberOpenCard"), QStringLiteral("description"),
                        QStringLiteral("Open duty card"), panel);
    m_share = textButton(QStringLiteral("memberShare"), QStringLiteral("share"), QStringLiteral("Copy link"),
                         panel);
    buttons->addWidget(m_open);
    buttons->addWidget(m_share);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // One handler serves all three entries and tells them apart by the action's data, because
    // their visible text changes with the language.
    for (QAction *action : {m_edit, m_newKey, m_delete})
        connect(action, &QAction::triggered, this, [this, action] { onMenu(action); });
    connect(m_open, &QPushButton::clicked, this, &MemberCard::openCard);
    connect(m_share, &QPushButton::clicked, this, &MemberCard::shareLink);
    onLanguage(this, [this] { render(); });
    // Comes last because render touches every widget made above.
    update(occ, member);
}

// The member and the occasion are both replaced before drawing, so a later click posts the new id
// to the new occasion.
void MemberCard::update(const Occ &occ, const Member &member) {
    m_member = member;
    setOccasion(occ);
    render();
}

// Runs for new data and for a language change alike, so every text built from both a translation
// and member data is set here. A member without a role shows the name alone, and one without a
// phone has no phone line.
void MemberCard::render() {
    const Member &m = m_member;
    QString name = m.name;
    if (m.role)
        name += QStringLiteral(" · ") + t(*m.role);
    m_name->setText(name);
    m_duties->setText(QString::number(m.duties) + QLatin1Char(' ') + t(QStringLiteral("duties")));
    m_duties->setAccessibleName(m_duties->text());
    // The name is put in after the translation, so each language can place {n} where its grammar
    // needs it.
    m_menuButton->setLabel(fill(t(QStringLiteral("Menu for {n}")), {{QStringLiteral("n"), m.name}}));
    m_edit->setText(t(QStringLiteral("Change")));
    m_newKey->setText(t(QStringLiteral("New link (old one stops working)")));
    m_delete->setText(t(QStringLiteral("Delete")));
    m_phone->setVisible(m.phone.has_value());
    m_phone->setText(m.phone.value_or(QString()));
    // A duty card opens only as a web page.
    m_open->setEnabled(webUrl(m.dutyUrl).has_value());
    m_open->setAccessibleName(t(QStringLiteral("Open duty card")) + QStringLiteral(": ") + m.name);
    m_share->setAccessibleName(t(QStringLiteral("Copy link")) + QStringLiteral(": ") + m.name);
}

QString MemberCard::dutyText() const {
    return t(QStringLiteral("Your duties for")) + QLatin1Char(' ') + m_title + QStringLiteral(": ") +
           m_member.dutyUrl;
}

// Checks the address again at the click and opens nothing if it is not a web address, the same
// test that enables the button in render.
void MemberCard::openCard() {
    if (const std::optional<QUrl> address = webUrl(m_member.dutyUrl))
        openUrl(address->toString());
}

void MemberCard::shareLink() {
    shareFacility().share(dutyText());
}

// A new link is posted at once, deleting asks first, and editing opens the form with the current
// values. Data that matches none of the three does nothing.
void MemberCard::onMenu(QAction *action) {
    const QString value = action->data().toString();
    const QString mid = QString::number(m_member.id);
    if (value == QLatin1String("newkey")) {
        occasion().post(this, teamPath,
                        {{QStringLiteral("act"), QStringLiteral("newkey")}, {QStringLiteral("mid"), mid}});
    } else if (value == QLatin1String("delete")) {
        confirmThenPost(this, occasion(), t(QStringLiteral("Remove from the team?")), teamPath,
                        {{QStringLiteral("act"), QStringLiteral("delete")}, {QStringLiteral("mid"), mid}});
    } else if (value == QLatin1String("edit")) {
        // The role field shows the stored text as it is.
        editMember(this, occasion(), m_member.id,
                   {{QStringLiteral("name"), m_member.name},
                    {QStringLiteral("role"), m_member.role.value_or(QString())},
                    {QStringLiteral("phone"), m_member.phone.value_or(QString())}});
    }
}

// The occasion and the initial values are taken by value because the coroutine outlives the
// caller's statement while the dialog is open. onMenu drops the returned task; the coroutine still
// runs to its end.
QCoro::Task<void> editMember(QWidget *from, OccasionRef occasion, std::optional<qint64> memberId,
                             Fields initial) {
    // The widget can be destroyed while the form is open, so after the wait only this guard may be
    // used, not from.
    const QPointer<QWidget> guard(from);
    // Suggests the translated roles first, then the English ones not already in the list. In
    // English the second loop adds nothing and 10 remain; if every translation differs from the
    // English texts, there are 20.
    QStringList roles;
    for (const QString &role : builtInRoles())
        roles << t(role);
    for (const QString &role : builtInRoles())
        if (!roles.contains(role))
            roles << role;
    std::vector<FieldSpec> fields{
        {.key = QStringLiteral("name"), .label = t(QStringLiteral("Name")), .required = true},
        {.key = QStringLiteral("role"),
         .label = t(QStringLiteral("Role (e.g. Food lead)")),
         .suggest = roles},
        {.key = QStringLiteral("phone"), .label = t(QStringLiteral("Phone"))}};
    const QString title = memberId ? t(QStringLiteral("Change")) : t(QStringLiteral("Add to the team"));
    std::optional<Fields> answer;
    // Ends the coroutine here on an exception from the dialog, since a caller that drops the task
    // would never see it.
    try {
        answer = co_await formDialog(from, title, std::move(fields), std::move(initial));
    } catch (...) {
        qCDebug(lcApp) << "the member form closed without an answer";
        co_return;
    }
    // Stops on a cancelled form and also when the screen it was opened from is gone, so no post
    // starts from a vanished widget.
    if (!answer || !stillShown(guard))
        co_return;
    Fields form{{QStringLiteral("act"), memberId ? QStringLiteral("edit") : QStringLiteral("add")}};
    // Editing member 7 sends act "edit" with mid "7"; adding sends act "add" and no mid.
    if (memberId)
        form.emplace_back(QStringLiteral("mid"), QString::number(*memberId));
    form.emplace_back(QStringLiteral("name"), fieldValue(*answer, QStringLiteral("name")));
    // The role may have been picked in the user's language, so it is turned back into its stored
    // form; the name and phone go as the form gave them.
    form.emplace_back(QStringLiteral("role"), roleToSave(fieldValue(*answer, QStringLiteral("role"))));
    form.emplace_back(QStringLiteral("phone"), fieldValue(*answer, QStringLiteral("phone")));
    occasion.post(guard, teamPath, std::move(form));
}
