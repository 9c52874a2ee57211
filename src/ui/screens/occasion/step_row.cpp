/*
 * Builds the row of one rite and turns its tick and menu into posts to the step path. The
 * constructor makes the widgets once; update() takes in a newer copy of the rite, and render()
 * writes texts, visibility and accessible names from it. The row's posts get their fields from
 * act(), which names the rite and the screen. Changing asks through a form and deleting asks for
 * confirmation, while ticking and moving post at once. addStep() needs no row and posts a new rite
 * for a function.
 */
#include "ui/screens/occasion/step_row.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/tick_box.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString stepPath = QStringLiteral("step");

} // namespace

// step and back are moved into the members, so the body must read m_step and m_back, not the
// emptied parameters.
StepRow::StepRow(const OccasionRef &ref, Step step, QString back, QWidget *parent)
    : OccasionRow(ref, parent)
    , m_step(std::move(step))
    , m_back(std::move(back)) {
    setObjectName(QStringLiteral("stepRow_") + QString::number(m_step.id));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(10);

    m_tick = makeTick(QStringLiteral("stepTick"));
    row->addWidget(m_tick, 0, Qt::AlignTop);

    m_time = plainLabel(QStringLiteral("stepTime"), this, LabelWrap::OneLine);
    m_time->setFont(textFont(TextSize::Small, 700));
    m_time->setFixedWidth(48);
    // An empty time keeps its column but is not read.
    QSizePolicy timePolicy = m_time->sizePolicy();
    timePolicy.setRetainSizeWhenHidden(true);
    m_time->setSizePolicy(timePolicy);
    setTextColor(m_time, colors::accent);
    row->addWidget(m_time, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_text = plainLabel(QStringLiteral("stepText"), this);
    m_who = plainLabel(QStringLiteral("stepWho"), this, LabelWrap::OneLine);
    m_who->setFont(textFont(TextSize::Small));
    setTextColor(m_who, colors::muted);
    m_notes = plainLabel(QStringLiteral("stepNotes"), this);
    m_notes->setFont(textFont(TextSize::Small));
    setTextColor(m_notes, colors::muted);
    column->addWidget(m_text);
    column->addWidget(m_who);
    column->addWidget(m_notes);
    row->addLayout(column, 1);

    m_menuButton = makeMenuButton(QStringLiteral("stepMenuButton"));
    // onMenu() compares the action's data with these same words, so a renamed entry must be
    // changed there too.
    const auto entry = [this](const char *value) {
        const QString name = QString::fromLatin1(value);
        return menuEntry(QStringLiteral("stepMenu_") + name, name);
    };
    m_edit = entry("edit");
    m_up = entry("up");
    m_down = entry("down");
    m_delete = entry("delete");
    row->addWidget(m_menuButton, 0, Qt::AlignTop);

    // A click only posts the toggle; m_step changes when update() brings a newer copy, and
    // render() sets the tick from that.
    connect(m_tick, &TickBox::clicked, this,
            [this] { occasion().post(this, stepPath, act(QStringLiteral("toggle"))); });
    for (QAction *action : {m_edit, m_up, m_down, m_delete})
        connect(action, &QAction::triggered, this, [this, action] { onMenu(action); });
    onLanguage(this, [this] { render(); });
}

void StepRow::update(const OccasionRef &ref, const Step &step) {
    m_step = step;
    setOccasion(ref);
    render();
}

void StepRow::render() {
    const Step &step = m_step;
    m_tick->setValue(step.done);
    m_tick->setAccessibleName(t(step.text));
    m_time->setText(step.atTime.value_or(QString()));
    m_time->setVisible(!m_time->text().isEmpty());

    m_text->setText(t(step.text));
    QFont font = m_text->font();
    // Strike-out is set both ways, so a rite that is no longer done loses its line again.
    font.setStrikeOut(step.done);
    m_text->setFont(font);
    setTextColor(m_text, step.done ? doneTextColor : colors::onSurface);

    // A missing value and an empty one are treated alike: the label is hidden and takes no space.
    m_who->setVisible(step.who && !step.who->isEmpty());
    m_who->setText(QStringLiteral("👤 ") + t(step.who.value_or(QString())));
    m_notes->setVisible(step.notes && !step.notes->isEmpty());
    // The note is shown as it was entered, while the rite's text and who performs it go through
    // translation.
    m_notes->setText(QStringLiteral("📝 ") + step.notes.value_or(QString()));

    setAccessibleName(t(step.text));
    QStringList details;
    // isHidden() tells whether the label itself was hidden, even before the row is on screen;
    // isVisible() would be false for every label then and leave the description empty. The who and
    // note labels always hold their symbol, so for them only this test keeps an empty detail out.
    for (const QLabel *label : {m_time, m_who, m_notes})
        if (!label->isHidden() && !label->text().isEmpty())
            details << label->text();
    setAccessibleDescription(details.join(QStringLiteral(", ")));
    nameMenu(t(step.text));

    m_edit->setText(t(QStringLiteral("Change")));
    m_up->setText(t(QStringLiteral("Move up")));
    m_down->setText(t(QStringLiteral("Move down")));
    m_delete->setText(t(QStringLiteral("Delete")));
}

// Ticking rite 12 on the "days" screen gives act = toggle, sid = 12, back = days.
Fields StepRow::act(const QString &name) const {
    return {{QStringLiteral("act"), name},
            {QStringLiteral("sid"), QString::number(m_step.id)},
            {QStringLiteral("back"), m_back}};
}

void StepRow::onMenu(QAction *action) {
    const QString value = action->data().toString();
    if (value == QLatin1String("edit")) {
        // The form starts from the stored texts, not from the translations shown in the row; a
        // missing value becomes an empty string.
        Fields initial{{QStringLiteral("at_time"), m_step.atTime.value_or(QString())},
                       {QStringLiteral("text"), m_step.text},
                       {QStringLiteral("who"), m_step.who.value_or(QString())},
                       {QStringLiteral("notes"), m_step.notes.value_or(QString())}};
        const OccasionRef &o = occasion();
        askThenPost(this, o, t(QStringLiteral("Change")),
                    {timeField(),
                     riteTextField(o),
                     whoField(o),
                     {.key = QStringLiteral("notes"), .label = t(QStringLiteral("Note"))}},
                    std::move(initial), stepPath, act(QStringLiteral("edit")));
    } else if (value == QLatin1String("up") || value == QLatin1String("down")) {
        // The menu value doubles as the posted act, so "up" and "down" need no mapping.
        occasion().post(this, stepPath, act(value));
    } else if (value == QLatin1String("delete")) {
        confirmThenPost(this, occasion(), t(QStringLiteral("Delete this rite?")), stepPath,
                        act(QStringLiteral("delete")));
    }
}

// This is a plain function that returns the task of askThenPost(), not a coroutine: its own lines
// run at once, while the caller's occ is still valid.
QCoro::Task<void> addStep(QWidget *from, const Occ &occ, qint64 functionId, QString back) {
    // Everything the form and the post need is taken from the wrapper now: it may be gone by the
    // time the form closes.
    Fields head{{QStringLiteral("act"), QStringLiteral("add")},
                {QStringLiteral("function_id"), QString::number(functionId)},
                {QStringLiteral("back"), std::move(back)}};
    const OccasionRef occasion(occ);
    return askThenPost(from, occasion, t(QStringLiteral("Add a rite / small event")),
                       {timeField(), riteTextField(occasion), whoField(occasion)}, {}, stepPath,
                       std::move(head));
}
