/*
 * Shows one stage as a clickable head over its task list, and puts off making the task rows until
 * the card is open. draw() takes in the name, completion and count, then either passes the tasks
 * to the list or keeps them in m_kept. render() refreshes the head and calls buildKept() when the
 * card is open with its rows still unmade. Toggling the head also runs render(), so opening the
 * card is what brings the rows.
 */
#include "ui/screens/occasion/stage_card.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/expand_head.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

StageCard::StageCard(bool expanded, QWidget *parent)
    : HudPanel(0.35, std::nullopt, parent)
    , m_head(new ExpandHead(expanded, this))
    , m_title(textLabel(QStringLiteral("stageTitle"), TextSize::Body, 700, m_head))
    , m_count(plainLabel(QStringLiteral("stageCount"), m_head, LabelWrap::OneLine))
    , m_chevron(plainLabel(QStringLiteral("stageChevron"), m_head, LabelWrap::OneLine))
    , m_tasks(new TaskList(this)) {
    setObjectName(QStringLiteral("stageCard"));
    setContentsMargins(14, 6, 14, 10);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    m_head->setObjectName(QStringLiteral("stageHead"));
    m_head->setMinimumHeight(44);
    auto *head = new QHBoxLayout(m_head);
    head->setContentsMargins(0, 0, 0, 0);
    head->setSpacing(10);
    m_count->setFont(textFont(TextSize::Small, 700));
    // The head's labels let the head button take the clicks.
    for (QLabel *label : {m_title, m_count, m_chevron})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_chevron->setFont(iconFont(22));
    setTextColor(m_chevron, colors::muted);
    head->addWidget(m_title, 1);
    head->addWidget(m_count);
    head->addWidget(m_chevron);
    column->addWidget(m_head);
    column->addWidget(m_tasks);

    connect(m_head, &ExpandHead::toggled, this, [this] { render(); });
    // This render runs before any draw(). On a card that starts open it already sets m_built with
    // no tasks kept, and the first draw() then fills the list directly.
    render();
}

void StageCard::draw(const Occ &occ, const Stage &stage) {
    m_name = stage.name;
    m_complete = stage.isComplete();
    m_count->setText(QString::number(stage.done) + QLatin1Char('/') + QString::number(stage.taskIds.size()));
    m_occasion = OccasionRef(occ);
    std::vector<Task> tasks = readTasks(occ, stage.taskIds);
    // Once made, the rows are kept up to date even while the card is closed.
    if (m_built || isExpanded()) {
        m_built = true;
        m_kept.reset();
        m_tasks->draw(m_occasion, tasks);
    } else {
        m_kept = std::move(tasks);
    }
    render();
}

void StageCard::buildKept() {
    m_built = true;
    std::optional<std::vector<Task>> kept;
    // The swap empties m_kept, so the copy is freed when this method ends.
    kept.swap(m_kept);
    if (kept)
        m_tasks->draw(m_occasion, *kept);
}

bool StageCard::isExpanded() const {
    return m_head->isChecked();
}

void StageCard::setExpanded(bool expanded) {
    m_head->setChecked(expanded);
}

QString StageCard::countText() const {
    return m_count->text();
}

void StageCard::render() {
    m_title->setText(t(m_name));
    setAccessibleName(t(m_name));
    m_head->setAccessibleName(t(m_name));
    m_head->setAccessibleDescription(m_count->text());
    setTextColor(m_count, m_complete ? colors::green : colors::muted);
    m_chevron->setText(isExpanded() ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    // The rows are made before the list is shown, so it appears already filled.
    if (isExpanded() && !m_built)
        buildKept();
    m_tasks->setVisible(isExpanded());
}
