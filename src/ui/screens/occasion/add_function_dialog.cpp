/*
 * Shows a form for one function and hands back what was entered as a list of named fields. The
 * form's state is the programme chosen in the box, the day and the time; the signal handlers and
 * the two pickers change it and then call redraw(), which derives everything visible from it and
 * ends by resizing the dialog. The people and rites fields are read only when Add is pressed. An
 * empty programme value means a new programme, and that one rule decides whether the name field
 * shows, when Add is enabled and what answer() sends.
 */
#include "ui/screens/occasion/add_function_dialog.h"

#include "core/i18n/i18n.h"
#include "core/platform/clock.h"
#include "core/util/format.h"
#include "ui/nav/navigator.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/plain_tip.h"
#include "ui/widgets/form_dialog.h"
#include "ui/widgets/popup_fit.h"
#include "ui/widgets/text_labels.h"
#include "ui/widgets/typed_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Headings carry these values in the same role where entries carry a programme's name. They cannot
// be selected, so neither value is meant to become m_prog.
const QString ownHeader = QStringLiteral("__m");
const QString waysHeader = QStringLiteral("__w");

} // namespace

// The signals are connected after the widgets are filled, and redraw() runs last, once m_nameLabel
// and m_add, which the initialiser list does not set, exist.
AddFunctionDialog::AddFunctionDialog(std::vector<Programme> library, QWidget *parent)
    : DialogPanel(t(QStringLiteral("Add a programme / function")), Kind::Dialog, parent)
    , m_library(std::move(library))
    , m_choice(new QComboBox)
    , m_previewBox(new QFrame)
    , m_preview(new QLabel)
    , m_name(new QLineEdit)
    , m_day(new QPushButton)
    , m_time(new QPushButton)
    , m_who(new QLineEdit)
    , m_rites(new QPlainTextEdit) {
    setObjectName(QStringLiteral("addFunctionDialog"));
    QVBoxLayout *column = body();
    column->setSpacing(8);

    m_choice->setObjectName(QStringLiteral("addFunctionProg"));
    m_choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The width hint comes from the 12 characters set below and not from the longest entry, so a
    // long programme name with its source does not widen the dialog.
    m_choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_choice->setMinimumContentsLength(12);
    fitPopupToBox(m_choice);
    column->addWidget(fieldLabel(QStringLiteral("— Pick from the library —"), m_choice));
    column->addWidget(m_choice);
    // Setting the model changes the current index. Nothing listens yet, so redraw() is not called
    // before m_nameLabel and m_add are set.
    fillChoice();

    m_previewBox->setObjectName(QStringLiteral("addFunctionPreviewBox"));
    // The selector names the object because QLabel is itself a QFrame: a bare QFrame rule would
    // draw a second border around the preview text inside.
    m_previewBox->setStyleSheet(
        QStringLiteral("QFrame#addFunctionPreviewBox { background: %1; border: 1px solid %2; "
                       "border-radius: 10px; }")
            .arg(colors::withOpacity(colors::gold, 0.08).name(QColor::HexArgb),
                 colors::withOpacity(colors::gold, 0.3).name(QColor::HexArgb)));
    auto *previewLayout = new QVBoxLayout(m_previewBox);
    previewLayout->setContentsMargins(10, 8, 10, 8);
    m_preview->setObjectName(QStringLiteral("addFunctionPreview"));
    // Names and rites are data, so any markup in them shows as typed.
    m_preview->setTextFormat(Qt::PlainText);
    m_preview->setWordWrap(true);
    m_preview->setFont(textFont(TextSize::Small));
    previewLayout->addWidget(m_preview);
    column->addWidget(m_previewBox);

    m_name->setObjectName(QStringLiteral("addFunctionName"));
    m_nameLabel = fieldLabel(QStringLiteral("Name"), m_name);
    column->addWidget(m_nameLabel);
    column->addWidget(m_name);

    auto *when = new QHBoxLayout;
    for (QPushButton *button : {m_day, m_time}) {
        setHudRole(button, QStringLiteral("outlined"));
        // Leaves the Enter key to the default button, Add.
        button->setAutoDefault(false);
        when->addWidget(button, 1);
    }
    m_day->setObjectName(QStringLiteral("addFunctionDay"));
    m_time->setObjectName(QStringLiteral("addFunctionTime"));
    column->addLayout(when);

    m_who->setObjectName(QStringLiteral("addFunctionWho"));
    column->addWidget(fieldLabel(QStringLiteral("Who takes part (separate with ;)"), m_who));
    column->addWidget(m_who);

    m_rites->setObjectName(QStringLiteral("addFunctionRites"));
    // Tab moves on to the next widget instead of typing a tab character into the rites.
    m_rites->setTabChangesFocus(true);
    // The box holds between two and five lines plus 16 pixels: with a line spacing of 20 that is
    // 56 to 116 pixels.
    const int line = m_rites->fontMetrics().lineSpacing();
    m_rites->setMinimumHeight(2 * line + 16);
    m_rites->setMaximumHeight(5 * line + 16);
    column->addWidget(fieldLabel(
        QStringLiteral("Its rites — one per line: 19:30 | rite | who (time and who are optional)"), m_rites));
    column->addWidget(m_rites);

    QPushButton *cancel = addButton(t(QStringLiteral("Cancel")), QStringLiteral("addFunctionCancel"), false);
    m_add = addButton(t(QStringLiteral("Add")), QStringLiteral("addFunctionAdd"), true);
    setDefaultButton(m_add);

    connect(cancel, &QPushButton::clicked, this, &OverlayPanel::cancel);
    connect(m_add, &QPushButton::clicked, this, [this] {
        // The answer travels as Fields inside a QVariant, the same type that addFunctionDialog()
        // names in ask(); the two must change together.
        if (m_add->isEnabled())
            finish(QVariant::fromValue(answer()));
    });
    // The first entry's value is empty, so going back to it clears m_prog and brings the name
    // field back.
    connect(m_choice, &QComboBox::currentIndexChanged, this, [this] {
        m_prog = m_choice->currentData().toString();
        redraw();
    });
    // Each edit of the name decides again whether Add is enabled.
    connect(m_name, &QLineEdit::textChanged, this, &AddFunctionDialog::redraw);
    connect(m_day, &QPushButton::clicked, this, [this] { pickDay(); });
    connect(m_time, &QPushButton::clicked, this, [this] { pickTime(); });
    redraw();
}

// Fills the box in three parts: the entry for a new programme, the user's own programmes under a
// heading, then the rest, each with its source. Labels are translated, while the value behind each
// one is the untranslated name that picked() compares and answer() sends.
void AddFunctionDialog::fillChoice() {
    auto *model = new QStandardItemModel(m_choice);
    const auto entry = [model](const QString &label, const QString &value) {
        auto *item = new QStandardItem(label);
        item->setData(value, Qt::UserRole);
        item->setToolTip(plainToolTip(label));
        model->appendRow(item);
        return item;
    };
    const auto header = [&entry](const QString &label, const QString &value, const QColor &color) {
        QStandardItem *item = entry(label, value);
        item->setFlags(Qt::NoItemFlags); // a heading, never chosen
        item->setForeground(color);
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    };
    entry(t(QStringLiteral("…or a new programme: its name")), QString());
    // The heading for own programmes appears only when there is at least one; the heading for the
    // ways is added regardless.
    const bool anyOwn =
        std::any_of(m_library.begin(), m_library.end(), [](const Programme &p) { return p.own; });
    if (anyOwn)
        header(t(QStringLiteral("My programmes")), ownHeader, colors::green);
    for (const Programme &p : m_library)
        if (p.own)
            entry(t(p.name), p.name);
    header(t(QStringLiteral("From the ways")), waysHeader, colors::gold);
    for (const Programme &p : m_library)
        if (!p.own)
            entry(t(p.name) + QStringLiteral(" — ") + t(p.source), p.name);
    m_choice->setModel(model);
    // Row 0 is the new programme with its empty value, which agrees with the m_prog the dialog
    // starts with.
    m_choice->setCurrentIndex(0);
}

// Finds the chosen programme by name, the first match in library order. The pointer leads into
// m_library, so it holds only as long as that vector is left unchanged; it is null for a new
// programme.
const Programme *AddFunctionDialog::picked() const {
    if (m_prog.isEmpty())
        return nullptr;
    for (const Programme &p : m_library)
        if (p.name == m_prog)
            return &p;
    return nullptr;
}

// Lists participants, steps, materials and tasks in that order, and a part with no content adds no
// line. A step with time 19:30, rite Aarti and who Family reads "• 19:30 Aarti · Family" in
// English; without time and who it is just "• Aarti".
QStringList AddFunctionDialog::previewLines() const {
    const Programme *p = picked();
    if (!p || !p->prog)
        return {};
    const Programme::Content &c = *p->prog;
    QStringList lines;
    if (!c.participants.isEmpty())
        lines << QStringLiteral("👥 ") + c.participants.join(QStringLiteral("; "));
    for (const auto &[time, rite, who] : c.steps) {
        QString line = QStringLiteral("• ");
        if (!time.isEmpty())
            line += time + QLatin1Char(' ');
        line += t(rite);
        if (!who.isEmpty())
            line += QStringLiteral(" · ") + who;
        lines << line;
    }
    if (!c.samagri.isEmpty())
        lines << QStringLiteral("🧺 ") + c.samagri.join(QStringLiteral("; "));
    if (!c.tasks.empty()) {
        QStringList tasks;
        for (const auto &[text, day] : c.tasks)
            tasks << text + QStringLiteral(" (") + day + QLatin1Char(')');
        lines << QStringLiteral("📋 ") + tasks.join(QStringLiteral("; "));
    }
    return lines;
}

// Can be called after any change, as it works everything out afresh from the current state. The
// visibility changes must come before refit(), which measures the result.
void AddFunctionDialog::redraw() {
    const QStringList preview = previewLines();
    const Programme *p = picked();
    m_previewBox->setVisible(p && p->prog);
    m_preview->setText(preview.join(QLatin1Char('\n')));
    // A name already typed stays in the hidden field while a library programme is chosen, and
    // shows again on return to a new one.
    const bool fresh = m_prog.isEmpty();
    m_nameLabel->setVisible(fresh);
    m_name->setVisible(fresh);
    m_day->setText(m_onDate.isEmpty() ? t(QStringLiteral("Day (empty = its usual day)")) : m_onDate);
    m_time->setText(m_atTime.isEmpty() ? t(QStringLiteral("Time")) : m_atTime);
    // A library programme can be added at once; a new one needs a name that is more than spaces.
    m_add->setEnabled(!fresh || !m_name->text().trimmed().isEmpty());
    refit();
}

void AddFunctionDialog::refit() {
    // The preview comes and goes: the dialog takes the height it now needs, centred where it is
    // shown, within the area it is shown over.
    QWidget *area = parentWidget();
    if (!area || !isVisible())
        return;
    // Widgets were just shown or hidden, so the layout has to be brought up to date before it is
    // measured.
    layout()->activate();
    // The preview wraps, so the height needed depends on the present width.
    const int wanted = hasHeightForWidth() ? heightForWidth(width()) : sizeHint().height();
    const int height = std::min(wanted, area->height() - 32);
    // In an area 800 high, a wanted height of 900 is cut to 768 and placed at y 16, while 400 is
    // kept and placed at 200. The lower bounds matter when the area is under 32 high and the limit
    // turns negative.
    setGeometry(x(), std::max(0, (area->height() - height) / 2), width(), std::max(height, 0));
}

// All six fields are present, empty where nothing was given. The name is sent only for a new
// programme, so text left in the hidden field does not go along with a picked one.
Fields AddFunctionDialog::answer() const {
    return {{QStringLiteral("prog"), m_prog},
            {QStringLiteral("name"), m_prog.isEmpty() ? m_name->text().trimmed() : QString()},
            {QStringLiteral("on_date"), m_onDate},
            {QStringLiteral("at_time"), m_atTime},
            {QStringLiteral("participants"), m_who->text().trimmed()},
            {QStringLiteral("steps"), typedText(*m_rites)}};
}

QCoro::Task<void> AddFunctionDialog::pickDay() {
    // The dialog can be destroyed while the date chooser is open, so after the wait the guard is
    // tested before any member is touched.
    const QPointer<AddFunctionDialog> guard(this);
    // An empty m_onDate does not parse, so the first opening starts on today and later ones on the
    // day chosen before.
    QDate at = QDate::fromString(m_onDate, Qt::ISODate);
    if (!at.isValid())
        at = appClock().today();
    const std::optional<QDate> day = co_await chooseDate(
        this, t(QStringLiteral("Day (empty = its usual day)")), QDate(2000, 1, 1), QDate(2100, 1, 1), at);
    // Cancelling keeps the earlier day.
    if (!guard || !day)
        co_return;
    m_onDate = ymd(*day);
    redraw();
}

QCoro::Task<void> AddFunctionDialog::pickTime() {
    const QPointer<AddFunctionDialog> guard(this);
    // The clock always starts at 10:00.
    const std::optional<QTime> time = co_await chooseTime(this, t(QStringLiteral("Time")), QTime(10, 0));
    if (!guard || !time)
        co_return;
    // Stored as 24-hour text such as 19:30, the form the hint for the rites also uses.
    m_atTime = time->toString(QStringLiteral("HH:mm"));
    redraw();
}

QCoro::Task<std::optional<Fields>> addFunctionDialog(QWidget *context, std::vector<Programme> library) {
    Navigator *navigator = Navigator::of(context);
    // Checked before the dialog is created, so no dialog is left without anyone to show it.
    if (!navigator)
        co_return std::nullopt;
    auto *dialog = new AddFunctionDialog(std::move(library));
    co_return co_await navigator->ask<Fields>(dialog);
}
