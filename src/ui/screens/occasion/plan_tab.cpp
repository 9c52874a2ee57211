/*
 * Lays out an occasion's plan as one column: the stage cards first, then the button that adds a
 * task. draw() remembers which occasion is shown, and drawStages() matches the cards to the stages
 * just read, reusing a card where it can so that its open state survives. A language change takes
 * the same path through redraw(), which fetches the occasion afresh from its store. addTask()
 * reads the stages from the store as well, so its form does not depend on the cards.
 */
#include "ui/screens/occasion/plan_tab.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/occ/stage.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/stage_card.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <set>

namespace {

// The stage choice of the add-task form: every stage's name once, in stage order; "—" standing
// for no stage when there is none.
Fields stageChoices(const std::vector<Stage> &stages) {
    Fields options;
    std::set<QString> seen;
    // Each option pairs the stage's stored name with its translation; a repeated name fails the
    // insert and is skipped.
    for (const Stage &stage : stages)
        if (seen.insert(stage.name).second)
            options.emplace_back(stage.name, t(stage.name));
    if (options.empty())
        options.emplace_back(QString(), QStringLiteral("—"));
    return options;
}

} // namespace

PlanTab::PlanTab(QWidget *parent)
    : OccasionTab(parent)
    , m_column(
          ScrollColumn::fill(this, QStringLiteral("planScroll"), ScrollColumn::Backdrop::None)->column()) {
    setObjectName(QStringLiteral("planTab"));
    QWidget *content = m_column->parentWidget();
    m_add = new QPushButton(content);
    m_add->setObjectName(QStringLiteral("planAddTask"));
    setLeadingIcon(m_add, QStringLiteral("add_task"), colors::onPrimary);
    liveText(m_add, QStringLiteral("Add a task"));
    m_column->addWidget(m_add, 0, Qt::AlignLeft);
    m_column->addStretch(1);

    connect(m_add, &QPushButton::clicked, this, &PlanTab::addTask);
    connect(&appLang(), &AppLang::changed, this, &PlanTab::redraw);
}

PlanTab::~PlanTab() = default;

void PlanTab::draw(const Occ &occ) {
    m_occasion = OccasionRef(occ);
    m_drawn = true;
    drawStages(occ);
}

void PlanTab::drawStages(const Occ &occ) {
    std::map<std::pair<QString, int>, StageCard *> previous;
    // m_cards is filled again from empty, so what is left in previous after the loop belongs to
    // stages that are gone.
    previous.swap(m_cards);
    std::map<QString, int> seen;
    std::vector<StageCard *> order;
    int position = 0;
    for (const Stage &stage : readStages(occ.doc())) {
        const int index = position++;
        // The number counts earlier stages of the same name: stages A, B, A give the keys (A, 0),
        // (B, 0) and (A, 1).
        const std::pair<QString, int> key{stage.name, seen[stage.name]++};
        StageCard *card = nullptr;
        if (auto it = previous.find(key); it != previous.end()) {
            card = it->second;
            previous.erase(it);
        } else {
            // Opens at first when it is one of the first three stages and has tasks to do.
            card = new StageCard(index < 3 && stage.hasTasksToDo(), m_column->parentWidget());
            card->show();
        }
        m_cards.emplace(key, card);
        order.push_back(card);
        card->draw(occ, stage);
    }
    for (auto &[key, card] : previous) {
        for (TaskRow *row : card->tasks()->rows())
            row->retire();
        // deleteLater() acts only once control is back in the event loop, so the card is hidden to
        // leave the screen now.
        card->hide();
        card->deleteLater();
    }
    // A dropped card always makes the two lists differ, so m_order never keeps a pointer to a card
    // that is about to be deleted.
    if (order != m_order) {
        for (StageCard *card : order)
            m_column->removeWidget(card);
        // Inserting from 0 puts the cards ahead of the button and the stretch, which the
        // constructor added.
        int at = 0;
        for (StageCard *card : order)
            m_column->insertWidget(at++, card);
        m_order = std::move(order);
    }
}

std::vector<StageCard *> PlanTab::stages() const {
    return m_order;
}

void PlanTab::redraw() {
    EventsStore *store = m_occasion.store();
    if (!m_drawn || !store)
        return;
    if (const json::object *doc = store->occasion(m_occasion.id()))
        draw(Occ(*doc, m_occasion.id(), store));
}

void PlanTab::addTask() {
    if (!m_drawn)
        return;
    Fields stages;
    if (EventsStore *store = m_occasion.store()) {
        const json::object *doc = store->occasion(m_occasion.id());
        stages = stageChoices(doc ? readStages(*doc) : std::vector<Stage>{});
    }
    // A missing document still gives the "—" choice, so the list is empty only when the store is
    // gone.
    if (stages.empty())
        return;
    // The answer is posted as the form gives it, without an act.
    askThenPost(this, m_occasion, t(QStringLiteral("Add a task")),
                {taskTextField(m_occasion),
                 {.key = QStringLiteral("phase"),
                  .label = t(QStringLiteral("Stage name")),
                  .options = std::move(stages)},
                 {.key = QStringLiteral("new_phase"), .label = t(QStringLiteral("…or a new stage"))},
                 whoField(m_occasion),
                 dueField()},
                {}, QStringLiteral("task-add"), {});
}
