/*
 * Shows one person's share of the work as a name, a flow of pills and lines of warning, and keeps
 * its widgets from one drawing to the next. draw() stores the data and render() writes the texts
 * from that stored copy, so a change of language needs no new data. Pills and warning labels that
 * do not apply are hidden and not deleted, and pillTexts() and warningTexts() leave them out.
 */
#include "ui/screens/occasion/person_block.h"

#include "core/i18n/i18n.h"
#include "core/util/format.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/measured_label.h"
#include "ui/widgets/pill.h"

#include <QLabel>
#include <QVBoxLayout>

PersonBlock::PersonBlock(QWidget *parent)
    : QWidget(parent)
    , m_name(new MeasuredLabel(this))
    , m_work(new Pill(QString()))
    , m_late(new Pill(QString(), colors::danger))
    , m_money(new Pill(QString(), colors::gold))
    , m_items(new Pill(QString(), colors::green))
    , m_clashBox(new QVBoxLayout)
    , m_busyBox(new QVBoxLayout) {
    setObjectName(QStringLiteral("teamPerson"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(4);
    m_name->setObjectName(QStringLiteral("teamPersonName"));
    // Shows a name that holds characters such as "<" as it is, where the label might otherwise
    // take it for markup.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setWordWrap(true);
    m_name->setFont(textFont(TextSize::Body, 700));
    column->addWidget(m_name);
    auto *pills = new QWidget(this);
    auto *flow = new FlowLayout(pills, 6, 6);
    for (Pill *pill : {m_work, m_late, m_money, m_items}) {
        pill->setObjectName(QStringLiteral("teamPersonPill"));
        flow->addWidget(pill);
    }
    column->addWidget(pills);
    // The two boxes get their place in the column here, so clashes stand above the overloaded days
    // however many labels either box gains later.
    for (QVBoxLayout *box : {m_clashBox, m_busyBox}) {
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(2);
        column->addLayout(box);
    }
    onLanguage(this, [this] { render(); });
}

void PersonBlock::draw(const WorkShare &person) {
    // A copy and not a reference, because render() runs again on a change of language, long after
    // the caller's object may be gone.
    m_person = person;
    render();
}

// Adds labels until there are count of them and hides the surplus. Going from 3 warnings to 1
// hides the last two, and a later rise to 2 shows the second again. Afterwards the list has at
// least count entries, which render() relies on when it sets texts by index.
void PersonBlock::setWarnings(QVBoxLayout *box, std::vector<QLabel *> &labels, int count,
                              const QColor &color) {
    while (int(labels.size()) < count) {
        QLabel *label = textLabel(QStringLiteral("teamPersonWarning"), TextSize::Caption, 400, this);
        // The colour is set only when a label is made, so each list must be used with one colour
        // throughout.
        setTextColor(label, color);
        box->addWidget(label);
        labels.push_back(label);
    }
    for (size_t i = 0; i < labels.size(); ++i)
        labels[i]->setVisible(int(i) < count);
}

void PersonBlock::render() {
    const WorkShare &p = m_person;
    QString name = p.name;
    if (p.role)
        name += QStringLiteral(" · ") + t(*p.role);
    m_name->setText(name);
    // This pill stays even when both counts are 0; the other three are shown only when they apply.
    m_work->setText(QStringLiteral("⏱️ ") + QString::number(p.open) + QLatin1Char(' ') +
                    t(QStringLiteral("tasks open")) + QStringLiteral(" · ") + QString::number(p.rites) +
                    QLatin1Char(' ') + t(QStringLiteral("rites")));
    m_late->setText(QString::number(p.late) + QLatin1Char(' ') + t(QStringLiteral("late")));
    m_late->setVisible(p.late > 0);
    m_money->setText(QStringLiteral("💰 ") + inr(p.used) + QStringLiteral(" / ") + inr(p.planned));
    // Depends on hasHeads and not on the sums, so a person with heads keeps the pill while both
    // sums are still 0.
    m_money->setVisible(p.hasHeads);
    // With 5 items of which 2 are open, this reads "2 to arrange / 5". The pill depends on the
    // total, so it stays once everything is arranged and the first number is 0.
    m_items->setText(QStringLiteral("🧰 ") + QString::number(p.itemsOpen) + QLatin1Char(' ') +
                     t(QStringLiteral("to arrange")) + QStringLiteral(" / ") + QString::number(p.items));
    m_items->setVisible(p.items > 0);
    for (Pill *pill : {m_work, m_late, m_money, m_items})
        pill->setAccessibleName(pill->text());

    // Clashes first, in the danger colour; then the overloaded days, in amber.
    setWarnings(m_clashBox, m_clashes, int(p.clashes.size()), colors::danger);
    for (size_t i = 0; i < p.clashes.size(); ++i) {
        const WorkShare::Clash &c = p.clashes[i];
        m_clashes[i]->setText(QStringLiteral("⚠️ ") + t(QStringLiteral("Clash")) + QStringLiteral(": ") +
                              dmy(c.date) + QLatin1Char(' ') + c.when + QStringLiteral(" — ") + t(c.a) +
                              QStringLiteral(" / ") + t(c.b));
    }
    setWarnings(m_busyBox, m_busy, int(p.busy.size()), colors::amber);
    for (size_t i = 0; i < p.busy.size(); ++i)
        m_busy[i]->setText(QStringLiteral("⚠️ ") + dmy(p.busy[i].date) + QStringLiteral(": ") +
                           p.busy[i].tasks + QLatin1Char(' ') + t(QStringLiteral("tasks on one day")));
}

QStringList PersonBlock::pillTexts() const {
    QStringList out;
    // isHidden() is about the pill itself: once shown, a pill does not count as hidden just
    // because a parent is, for instance while another tab is on top. isVisible() would be false
    // for each of them then.
    for (const Pill *pill : {m_work, m_late, m_money, m_items})
        if (!pill->isHidden())
            out << pill->text();
    return out;
}

QStringList PersonBlock::warningTexts() const {
    QStringList out;
    // Clashes come before overloaded days, as on screen. The test skips spare labels, which still
    // hold the text of an earlier drawing.
    for (const auto *labels : {&m_clashes, &m_busy})
        for (const QLabel *label : *labels)
            if (!label->isHidden())
                out << label->text();
    return out;
}
