/*
 * Builds a sheet of filter controls set to the filters in force, and reads them back into a
 * FilterForm. One index ties together a key in FilterForm, its starting value in m_start and its
 * control in m_texts, m_choices or m_ticks. The constructor has to fill every slot of these
 * arrays, because form() and the clear button use them without a null check. Search finishes the
 * sheet with the filters read at that moment, Clear with an empty set.
 */
#include "ui/screens/matrimony/filter_sheet.h"

#include "core/i18n/i18n.h"
#include "core/util/json_text.h"
#include "core/util/option_list.h"
#include "ui/i18n/live_text.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These values index FilterForm::kTextKeys, its texts and m_texts, so their order must match the
// keys. A new text key needs a value here and a field in the constructor.
enum Text { AgeMin, AgeMax, Religion, Community, Place, Education, Word };
// The same holds for FilterForm::kChoiceKeys, its choices and m_choices.
enum Choice { Gender, Marital, Diet };

QString objectNameOf(const char *key) {
    return QStringLiteral("filter_") + QLatin1String(key);
}

// A field under its label, in a column of its own.
QWidget *labelled(const QString &label, QWidget *field) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // The caption's object name is built from the field's, so the field must be named before it is
    // passed in.
    QLabel *caption = mutedLabel(field->objectName() + QStringLiteral("Label"), TextSize::Body);
    caption->setText(label);
    caption->setBuddy(field);
    field->setAccessibleName(label);
    column->addWidget(caption);
    column->addWidget(field);
    return box;
}

} // namespace

// m_start is filled before the body runs, since each control takes its first value from it. It
// isn't updated by later edits; form() reads the controls.
FilterSheet::FilterSheet(const Fields &filters, const json::object &opts, QWidget *parent)
    : OverlayPanel(Kind::Sheet, parent)
    , m_start(FilterForm::from(filters)) {
    setObjectName(QStringLiteral("filterSheet"));
    setAccessibleName(t(QStringLiteral("Filters")));
    QVBoxLayout *column = ScrollColumn::fill(this, QString(), ScrollColumn::Backdrop::None)->column();
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    QLabel *title = textLabel(QStringLiteral("filterTitle"), TextSize::Headline, 700);
    title->setText(QStringLiteral("🔎 ") + t(QStringLiteral("Filters")));
    column->addWidget(title);
    addChoice(column, Gender, t(QStringLiteral("Looking for")), t(QStringLiteral("Default")),
              optionList(opts.if_contains("genders"), {.translate = true}));
    auto *ages = new QHBoxLayout;
    ages->setSpacing(10);
    column->addLayout(ages);
    // The two ages share a row with equal stretch, so they are made here and not through
    // addTextField(), which puts each field on a line of its own.
    for (const size_t index : {size_t(AgeMin), size_t(AgeMax)}) {
        auto *edit = new QLineEdit(m_start.texts[index]);
        edit->setObjectName(objectNameOf(FilterForm::kTextKeys[index]));
        // Only a hint to on-screen keyboards. It doesn't stop other characters from being typed,
        // so form() can return an age that isn't a number.
        edit->setInputMethodHints(Qt::ImhPreferNumbers);
        m_texts[index] = edit;
        ages->addWidget(
            labelled(t(index == AgeMin ? QStringLiteral("Age from") : QStringLiteral("Age to")), edit), 1);
    }
    addTextField(column, Religion, t(QStringLiteral("Religion")));
    addTextField(column, Community, t(QStringLiteral("Community")));
    addTextField(column, Place, t(QStringLiteral("City or state")));
    addChoice(column, Marital, t(QStringLiteral("Marital status")), t(QStringLiteral("Any")),
              optionList(opts.if_contains("marital"), {.translate = true}));
    addChoice(column, Diet, t(QStringLiteral("Food habits")), t(QStringLiteral("Any")),
              optionList(opts.if_contains("diets"), {.translate = true, .texts = true}));
    addTextField(column, Education, t(QStringLiteral("Education")));
    addTextField(column, Word, t(QStringLiteral("Any word")));

    // The labels are matched to FilterForm::kTickKeys by position alone. The loop below runs over
    // m_ticks, so a new tick key needs a label at the same place here.
    const QString tickLabels[] = {
        QStringLiteral("✔ ") + t(QStringLiteral("Verified profiles only")),
        t(QStringLiteral("Only profiles with no court or fraud case declared")),
        QStringLiteral("🩺 ") + t(QStringLiteral("Open to a partner with a medical or physical condition")),
        t(QStringLiteral("Profiles that declare a condition")),
    };
    for (size_t i = 0; i < m_ticks.size(); ++i) {
        auto *tick = new QCheckBox(tickLabels[i]);
        tick->setObjectName(objectNameOf(FilterForm::kTickKeys[i]));
        tick->setChecked(m_start.ticks[i]);
        m_ticks[i] = tick;
        column->addWidget(tick);
    }

    column->addSpacing(12);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    QPushButton *search = pushButton(QStringLiteral("filterSearch"), ButtonKind::Filled);
    search->setText(t(QStringLiteral("Search")));
    QPushButton *clear = pushButton(QStringLiteral("filterClear"), ButtonKind::Text);
    clear->setText(t(QStringLiteral("Clear")));
    buttons->addWidget(search);
    buttons->addWidget(clear);
    buttons->addStretch(1);
    column->addLayout(buttons);
    setDefaultButton(search);
    connect(search, &QPushButton::clicked, this, [this] { finish(QVariant::fromValue(form().filters())); });
    // Resets the controls, so form() agrees with the answer, and then finishes with empty Fields.
    // That is an answer of its own, unlike dismissing the sheet, and removes the filters in force.
    connect(clear, &QPushButton::clicked, this, [this] {
        for (QLineEdit *edit : m_texts)
            edit->clear();
        for (QComboBox *choice : m_choices)
            choice->setCurrentIndex(0);
        for (QCheckBox *tick : m_ticks)
            tick->setChecked(false);
        finish(QVariant::fromValue(Fields()));
    });
    followLanguage(this);
}

void FilterSheet::addTextField(QVBoxLayout *column, size_t index, const QString &label) {
    auto *edit = new QLineEdit(m_start.texts[index]);
    edit->setObjectName(objectNameOf(FilterForm::kTextKeys[index]));
    m_texts[index] = edit;
    column->addWidget(labelled(label, edit));
}

// Entry 0 carries an empty value and stands for no filter; the clear button relies on it being
// first. Each further entry shows its text and keeps its value as item data.
QComboBox *FilterSheet::addChoice(QVBoxLayout *column, size_t index, const QString &label,
                                  const QString &empty,
                                  const std::vector<std::pair<QString, QString>> &entries) {
    auto *choice = new QComboBox;
    choice->setObjectName(objectNameOf(FilterForm::kChoiceKeys[index]));
    choice->addItem(empty, QString());
    for (const auto &[value, text] : entries)
        choice->addItem(text, value);
    // A value in force that the options no longer offer stays chosen under its own text.
    const QString current = m_start.choices[index];
    // With three options offered, entries 0 to 3 exist. A current value not among them is appended
    // as entry 4 and selected below, so pressing Search doesn't silently drop it.
    if (!current.isEmpty() && choice->findData(current) < 0)
        choice->addItem(current, current);
    // findData() gives -1 when nothing matches; the lower bound of 0 then falls back to the empty
    // entry.
    choice->setCurrentIndex(std::max(0, choice->findData(current)));
    m_choices[index] = choice;
    column->addWidget(labelled(label, choice));
    return choice;
}

// Choices are read from the item data, not the visible text, so the result doesn't depend on the
// language. Texts are passed on as typed, without trimming or checking here.
FilterForm FilterSheet::form() const {
    FilterForm form;
    for (size_t i = 0; i < m_texts.size(); ++i)
        form.texts[i] = m_texts[i]->text();
    for (size_t i = 0; i < m_choices.size(); ++i)
        form.choices[i] = m_choices[i]->currentData().toString();
    for (size_t i = 0; i < m_ticks.size(); ++i)
        form.ticks[i] = m_ticks[i]->isChecked();
    return form;
}
