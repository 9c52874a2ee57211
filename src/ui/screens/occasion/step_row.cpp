#include "ui/screens/occasion/step_row.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "ui/i18n/live_text.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/form_dialog.h"
#include "ui/widgets/hud.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor doneText = QColor(255, 255, 255, 138); // white at 54%
const QString stepPath = QStringLiteral("step");

void setTextColor(QWidget *widget, const QColor &color) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    widget->setPalette(pal);
}

QLabel *plainLabel(const QString &objectName, QWidget *parent) {
    auto *label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Asks for the rite's new values and posts them while the row is still shown.
QCoro::Task<void> changeStep(QPointer<OccasionRow> row, OccasionRef occasion, Fields head, Fields initial) {
    try {
        std::vector<FieldSpec> fields{
            {.key = QStringLiteral("at_time"), .label = t(QStringLiteral("Time")), .time = true},
            {.key = QStringLiteral("text"),
             .label = t(QStringLiteral("Add a rite / small event")),
             .required = true,
             .suggest = occasion.sug("rites")},
            {.key = QStringLiteral("who"), .label = t(QStringLiteral("Who")), .suggest = occasion.sug("who")},
            {.key = QStringLiteral("notes"), .label = t(QStringLiteral("Note"))},
        };
        QString title = t(QStringLiteral("Change"));
        QWidget *context = row.data();
        const std::optional<Fields> answer =
            co_await formDialog(context, std::move(title), std::move(fields), std::move(initial));
        if (!answer || !OccasionRow::stillShown(row))
            co_return;
        head.insert(head.end(), answer->begin(), answer->end());
        occasion.post(row, stepPath, std::move(head));
    } catch (...) {
        // The dialog failed to open: nothing is posted.
    }
}

// Deletes the rite after a yes, while the row is still shown.
QCoro::Task<void> deleteStep(QPointer<OccasionRow> row, OccasionRef occasion, Fields form) {
    try {
        QString question = t(QStringLiteral("Delete this rite?"));
        QWidget *context = row.data();
        const bool yes = co_await confirmBox(context, std::move(question));
        if (!yes || !OccasionRow::stillShown(row))
            co_return;
        occasion.post(row, stepPath, std::move(form));
    } catch (...) {
    }
}

QCoro::Task<void> askNewStep(QPointer<QWidget> from, OccasionRef occasion, Fields head) {
    try {
        std::vector<FieldSpec> fields{
            {.key = QStringLiteral("at_time"), .label = t(QStringLiteral("Time")), .time = true},
            {.key = QStringLiteral("text"),
             .label = t(QStringLiteral("Add a rite / small event")),
             .required = true,
             .suggest = occasion.sug("rites")},
            {.key = QStringLiteral("who"), .label = t(QStringLiteral("Who")), .suggest = occasion.sug("who")},
        };
        QString title = t(QStringLiteral("Add a rite / small event"));
        QWidget *context = from.data();
        const std::optional<Fields> answer =
            co_await formDialog(context, std::move(title), std::move(fields));
        if (!answer || !from)
            co_return;
        if (auto *row = qobject_cast<OccasionRow *>(from.data()); row && row->isRetired())
            co_return;
        head.insert(head.end(), answer->begin(), answer->end());
        occasion.post(from, stepPath, std::move(head));
    } catch (...) {
    }
}

} // namespace

StepRow::StepRow(const Occ &occ, const json::object &step, QString back, QWidget *parent)
    : OccasionRow(occ, parent)
    , m_step(read(step))
    , m_back(std::move(back)) {
    setObjectName(QStringLiteral("stepRow_") + QString::number(m_step.id));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(10);

    m_tick = makeTick(QStringLiteral("stepTick"));
    row->addWidget(m_tick, 0, Qt::AlignTop);

    m_time = plainLabel(QStringLiteral("stepTime"), this);
    m_time->setFont(hudFont(13, 700));
    m_time->setFixedWidth(48);
    setTextColor(m_time, colors::accent);
    row->addWidget(m_time, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    m_text = plainLabel(QStringLiteral("stepText"), this);
    m_text->setWordWrap(true);
    m_who = plainLabel(QStringLiteral("stepWho"), this);
    m_who->setFont(hudFont(12.5));
    setTextColor(m_who, colors::muted);
    m_notes = plainLabel(QStringLiteral("stepNotes"), this);
    m_notes->setFont(hudFont(12.5));
    m_notes->setWordWrap(true);
    setTextColor(m_notes, colors::muted);
    column->addWidget(m_text);
    column->addWidget(m_who);
    column->addWidget(m_notes);
    row->addLayout(column, 1);

    m_menuButton = makeMenuButton(QStringLiteral("stepMenuButton"), &m_menu);
    const auto entry = [this](const char *value) {
        QAction *action = m_menu->addAction(QString());
        action->setData(QString::fromLatin1(value));
        action->setObjectName(QStringLiteral("stepMenu_") + QString::fromLatin1(value));
        return action;
    };
    m_edit = entry("edit");
    m_up = entry("up");
    m_down = entry("down");
    m_delete = entry("delete");
    row->addWidget(m_menuButton, 0, Qt::AlignTop);

    connect(m_tick, &TickBox::clicked, this,
            [this] { occasion().post(this, stepPath, act(QStringLiteral("toggle"))); });
    for (QAction *action : {m_edit, m_up, m_down, m_delete})
        connect(action, &QAction::triggered, this, [this, action] { onMenu(action); });
    onLanguage(this, [this] { render(); });
}

void StepRow::update(const Occ &occ, const json::object &step) {
    m_step = read(step);
    setOccasion(occ);
    render();
}

StepRow::Step StepRow::read(const json::object &row) {
    Step step;
    step.id = intOf(row, "id");
    step.text = str(row, "text");
    step.done = isTrue(row, "done");
    step.atTime = optStr(row, "at_time");
    step.who = optStr(row, "who");
    step.notes = optStr(row, "notes");
    return step;
}

void StepRow::render() {
    const Step &step = m_step;
    m_tick->setValue(step.done);
    m_tick->setAccessibleName(t(step.text));
    m_time->setText(step.atTime.value_or(QString()));

    m_text->setText(t(step.text));
    QFont font = m_text->font();
    font.setStrikeOut(step.done);
    m_text->setFont(font);
    setTextColor(m_text, step.done ? doneText : colors::onSurface);

    m_who->setVisible(step.who && !step.who->isEmpty());
    m_who->setText(QStringLiteral("👤 ") + t(step.who.value_or(QString())));
    m_notes->setVisible(step.notes && !step.notes->isEmpty());
    m_notes->setText(QStringLiteral("📝 ") + step.notes.value_or(QString()));

    m_edit->setText(t(QStringLiteral("Change")));
    m_up->setText(t(QStringLiteral("Move up")));
    m_down->setText(t(QStringLiteral("Move down")));
    m_delete->setText(t(QStringLiteral("Delete")));
}

Fields StepRow::act(const QString &name) const {
    return {{QStringLiteral("act"), name},
            {QStringLiteral("sid"), QString::number(m_step.id)},
            {QStringLiteral("back"), m_back}};
}

void StepRow::onMenu(QAction *action) {
    const QString value = action->data().toString();
    if (value == QLatin1String("edit")) {
        Fields initial{{QStringLiteral("at_time"), m_step.atTime.value_or(QString())},
                       {QStringLiteral("text"), m_step.text},
                       {QStringLiteral("who"), m_step.who.value_or(QString())},
                       {QStringLiteral("notes"), m_step.notes.value_or(QString())}};
        changeStep(this, occasion(), act(QStringLiteral("edit")), std::move(initial));
    } else if (value == QLatin1String("up") || value == QLatin1String("down")) {
        occasion().post(this, stepPath, act(value));
    } else if (value == QLatin1String("delete")) {
        deleteStep(this, occasion(), act(QStringLiteral("delete")));
    }
}

QCoro::Task<void> addStep(QWidget *from, const Occ &occ, qint64 functionId, QString back) {
    // Everything the form and the post need is taken from the wrapper now: it may be gone by the
    // time the form closes.
    Fields head{{QStringLiteral("act"), QStringLiteral("add")},
                {QStringLiteral("function_id"), QString::number(functionId)},
                {QStringLiteral("back"), std::move(back)}};
    return askNewStep(from, OccasionRef(occ), std::move(head));
}
