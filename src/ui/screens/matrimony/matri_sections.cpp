/*
 * Builds the matrimony home's cards: the offer to publish a biodata, the safety tips and the list
 * of verifications. Each card fills a column made by columnWidget and wraps it in a SectionCard,
 * which goes back to the caller without a parent. Taps run the functions held in HomeActions; the
 * click handlers keep their own copies of those functions and of the ids, because the rows and
 * documents they come from may be gone by the time of a tap.
 */
#include "ui/screens/matrimony/matri_sections.h"

#include "core/i18n/i18n.h"
#include "core/matri/verification_summary.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "ui/screens/matrimony/home_actions.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/tap_area.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Hands out two things: the body to put in a card as the return value, and its layout through the
// pointer, so that callers can go on adding rows. The body owns the layout.
QWidget *columnWidget(QVBoxLayout **column) {
    auto *body = new QWidget;
    *column = new QVBoxLayout(body);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(6);
    return body;
}

// A dense row of a verification summary: its title over when, its state and its result; a tap
// opens the profile it concerns.
QWidget *verificationLine(const QString &title, const VerificationSummary &row, const HomeActions &actions) {
    // The labels are translated here while the time is shown as it came. A row created "today"
    // with the status "Open" and no result reads "today · Open"; a result adds a third part.
    QString subtitle = row.created + QStringLiteral(" · ") + t(row.statusLabel);
    if (!row.resultLabel.isEmpty())
        subtitle += QStringLiteral(" · ") + t(row.resultLabel);
    // Copied because row lives in a local list of verificationsCard, which ends long before a tap.
    const qint64 profileId = row.profileId;
    auto *area = new TapArea;
    area->setObjectName(QStringLiteral("verificationLine"));
    // The whole line is one tap target, so it carries the title and subtitle itself for assistive
    // tools.
    area->setAccessibleName(title);
    area->setAccessibleDescription(subtitle);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(2);
    QLabel *head = textLabel(QStringLiteral("verificationTitle"), TextSize::Title);
    head->setText(title);
    QLabel *sub = mutedLabel(QStringLiteral("verificationSubtitle"), TextSize::Title);
    sub->setText(subtitle);
    column->addWidget(head);
    column->addWidget(sub);
    // No acting profile is passed, which leaves the choice to openProfile; the matrimony home then
    // uses the profile acting at the time of the tap.
    QObject::connect(area, &TapArea::clicked, area,
                     [open = actions.openProfile, profileId] { open(profileId, std::nullopt); });
    return area;
}

void addHeading(QVBoxLayout *column, const QString &text) {
    QLabel *heading = textLabel(QStringLiteral("verificationHeading"), TextSize::Title, 700);
    heading->setText(text);
    column->addWidget(heading);
}

} // namespace

QWidget *joinCard(const std::vector<ProfileLink> &biodata, const HomeActions &actions) {
    QVBoxLayout *column = nullptr;
    QWidget *body = columnWidget(&column);
    QLabel *note = mutedLabel(QStringLiteral("joinNote"), TextSize::Title);
    note->setText(t(QStringLiteral("Families see each other only as a short card. Full name, phone and birth "
                                   "details are shared only when both sides accept an interest.")));
    column->addWidget(note);
    // Without a biodata the loop below adds no buttons, so the card holds the note and this
    // prompt.
    if (biodata.empty()) {
        QLabel *first = textLabel(QStringLiteral("joinMakeBiodata"), TextSize::Title);
        first->setText(t(QStringLiteral("Make a biodata first")));
        column->addWidget(first);
    }
    auto *buttons = new QWidget;
    auto *flow = new FlowLayout(buttons, 8, 6);
    for (const ProfileLink &row : biodata) {
        QPushButton *button = pushButton(QStringLiteral("joinBiodata"), ButtonKind::Outlined);
        button->setText(QStringLiteral("💞 ") + row.name);
        // row points into the caller's list, which can be a temporary, so the handler takes a copy
        // of the id.
        const QString id = row.id;
        // A caller that cannot publish leaves the action empty; the buttons then still show the
        // biodata but are disabled.
        button->setEnabled(bool(actions.publish));
        QObject::connect(button, &QPushButton::clicked, button, [publish = actions.publish, id] {
            if (publish)
                publish(id);
        });
        flow->addWidget(button);
    }
    column->addWidget(buttons);
    auto *card = new SectionCard(QStringLiteral("💞 ") + t(QStringLiteral("Publish a biodata")), body);
    card->setObjectName(QStringLiteral("joinCard"));
    return card;
}

QWidget *tipsCard(const QStringList &tips, const HomeActions &actions) {
    QVBoxLayout *column = nullptr;
    QWidget *body = columnWidget(&column);
    // The tips come untranslated and are put into the current language here, so the card has to be
    // made again when the language changes.
    for (const QString &tip : tips) {
        QLabel *line = textLabel(QStringLiteral("tipLine"), TextSize::Title);
        line->setText(QStringLiteral("• ") + t(tip));
        column->addWidget(line);
    }
    QPushButton *terms = pushButton(QStringLiteral("openTerms"), ButtonKind::Text);
    terms->setText(QStringLiteral("📜 ") + t(QStringLiteral("KELDRA Matrimony Terms")));
    QObject::connect(terms, &QPushButton::clicked, terms, [open = actions.terms] { open(); });
    column->addWidget(terms, 0, Qt::AlignLeft);
    auto *card = new SectionCard(QStringLiteral("🛡️ ") + t(QStringLiteral("Stay safe")), body);
    card->setObjectName(QStringLiteral("tipsCard"));
    return card;
}

QWidget *verificationsCard(const json::object &doc, const HomeActions &actions) {
    const MyVerifications verifications = readMyVerifications(doc);
    // Checked before any widget is made, so nothing is left without an owner. One row in either
    // list is enough for a card; callers must expect null otherwise.
    if (verifications.asked.empty() && verifications.onMine.empty())
        return nullptr;
    QVBoxLayout *column = nullptr;
    QWidget *body = columnWidget(&column);
    if (!verifications.asked.empty()) {
        addHeading(column, t(QStringLiteral("Verifications you asked for")));
        for (const VerificationSummary &row : verifications.asked)
            column->addWidget(verificationLine(row.name, row, actions));
    }
    if (!verifications.onMine.empty()) {
        addHeading(column, t(QStringLiteral("Verifications done on your profiles")));
        // Unlike the list above, these lines do not show row.name: the title just tells the user's
        // own request from one by a matched family.
        for (const VerificationSummary &row : verifications.onMine)
            column->addWidget(verificationLine(row.own ? t(QStringLiteral("Your own request"))
                                                       : t(QStringLiteral("Asked by a matched family")),
                                               row, actions));
    }
    auto *card = new SectionCard(QStringLiteral("🔍 ") + t(QStringLiteral("Verifications")), body);
    card->setObjectName(QStringLiteral("verificationsCard"));
    return card;
}
