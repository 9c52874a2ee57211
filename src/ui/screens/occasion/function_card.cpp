/*
 * Shows one function of an occasion as a card and sends the changes made from it. update() is the
 * way in for new data: it stores the function, redraws the rite rows and the checklist, and lets
 * render() fill in the texts, which also runs alone when the language changes. The menu and the
 * button for a rite change nothing on the card themselves; they open a question or form for the
 * occasion this card belongs to.
 */
#include "ui/screens/occasion/function_card.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/util/format.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/item_list.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/divider.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/measured_label.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString functionPath(qint64 id) {
    return QStringLiteral("function/") + QString::number(id);
}

} // namespace

// m_rites is built from m_riteBox, so the box must stay declared before it in the class: members
// are initialised in the order of declaration, not in the order of this list.
FunctionCard::FunctionCard(const Occ &occ, const Function &function, QWidget *parent)
    : OccasionRow(occ, parent)
    , m_function(function)
    , m_riteBox(new QVBoxLayout)
    , m_rites(m_riteBox) {
    setObjectName(QStringLiteral("functionCard_") + QString::number(m_function.id));
    QVBoxLayout *column = panelColumn(this, 0.35, {16, 12, 16, 12}, 6);
    // The labels are made as children of the panel that holds the column, not of the card itself.
    QWidget *panel = column->parentWidget();

    auto *titleRow = new QHBoxLayout;
    m_title = new MeasuredLabel(panel);
    m_title->setObjectName(QStringLiteral("functionTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(textFont(TextSize::Title, 800));
    titleRow->addWidget(m_title, 1);
    m_menuButton = makeMenuButton(QStringLiteral("functionMenuButton"));
    m_edit = menuEntry(QStringLiteral("functionMenu_edit"), QStringLiteral("edit"));
    m_delete = menuEntry(QStringLiteral("functionMenu_delete"), QStringLiteral("delete"));
    titleRow->addWidget(m_menuButton, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    m_when = mutedLabel(QStringLiteral("functionWhen"), TextSize::Small, panel);
    column->addWidget(m_when);
    m_participants = mutedLabel(QStringLiteral("functionParticipants"), TextSize::Small, panel);
    column->addWidget(m_participants);
    m_ritesHeading = mutedLabel(QStringLiteral("functionRitesHeading"), TextSize::Caption, panel);
    column->addWidget(m_ritesHeading);
    m_riteBox->setContentsMargins(0, 0, 0, 0);
    m_riteBox->setSpacing(0);
    column->addLayout(m_riteBox);
    m_riteLines = new MeasuredLabel(panel);
    m_riteLines->setObjectName(QStringLiteral("functionRiteLines"));
    m_riteLines->setTextFormat(Qt::PlainText);
    m_riteLines->setWordWrap(true);
    column->addWidget(m_riteLines);
    m_addRite = textButton(QStringLiteral("functionAddRite"), QStringLiteral("add"),
                           QStringLiteral("Add a rite / small event"), panel);
    column->addWidget(m_addRite, 0, Qt::AlignLeft);
    column->addWidget(new Divider(panel));
    m_items = new ItemList(panel);
    column->addWidget(m_items);

    for (QAction *action : {m_edit, m_delete})
        connect(action, &QAction::triggered, this, [this, action] { onMenu(action); });
    connect(m_addRite, &QPushButton::clicked, this, &FunctionCard::addRite);
    // Set up once the widgets exist, since render() writes to the title, the menu entries and the
    // lines below them.
    onLanguage(this, [this] { render(); });
    update(occ, function);
}

// The function is stored first because the draws below read it. Rites are found by the function's
// id but the checklist by its name, so a renamed function shows the things listed under its new
// name.
void FunctionCard::update(const Occ &occ, const Function &function) {
    m_function = function;
    setOccasion(occ);
    m_rites.draw(OccasionRef(occ), readSteps(occ, m_function.id),
                 [this](const OccasionRef &o, const Step &step) {
                     return new StepRow(o, step, QStringLiteral("functions"), this);
                 });
    m_items->draw(OccasionRef(occ), m_function.name, readSamagri(occ, m_function.name));
    render();
}

QString FunctionCard::whenAndWhere(const std::optional<QString> &onDate, const std::optional<QString> &atTime,
                                   const std::optional<QString> &venue) {
    QStringList parts;
    // Parts that are missing leave no separator behind: no day, "19:30" and "Hall" give "19:30 · 📍
    // Hall", and nothing at all gives an empty text. The first four characters of the date are
    // added as the year, so the date has to be written year first.
    if (onDate)
        parts << dmy(*onDate) + QLatin1Char(' ') + onDate->left(4);
    if (atTime)
        parts << *atTime;
    if (venue)
        parts << QStringLiteral("📍 ") + *venue;
    return parts.join(QStringLiteral(" · "));
}

// Splits at semicolons and drops empty pieces, so "bride; ; groom;" gives two names.
QStringList FunctionCard::participantsOf(const QString &text) {
    QStringList names;
    for (const QString &part : text.split(QLatin1Char(';')))
        if (const QString name = part.trimmed(); !name.isEmpty())
            names << name;
    return names;
}

QStringList FunctionCard::riteLines(const QString &text) {
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n')))
        if (const QString rite = line.trimmed(); !rite.isEmpty())
            lines << rite;
    return lines;
}

void FunctionCard::render() {
    const Function &f = m_function;
    m_title->setText(QStringLiteral("🪔 ") + t(f.name));
    m_menuButton->setLabel(fill(t(QStringLiteral("Menu for {n}")), {{QStringLiteral("n"), t(f.name)}}));
    m_edit->setText(t(QStringLiteral("Change this function")));
    m_delete->setText(t(QStringLiteral("Delete")));
    m_when->setText(whenAndWhere(f.onDate, f.atTime, f.venue));

    m_participants->setVisible(f.participants.has_value());
    if (f.participants) {
        QStringList names;
        for (const QString &name : participantsOf(*f.participants))
            names << t(name);
        m_participants->setText(QStringLiteral("👥 ") + t(QStringLiteral("Taking part")) +
                                QStringLiteral(": ") + names.join(QStringLiteral("; ")));
    }
    m_ritesHeading->setText(t(QStringLiteral("Order of rites")));

    // Numbers are given after blank lines are dropped: "Puja", an empty line and "Aarti" become
    // "1. Puja" and "2. Aarti". These lines come from the function's own text and stand apart from
    // the rite rows that update() draws.
    const QStringList lines = riteLines(f.steps);
    QStringList numbered;
    for (qsizetype i = 0; i < lines.size(); ++i)
        numbered << QString::number(i + 1) + QStringLiteral(". ") + t(lines[i]);
    m_riteLines->setText(numbered.join(QLatin1Char('\n')));
    m_riteLines->setVisible(!numbered.isEmpty());
}

// Both entries post to the same path, "function/7" for function 7, and the act field tells the
// service which is meant. The form starts from the stored name, not the translated one shown in
// the title, so saving it untouched does not replace the name with its translation. The starting
// values are copies, so an update() while the form is open does not alter them.
void FunctionCard::onMenu(QAction *action) {
    const Function &f = m_function;
    const QString path = functionPath(f.id);
    // The choice rests on the action's data and not on its text, which changes with the language.
    // Whatever is not "delete" opens the change form.
    if (action->data().toString() == QLatin1String("delete")) {
        confirmThenPost(this, occasion(), t(QStringLiteral("Delete this function and its list?")), path,
                        {{QStringLiteral("act"), QStringLiteral("delete")}});
        return;
    }
    // The rites field always starts empty: what is typed there is added to the function's rites.
    Fields initial{{QStringLiteral("name"), f.name},
                   {QStringLiteral("on_date"), f.onDate.value_or(QString())},
                   {QStringLiteral("at_time"), f.atTime.value_or(QString())},
                   {QStringLiteral("venue"), f.venue.value_or(QString())},
                   {QStringLiteral("participants"), f.participants.value_or(QString())},
                   {QStringLiteral("notes"), f.notes.value_or(QString())}};
    std::vector<FieldSpec> fields{
        {.key = QStringLiteral("name"), .label = t(QStringLiteral("Name")), .required = true},
        {.key = QStringLiteral("on_date"), .label = t(QStringLiteral("Day")), .date = true},
        {.key = QStringLiteral("at_time"), .label = t(QStringLiteral("Time")), .time = true},
        {.key = QStringLiteral("venue"), .label = t(QStringLiteral("Venue"))},
        {.key = QStringLiteral("participants"),
         .label = t(QStringLiteral("Who takes part (separate with ;)"))},
        {.key = QStringLiteral("steps"),
         .label = t(QStringLiteral("Add several rites at once — one per line: 19:30 | rite | who")),
         .multiline = true},
        {.key = QStringLiteral("notes"), .label = t(QStringLiteral("Note"))}};
    askThenPost(this, occasion(), t(QStringLiteral("Change this function")), std::move(fields),
                std::move(initial), path, {{QStringLiteral("act"), QStringLiteral("edit")}});
}

// The card keeps no document, so the store's current one is fetched at the click and wrapped in an
// Occ for this call. With no store, or when the store no longer has the occasion, the click does
// nothing.
void FunctionCard::addRite() {
    EventsStore *store = occasion().store();
    const json::object *doc = store ? store->occasion(occasion().id()) : nullptr;
    if (doc)
        addStep(this, Occ(*doc, occasion().id(), store), m_function.id);
}
