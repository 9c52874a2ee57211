/*
 * Turns profile records into cards of labels: the main card, past history, medical history, kundli
 * match and safety tips. Fixed labels and answer labels arrive untranslated and go through t()
 * here, while free values such as religion or city are shown as they come. Facts are laid out as
 * cells, and a fact without a value simply has no cell. The two history cards share one rule: the
 * details appear once opened, and until then a declared entry gets only a note. Nothing is kept
 * between calls, and the caller takes over the widget returned.
 */
#include "ui/screens/matrimony/profile_blocks.h"

#include "core/i18n/i18n.h"
#include "core/matri/medical_history.h"
#include "core/matri/milan.h"
#include "core/matri/past_history.h"
#include "core/matri/profile_main.h"
#include "core/util/data.h"
#include "ui/screens/matrimony/profile_photo.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

// Shared by the line under the profile name and the lines of the single kootas, which stand back
// from the text around them.
const QColor kDimText = colors::withOpacity(colors::onSurface, 0.7);

// An untranslated label in the language shown; empty without one.
QString labelText(const QString &label) {
    return label.isEmpty() ? QString() : t(label);
}

// A declared answer's label, or "Not declared" without one.
QString declaredText(const QString &label) {
    // Unlike labelText, this never passes on an empty label as empty text, so a question left
    // unanswered keeps its cell and says so.
    return label.isEmpty() ? t(QStringLiteral("Not declared")) : t(label);
}

QLabel *mutedText(QVBoxLayout *column, const QString &name, const QString &text,
                  TextSize size = TextSize::Title) {
    QLabel *label = mutedLabel(name, size);
    label->setText(text);
    column->addWidget(label);
    return label;
}

// Gives back two things: the box, and through the pointer its layout for the caller to fill. The
// layout belongs to the box, so only the box needs an owner.
QWidget *columnBox(QVBoxLayout **column, int spacing = 6) {
    auto *box = new QWidget;
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(spacing);
    return box;
}

SectionCard *section(const QString &name, const QString &title, QWidget *body) {
    auto *card = new SectionCard(title, body);
    card->setObjectName(name);
    return card;
}

} // namespace

// Adds a label to the column, which takes it into its widget. The label is returned for further
// changes, and most callers here ignore it.
QLabel *addTextLine(QVBoxLayout *column, const QString &name, const QString &text, TextSize size,
                    const QColor &color, int weight) {
    QLabel *label = textLabel(name, size, weight);
    // An invalid colour, as from {}, means the label keeps the colour textLabel gave it. That lets
    // a caller set a weight without choosing a colour.
    if (color.isValid())
        setTextColor(label, color);
    label->setText(text);
    column->addWidget(label);
    return label;
}

// The label must be untranslated, as t() is applied here; the value must be ready to show. An
// empty value gives null, which cellRows accepts.
QWidget *profileCell(const QString &label, const QString &value) {
    if (value.isEmpty())
        return nullptr;
    QVBoxLayout *column = nullptr;
    QWidget *cell = columnBox(&column, 2);
    cell->setObjectName(QStringLiteral("profileCell"));
    // One fixed width makes the cells line up as columns when the flow layout wraps them.
    cell->setFixedWidth(150);
    mutedText(column, QStringLiteral("cellLabel"), t(label));
    addTextLine(column, QStringLiteral("cellValue"), value);
    cell->setAccessibleName(t(label));
    return cell;
}

// Null entries are skipped, so callers can list every possible fact without testing each. If all
// are null the result is an empty box, not null.
QWidget *cellRows(std::initializer_list<QWidget *> cells) {
    auto *box = new QWidget;
    auto *flow = new FlowLayout(box, 10, 10);
    for (QWidget *cell : cells)
        if (cell)
            flow->addWidget(cell);
    return box;
}

QWidget *profileMainCard(const ProfileMain &main) {
    // Holds the panel until the end, so that leaving early by an exception deletes it with the
    // children added so far.
    auto owner = std::make_unique<HudPanel>(0.35);
    HudPanel *panel = owner.get();
    panel->setObjectName(QStringLiteral("profileMain"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    auto *photo = new ProfilePhoto(QSize(160, 200), 110, 53);
    photo->show(main.picture);
    column->addWidget(photo, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    auto *head = new QHBoxLayout;
    QLabel *name = textLabel(QStringLiteral("profileName"), TextSize::Display, 700);
    name->setText(main.name);
    head->addWidget(name, 1);
    if (main.verified)
        head->addWidget(new Pill(QStringLiteral("✔ ") + t(QStringLiteral("Verified")), colors::green), 0,
                        Qt::AlignVCenter);
    column->addLayout(head);

    // Female, 28, "5 ft 4 in", Pune and Maharashtra give "Female · 28 years · 5 ft 4 in · Pune,
    // Maharashtra". An empty height or city drops out together with its dot, and an empty state
    // with its comma.
    QString who = labelText(main.genderLabel) + QStringLiteral(" · ") + main.age + QStringLiteral(" ") +
                  t(QStringLiteral("years"));
    for (const QString &value : {main.height, main.city})
        if (!value.isEmpty())
            who += QStringLiteral(" · ") + value;
    if (!main.state.isEmpty())
        who += QStringLiteral(", ") + main.state;
    addTextLine(column, QStringLiteral("profileWho"), who, TextSize::Title, kDimText);
    mutedText(column, QStringLiteral("profilePostedBy"),
              t(QStringLiteral("Posted by")) + QStringLiteral(": ") + labelText(main.postedByLabel),
              TextSize::Title);
    // The badge is separate from the verified pill above: the pill follows a flag, while this line
    // needs the badge record with its date and checks. Each check is translated on its own before
    // joining, so "Identity" and "Address" end the line as "Identity, Address".
    if (main.badge) {
        QStringList cleared;
        for (const QString &check : main.badge->cleared)
            cleared << t(check);
        addTextLine(column, QStringLiteral("profileBadge"),
                    QStringLiteral("✔ ") + t(QStringLiteral("Verified by KELDRA on")) + QStringLiteral(" ") +
                        main.badge->date + QStringLiteral(": ") + cleared.join(QStringLiteral(", ")),
                    TextSize::Title, colors::green);
    }
    if (!main.about.isEmpty())
        addTextLine(column, QStringLiteral("profileAbout"), main.about);
    column->addSpacing(10);
    // The names stay untranslated because profileCell translates them. Of the values, only the
    // marital status and the diet are labels that need labelText.
    column->addWidget(cellRows({
        profileCell(N_(QStringLiteral("Marital status")), labelText(main.maritalLabel)),
        profileCell(N_(QStringLiteral("Religion")), main.religion),
        profileCell(N_(QStringLiteral("Community")), main.community),
        profileCell(N_(QStringLiteral("Mother tongue")), main.motherTongue),
        profileCell(N_(QStringLiteral("Gotra")), main.gotra),
        profileCell(N_(QStringLiteral("Manglik")), main.manglik),
        profileCell(N_(QStringLiteral("Rashi / nakshatra")), main.rashi),
        profileCell(N_(QStringLiteral("Food habits")), labelText(main.diet)),
        profileCell(N_(QStringLiteral("Education")), main.education),
        profileCell(N_(QStringLiteral("Occupation")), main.job),
        profileCell(N_(QStringLiteral("Annual income")), main.income),
        profileCell(N_(QStringLiteral("Country")), main.country),
    }));
    // The heading and the text come together, so an empty wish leaves no heading standing alone.
    if (!main.expectations.isEmpty()) {
        column->addSpacing(8);
        mutedText(column, QStringLiteral("lookingForLabel"), t(QStringLiteral("Looking for")));
        addTextLine(column, QStringLiteral("profileExpectations"), main.expectations);
    }
    return owner.release();
}

// The answers in the cells are shown in every case; only the free-text details depend on opened.
// When the history is neither opened nor declared, nothing follows the cells.
QWidget *pastHistoryCard(const PastHistory &history) {
    QVBoxLayout *column = nullptr;
    std::unique_ptr<QWidget> body(columnBox(&column));
    // Children and both case questions always have a cell, as an empty answer becomes "None" or
    // "Not declared". The marital status has no such fallback and its cell disappears when empty.
    column->addWidget(cellRows({
        profileCell(N_(QStringLiteral("Marital status")), labelText(history.maritalLabel)),
        profileCell(N_(QStringLiteral("Children")),
                    history.children.isEmpty() ? t(QStringLiteral("None")) : history.children),
        profileCell(N_(QStringLiteral("Court cases")), declaredText(history.courtCaseLabel)),
        profileCell(N_(QStringLiteral("Fraud, cheating, dowry or violence cases")),
                    declaredText(history.fraudCaseLabel)),
    }));
    if (history.opened) {
        if (!history.prevMarriage.isEmpty()) {
            mutedText(column, QStringLiteral("earlierLabel"), t(QStringLiteral("Earlier marriage")));
            addTextLine(column, QStringLiteral("profileEarlier"), history.prevMarriage);
        }
        if (!history.historyNote.isEmpty()) {
            mutedText(column, QStringLiteral("caseLabel"), t(QStringLiteral("Details of the case")));
            addTextLine(column, QStringLiteral("profileCase"), history.historyNote);
        }
    } else if (history.declared) {
        mutedText(column, QStringLiteral("historyHidden"),
                  t(QStringLiteral("Details are shown after both sides accept.")), TextSize::Title);
    }
    return section(QStringLiteral("pastHistory"), QStringLiteral("📜 ") + t(QStringLiteral("Past history")),
                   body.release());
}

// Follows the same opened and declared rule as pastHistoryCard, with a single note as the detail.
QWidget *medicalCard(const MedicalHistory &medical) {
    QVBoxLayout *column = nullptr;
    std::unique_ptr<QWidget> body(columnBox(&column));
    // An illness or disability without an answer reads "Not declared", but openness to a partner
    // with a condition is left out when empty.
    column->addWidget(cellRows({
        profileCell(N_(QStringLiteral("Long-term illness or medical condition")),
                    declaredText(medical.illnessLabel)),
        profileCell(N_(QStringLiteral("Physical disability or condition")),
                    declaredText(medical.disabilityLabel)),
        profileCell(N_(QStringLiteral("Open to a partner with a condition")),
                    labelText(medical.openToConditionLabel)),
    }));
    // An opened record with an empty note shows neither the details nor the message about
    // accepting, since the second branch requires that it is not opened.
    if (medical.opened && !medical.note.isEmpty()) {
        mutedText(column, QStringLiteral("healthLabel"), t(QStringLiteral("Details")));
        addTextLine(column, QStringLiteral("profileHealth"), medical.note);
    } else if (!medical.opened && medical.declared) {
        mutedText(column, QStringLiteral("healthHidden"),
                  t(QStringLiteral("Details are shown after both sides accept.")), TextSize::Title);
    }
    return section(QStringLiteral("medicalCard"),
                   QStringLiteral("🩺 ") + t(QStringLiteral("Medical and physical history")),
                   body.release());
}

// Takes the whole document, not a record, and returns null when "milan" is missing or not an
// object, so callers must expect null.
QWidget *milanCard(const json::object &doc) {
    const json::value *value = doc.if_contains("milan");
    if (!value || !value->is_object())
        return nullptr;
    const Milan milan = readMilan(value->get_object());
    QVBoxLayout *column = nullptr;
    std::unique_ptr<QWidget> body(columnBox(&column, 4));
    // A total of 28 out of 36 with the verdict "Good" reads "28 / 36 · Good". The empty colour
    // only fills the place before the weight.
    addTextLine(column, QStringLiteral("milanTotal"),
                milan.total + QStringLiteral(" / ") + milan.max + QStringLiteral(" · ") + t(milan.verdict),
                TextSize::Headline, {}, 700);
    for (const MilanKoota &koota : milan.kootas)
        addTextLine(column, QStringLiteral("milanKoota"),
                    t(koota.name) + QStringLiteral(": ") + koota.score + QStringLiteral(" / ") + koota.max,
                    TextSize::Title, kDimText);
    // The two dosha warnings are independent: none, one or both may appear. The Manglik line below
    // them is shown whatever the result.
    if (milan.nadiDosha)
        addTextLine(column, QStringLiteral("milanNadi"),
                    QStringLiteral("⚠️ ") + t(QStringLiteral("Nadi dosha")), TextSize::Title,
                    colors::amber);
    if (milan.bhakootDosha)
        addTextLine(column, QStringLiteral("milanBhakoot"),
                    QStringLiteral("⚠️ ") + t(QStringLiteral("Bhakoot dosha")), TextSize::Title,
                    colors::amber);
    addTextLine(column, QStringLiteral("milanManglik"),
                t(QStringLiteral("Manglik")) + QStringLiteral(": ") + t(milan.manglikMatch), TextSize::Title);
    mutedText(column, QStringLiteral("milanNote"),
              t(QStringLiteral(
                  "Uses both birth dates, times and places. A place not on the list is taken as Delhi.")));
    // Releasing the body hands it to the card; until here the unique_ptr would have deleted it
    // with its labels.
    return section(QStringLiteral("milanCard"),
                   QStringLiteral("🪐 ") + t(QStringLiteral("Kundli Milan for both")), body.release());
}

// Tips are translated one by one and keep the order of the list. An empty list still gives a card,
// with its title and no lines.
QWidget *profileTipsCard(const QStringList &tips) {
    QVBoxLayout *column = nullptr;
    QWidget *body = columnBox(&column, 4);
    for (const QString &tip : tips)
        addTextLine(column, QStringLiteral("tipLine"), QStringLiteral("• ") + t(tip), TextSize::Title);
    return section(QStringLiteral("profileTips"), QStringLiteral("🛡️ ") + t(QStringLiteral("Stay safe")),
                   body);
}
