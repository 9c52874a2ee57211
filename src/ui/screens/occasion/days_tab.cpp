/*
 * Draws the occasion as a column of day panels, each holding function blocks with their rites, and
 * the day's tasks. A drawing passes the occasion down from the tab to the panels, then to the
 * blocks and rows, and each level picks out its own part of the document. The panels are reused by
 * position, so a drawing must set whatever an earlier day may have left behind. Taps work later
 * than drawings: they go through a guarded store pointer and the occasion's id rather than a kept
 * document.
 */
#include "ui/screens/occasion/days_tab.h"

#include "core/i18n/i18n.h"
#include "core/occ/day.h"
#include "core/occ/item_line.h"
#include "core/occ/occ.h"
#include "core/occ/occasion_function.h"
#include "core/store/events_store.h"
#include "core/util/format.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/step_row.h"
#include "ui/screens/occasion/task_list.h"
#include "ui/screens/screen_links.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/keyed_widgets.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The `back` value for rites edited or added from this tab.
const QString kBack = QStringLiteral("days");

// The men-and-material line of a function: "🧰 " and its arrangement lines joined with "; ".
QString arrangementsOf(const Occ &occ, const QString &functionName) {
    QStringList lines;
    for (const ItemLine &item : readItemLines(occ)) {
        // Lines are matched by the function's name, not its id, so two functions of the same name
        // show the same lines. A line without a category is not an arrangement and is left out.
        if (!item.cat || item.function != functionName)
            continue;
        QString line = t(item.item);
        // Quantity and person are added only when present: item "Chairs", quantity "50" and person
        // "Uncle" give "Chairs 50 (Uncle)"; with neither it is just "Chairs".
        if (item.qty)
            line += QLatin1Char(' ') + *item.qty;
        if (item.who)
            line += QStringLiteral(" (") + *item.who + QLatin1Char(')');
        lines << line;
    }
    // The empty string, without the icon, is what tells the block to hide its label.
    return lines.isEmpty() ? QString() : QStringLiteral("🧰 ") + lines.join(QStringLiteral("; "));
}

// One function of a day: its line, its rites, its men and material and the add button.
class FunctionBlock : public OccasionRow {
public:
    // Builds the fixed frame once, with the rites in a box of their own so that redrawing them
    // leaves the label and the button below in place. The texts and rites are left to update().
    FunctionBlock(const Occ &occ, const Function &function, QWidget *parent)
        : OccasionRow(occ, parent)
        , m_head(plainLabel(QStringLiteral("dayFunction")))
        , m_riteBox(new QVBoxLayout)
        , m_rites(m_riteBox)
        , m_arrangements(mutedLabel(QStringLiteral("dayArrangements"), TextSize::Caption)) {
        const qint64 id = function.id;
        setObjectName(QStringLiteral("dayFunctionBlock"));
        setProperty("functionId", id);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(0, 4, 0, 0);
        column->setSpacing(4);
        m_head->setFont(textFont(TextSize::Body, 800));
        setTextColor(m_head, colors::gold);
        column->addWidget(m_head);
        m_riteBox->setContentsMargins(0, 0, 0, 0);
        m_riteBox->setSpacing(0);
        column->addLayout(m_riteBox);
        column->addWidget(m_arrangements);
        // The button is given ids, not the document, and stays as built; update() does not touch
        // it.
        column->addWidget(addRiteButton(occ.store(), occ.id(), id), 0, Qt::AlignLeft);
        update(occ, function);
    }

    // Fills the block from a copy of the occasion. This overload would hide QWidget's own
    // update(), which the using-declaration below brings back.
    void update(const Occ &occ, const Function &function) {
        setOccasion(occ);
        QString head = QStringLiteral("🪔 ") + t(function.name);
        if (function.atTime)
            head += QStringLiteral(" · ") + *function.atTime;
        m_head->setText(head);
        setAccessibleName(head);
        // The rows come from the steps of this function's id; new ones carry kBack.
        m_rites.draw(
            OccasionRef(occ), readSteps(occ, function.id),
            [this](const OccasionRef &o, const Step &step) { return new StepRow(o, step, kBack, this); });
        const QString arrangements = arrangementsOf(occ, function.name);
        m_arrangements->setText(arrangements);
        // Hidden rather than left blank, so an empty label takes no space in the column.
        m_arrangements->setVisible(!arrangements.isEmpty());
    }
    using QWidget::update;

private:
    QLabel *m_head;
    QVBoxLayout *m_riteBox;
    KeyedRows<StepRow> m_rites;
    QLabel *m_arrangements;
};

} // namespace

// One day: its head with the run button, its functions and the work due that day.
class DaysTab::Panel : public HudPanel {
public:
    // The store and the occasion's id are fixed here and not renewed by draw(), so a panel stays
    // with one occasion. The day's own content waits for draw().
    explicit Panel(const Occ &occ)
        : HudPanel(0.2)
        , m_store(occ.store())
        , m_occasionId(occ.id())
        , m_head(plainLabel(QStringLiteral("dayHead")))
        , m_count(plainLabel(QStringLiteral("dayCount")))
        , m_run(iconButton(QStringLiteral("play_arrow"), QString(), nullptr, 22, colors::accent))
        , m_functionBox(new QVBoxLayout)
        , m_functions(m_functionBox)
        , m_tasksHead(plainLabel(QStringLiteral("dayTasksHead")))
        , m_tasks(new TaskList) {
        setObjectName(QStringLiteral("dayPanel"));
        setContentsMargins(14, 12, 14, 12);
        auto *column = new QVBoxLayout(this);
        column->setSpacing(6);
        auto *headRow = new QHBoxLayout;
        m_head->setFont(textFont(TextSize::Body, 800));
        m_head->setWordWrap(false);
        headRow->addWidget(m_head);
        setHudRole(m_count, QStringLiteral("muted"));
        m_count->setWordWrap(false);
        // The stretch on the count pushes the run button to the right edge.
        headRow->addWidget(m_count, 1);
        m_run->setObjectName(QStringLiteral("runDay"));
        onLanguage(m_run, [run = m_run] {
            run->setToolTip(t(QStringLiteral("Run this day")));
            run->setAccessibleName(t(QStringLiteral("Run this day")));
        });
        connect(m_run, &QToolButton::clicked, this, [this] { runDay(); });
        headRow->addWidget(m_run);
        column->addLayout(headRow);
        m_functionBox->setContentsMargins(0, 0, 0, 0);
        column->addLayout(m_functionBox);
        setHudRole(m_tasksHead, QStringLiteral("label"));
        liveText(m_tasksHead, QStringLiteral("Work due this day"));
        column->addWidget(m_tasksHead);
        column->addWidget(m_tasks);
    }

    void draw(const Occ &occ, const Day &day) {
        // Kept for runDay(), which runs long after `day` is gone.
        m_date = day.date;
        const bool today = day.isToday;
        // Both cases are set each time, since the panel that was today may be given another day by
        // the next drawing.
        setStrength(today ? 0.6 : 0.2);
        setTint(today ? std::optional(colors::accent) : std::nullopt);
        // left(4) takes the year, so the stored date must begin with its four digits. A day
        // without a date gets a text instead.
        m_head->setText(QStringLiteral("🗓️ ") + (m_date
                                                          ? dmy(*m_date) + QLatin1Char(' ') + m_date->left(4)
                                                          : t(QStringLiteral("Day not set yet"))));
        // With 3 of 8 done this reads "3/8 rites done", after two spaces that part it from the
        // head.
        m_count->setText(QStringLiteral("  ") + QString::number(day.done) + QLatin1Char('/') +
                         QString::number(day.total) + QLatin1Char(' ') + t(QStringLiteral("rites done")));
        // An undated day has nothing to run; runDay() checks the date as well.
        m_run->setVisible(m_date.has_value());
        setAccessibleName(m_head->text());

        // The day names its functions by id, and they are read out of the whole occasion here.
        m_functions.draw(
            occ, readFunctions(occ, day.functionIds),
            [this](const Occ &o, const Function &function) { return new FunctionBlock(o, function, this); });
        const std::vector<Task> tasks = readTasks(occ, day.taskIds);
        m_tasks->draw(OccasionRef(occ), tasks);
        // The heading and the list hide together, so no heading stands over an empty list.
        m_tasksHead->setVisible(!tasks.empty());
        m_tasks->setVisible(!tasks.empty());
    }

private:
    void runDay() {
        Navigator *nav = Navigator::of(this);
        // The navigator is looked up at the tap, and the store may be gone by then.
        if (!nav || !m_store || !m_date)
            return;
        const OccasionLinks links = occasionLinks(m_store, m_occasionId);
        // The link may be unset or give no page; the tap then does nothing.
        if (Page *page = links.runDay ? links.runDay(m_date) : nullptr)
            nav->push(page);
    }

    // A QPointer turns null when the store is destroyed, which runDay() relies on.
    QPointer<EventsStore> m_store;
    qint64 m_occasionId;
    std::optional<QString> m_date;
    QLabel *m_head;
    QLabel *m_count;
    QToolButton *m_run;
    QVBoxLayout *m_functionBox;
    KeyedRows<FunctionBlock> m_functions;
    QLabel *m_tasksHead;
    TaskList *m_tasks;
};

DaysTab::DaysTab(QWidget *parent)
    : OccasionTab(parent)
    , m_column(ScrollColumn::fill(this, QStringLiteral("daysScroll"), ScrollColumn::Backdrop::None)->column())
    , m_empty(new EmptyState(QStringLiteral("calendar_today"), QString()))
    , m_note(mutedLabel(QStringLiteral("daysNote"))) {
    setObjectName(QStringLiteral("daysTab"));
    m_empty->setObjectName(QStringLiteral("daysEmpty"));
    onLanguage(m_empty, [empty = m_empty] {
        empty->setText(t(QStringLiteral("No functions yet — add them in Functions.")));
    });
    m_column->addWidget(m_empty);
    liveText(m_note, QStringLiteral(
                         "Every day of the occasion: its functions, each rite with its time and who does it, "
                         "and the work due that day. Plan here; on the day, open Run the day."));
    m_column->addWidget(m_note);
    // The stretch has to stay the last item: draw() places new panels just before it.
    m_column->addStretch(1);
}

DaysTab::~DaysTab() = default;

// Matches the number of panels to the number of days, then draws each day into the panel at its
// index. Going from 3 days to 5 keeps three panels and adds two; going back to 2 drops the last
// three.
void DaysTab::draw(const Occ &occ) {
    const std::vector<Day> days = readDays(occ.doc());
    m_empty->setVisible(days.empty());
    m_note->setVisible(!days.empty());
    // A panel per day, kept in place from one drawing to the next.
    while (m_panels.size() > days.size()) {
        // deleteLater() waits for the event loop, so the panel is hidden now to keep it from
        // showing until then.
        m_panels.back()->hide();
        m_panels.back()->deleteLater();
        m_panels.pop_back();
    }
    while (m_panels.size() < days.size()) {
        m_panels.push_back(new Panel(occ));
        // count() - 1 is the stretch's index, so each new panel lands above it and below the
        // earlier panels. The layout also gives the panel its parent, which is what owns it;
        // m_panels does not.
        m_column->insertWidget(m_column->count() - 1, m_panels.back());
    }
    for (size_t i = 0; i < days.size(); ++i)
        m_panels[i]->draw(occ, days[i]);
}

// The button is returned without a parent, so the caller must put it in a layout or give it one.
QPushButton *addRiteButton(EventsStore *store, qint64 occasionId, qint64 functionId) {
    auto *button = new QPushButton;
    button->setObjectName(QStringLiteral("addRite"));
    setHudRole(button, QStringLiteral("text"));
    button->setIcon(icon(QStringLiteral("add"), colors::accent));
    liveText(button, QStringLiteral("Add a rite / small event"));
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, store = QPointer<EventsStore>(store), occasionId, functionId] {
                         // The document is looked up at the tap and used at once. With the store
                         // or the occasion gone, nothing opens.
                         const json::object *doc = store ? store->occasion(occasionId) : nullptr;
                         if (doc)
                             addStep(button, Occ(*doc, occasionId, store), functionId, kBack);
                     });
    return button;
}
