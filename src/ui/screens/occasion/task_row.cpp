#include "ui/screens/occasion/task_row.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/util/format.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/hud.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel *detailLabel(const QString &objectName, QWidget *parent) {
    auto *label = new DetailLabel(parent);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setFont(hudFont(12.5));
    return label;
}

QString taskPath(qint64 id) {
    return QStringLiteral("task/") + QString::number(id);
}

} // namespace

TaskRow::TaskRow(const Occ &occ, const json::object &task, QWidget *parent)
    : OccasionRow(occ, parent)
    , m_task(read(occ, task)) {
    setObjectName(QStringLiteral("taskRow_") + QString::number(m_task.id));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(10);

    m_tick = makeTick(QStringLiteral("taskTick"));
    row->addWidget(m_tick, 0, Qt::AlignTop);

    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("taskText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    column->addWidget(m_text);
    auto *details = new QWidget(this);
    auto *flow = new FlowLayout(details, 12, 2);
    m_due = detailLabel(QStringLiteral("taskDue"), details);
    m_who = detailLabel(QStringLiteral("taskWho"), details);
    m_link = new QPushButton(details);
    m_link->setObjectName(QStringLiteral("taskLink"));
    m_link->setFlat(true);
    m_link->setCursor(Qt::PointingHandCursor);
    m_link->setFont(hudFont(12.5, 600));
    setHudRole(m_link, QStringLiteral("link"));
    m_notes = detailLabel(QStringLiteral("taskNotes"), details);
    m_notes->setWordWrap(true);
    for (QWidget *w : {static_cast<QWidget *>(m_due), static_cast<QWidget *>(m_who),
                       static_cast<QWidget *>(m_link), static_cast<QWidget *>(m_notes)})
        flow->addWidget(w);
    column->addWidget(details);
    row->addLayout(column, 1);

    m_menuButton = makeMenuButton(QStringLiteral("taskMenuButton"));
    m_edit = menuEntry(QStringLiteral("taskMenu_edit"), QStringLiteral("edit"));
    m_skip = menuEntry(QStringLiteral("taskMenu_skip"), QStringLiteral("skip"));
    m_delete = menuEntry(QStringLiteral("taskMenu_delete"), QStringLiteral("delete"));
    row->addWidget(m_menuButton, 0, Qt::AlignTop);

    connect(m_tick, &TickBox::clicked, this, [this] {
        occasion().post(this, path(), {{QStringLiteral("act"), QStringLiteral("toggle")}});
    });
    for (QAction *action : {m_edit, m_skip, m_delete})
        connect(action, &QAction::triggered, this, [this, action] { onMenu(action); });
    connect(m_link, &QPushButton::clicked, this, &TaskRow::openLink);
    onLanguage(this, [this] { render(); });
}

void TaskRow::update(const Occ &occ, const json::object &task) {
    Task next = read(occ, task);
    setOccasion(occ);
    // An unchanged task is left as it stands: a notice draws every row, and redoing the
    // labels, fonts and colours of each would lay them out again.
    if (next == m_task)
        return;
    m_task = std::move(next);
    render();
}

TaskRow::Task TaskRow::read(const Occ &occ, const json::object &row) {
    Task task;
    task.id = intOf(row, "id");
    task.text = str(row, "text");
    task.done = isTrue(row, "done");
    task.skipped = isTrue(row, "skipped");
    task.due = optStr(row, "due");
    task.who = optStr(row, "who");
    task.link = optStr(row, "link");
    task.notes = optStr(row, "notes");
    task.late = occ.isLate(row);
    return task;
}

void TaskRow::render() {
    const Task &task = m_task;
    m_tick->setValue(task.done);
    m_tick->setAccessibleName(t(task.text));

    m_text->setText(t(task.text));
    QFont font = m_text->font();
    font.setStrikeOut(task.done || task.skipped);
    m_text->setFont(font);
    setTextColor(m_text, task.done ? doneTextColor : colors::onSurface);

    m_due->setVisible(task.due && !task.due->isEmpty());
    m_due->setText(QStringLiteral("📅 ") + dmy(task.due.value_or(QString())));
    QFont dueFont = hudFont(12.5, task.late ? 700 : 400);
    m_due->setFont(dueFont);
    setTextColor(m_due, task.late ? colors::danger : colors::muted);

    m_who->setVisible(task.who && !task.who->isEmpty());
    m_who->setText(QStringLiteral("👤 ") + t(task.who.value_or(QString())));
    setTextColor(m_who, colors::muted);

    // Only a page of the service is offered: a link that leads elsewhere is not shown.
    m_link->setVisible(task.link && Occ::pageUrl(*task.link));
    m_link->setText(t(QStringLiteral("Do it here")) + QStringLiteral(" ↗"));

    m_notes->setVisible(task.notes && !task.notes->isEmpty());
    m_notes->setText(QStringLiteral("📝 ") + task.notes.value_or(QString()));
    setTextColor(m_notes, colors::muted);

    m_edit->setText(t(QStringLiteral("Change")));
    m_skip->setText(task.skipped ? t(QStringLiteral("Not for us — undo"))
                                 : t(QStringLiteral("Not for us (skip)")));
    m_delete->setText(t(QStringLiteral("Delete")));

    if (task.skipped) {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(0.45);
    } else if (graphicsEffect()) {
        setGraphicsEffect(nullptr);
    }
}

QString TaskRow::path() const {
    return taskPath(m_task.id);
}

void TaskRow::onMenu(QAction *action) {
    const QString value = action->data().toString();
    if (value == QLatin1String("edit")) {
        Fields initial{{QStringLiteral("text"), m_task.text},
                       {QStringLiteral("who"), m_task.who.value_or(QString())},
                       {QStringLiteral("due"), m_task.due.value_or(QString())},
                       {QStringLiteral("notes"), m_task.notes.value_or(QString())}};
        const OccasionRef &o = occasion();
        askThenPost(this, o, t(QStringLiteral("Change")),
                    {taskTextField(o),
                     whoField(o),
                     dueField(),
                     {.key = QStringLiteral("notes"), .label = t(QStringLiteral("Note")), .multiline = true}},
                    std::move(initial), path(), {{QStringLiteral("act"), QStringLiteral("edit")}});
    } else if (value == QLatin1String("skip")) {
        occasion().post(this, path(), {{QStringLiteral("act"), QStringLiteral("skip")}});
    } else if (value == QLatin1String("delete")) {
        confirmThenPost(this, occasion(), t(QStringLiteral("Delete this task?")), path(),
                        {{QStringLiteral("act"), QStringLiteral("delete")}});
    }
}

void TaskRow::openLink() {
    if (!m_task.link)
        return;
    if (const std::optional<QString> url = Occ::pageUrl(*m_task.link))
        openUrl(*url);
}
