/*
 * Shows one budget head as a tappable row and lets it be changed. A drawing turns the JSON row
 * into a Head value, compares it with the one already shown and renders on a difference; a
 * language change renders the stored value again. A tap looks up the manager in the store's
 * current document, then opens a dialog whose answer is posted to "budget".
 */
#include "ui/screens/occasion/budget_head_row.h"

#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "core/util/format.h"
#include "core/util/whole_number.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/money_dialogs.h"
#include "ui/screens/occasion/money_lists.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/progress_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Who manages the head, as the budget entry with the head's id says.
QString managerOf(const OccasionRef &occasion, qint64 id) {
    // The store can be gone or no longer hold the occasion; the manager field then starts blank.
    const json::object *doc = occasion.store() ? occasion.store()->occasion(occasion.id()) : nullptr;
    if (!doc)
        return {};
    // A DocError ends the search with an empty name, so an unreadable entry does not stop the
    // dialog from opening.
    try {
        for (const json::object *entry : rowsOf(*doc, "budget"))
            if (optInt(*entry, "id") == id)
                return optStr(*entry, "who").value_or(QString());
    } catch (const DocError &) {
    }
    return {};
}

} // namespace

BudgetHeadRow::BudgetHeadRow(QWidget *parent)
    : TapArea(parent)
    , m_name(plainLabel(QStringLiteral("headName"), this, LabelWrap::Lines))
    , m_figure(plainLabel(QStringLiteral("headFigure"), this, LabelWrap::OneLine))
    , m_bar(new ProgressRow(0, colors::gold, 5, this)) {
    m_name->setFont(hudFont(14, 600));
    m_figure->setFont(hudFont(13, 700));
    m_bar->setObjectName(QStringLiteral("headBar"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(4, 6, 4, 6);
    column->setSpacing(6);
    auto *top = new QHBoxLayout;
    top->addWidget(m_name, 1);
    top->addWidget(m_figure, 0, Qt::AlignRight | Qt::AlignVCenter);
    column->addLayout(top);
    column->addWidget(m_bar);
    connect(this, &QAbstractButton::clicked, this, &BudgetHeadRow::change);
    // Before the first drawing m_head holds no real head, so there is nothing to translate yet.
    onLanguage(this, [this] {
        if (m_drawn)
            render();
    });
}

BudgetHeadRow::Head BudgetHeadRow::read(const json::object &row) {
    Head h;
    h.id = optInt(row, "id");
    const json::value *head = row.if_contains("head");
    h.head = jsontext::textOf(head);
    // Used money is paid plus due: 3000 paid and 2000 due against 4000 planned gives 5000 used.
    // Whether that is over budget comes from the row's own "over" flag, not from this sum.
    h.used = numOf(row, "paid") + numOf(row, "due");
    h.planned = numOf(row, "planned");
    h.bar = headBar(row);
    h.over = isTrue(row, "over");
    return h;
}

void BudgetHeadRow::draw(const OccasionRef &occasion, const json::object &head) {
    // Taken before the early return, so a tap acts on the latest occasion even when the head
    // itself is unchanged.
    m_occasion = occasion;
    Head h = read(head);
    // Without m_drawn, a first head equal to the default Head would never be rendered.
    if (m_drawn && h == m_head)
        return;
    m_head = std::move(h);
    m_drawn = true;
    render();
}

void BudgetHeadRow::render() {
    const Head &h = m_head;
    m_name->setText(t(h.head));
    m_figure->setText(figure());
    setTextColor(m_figure, h.over ? colors::danger : colors::onSurface);
    m_bar->setValue(h.bar);
    m_bar->setColor(h.over ? colors::danger : colors::gold);
    // Set both ways on each render, because a later head drawn in this row may gain or lose its
    // id.
    setCursor(h.id ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(h.id ? Qt::StrongFocus : Qt::NoFocus);
    // Reads the labels back, so it must follow the two setText calls above.
    setAccessibleName(m_name->text() + QStringLiteral(": ") + m_figure->text());
    setAccessibleDescription(h.id ? t(QStringLiteral("Change")) : QString());
}

QString BudgetHeadRow::figure() const {
    return inr(m_head.used) + QStringLiteral(" / ") + inr(m_head.planned);
}

double BudgetHeadRow::bar() const {
    return m_head.bar;
}

void BudgetHeadRow::change() {
    // The click is connected whether or not there is an id, so a head without one is stopped here.
    if (!m_head.id)
        return;
    const qint64 id = *m_head.id;
    // The dialog starts from the stored head name, not the translated one on the label. Head 12
    // posts act=save and bid=12 with the answer.
    askThenPost(
        this, m_occasion, t(QStringLiteral("Change")), headFields(m_occasion, true),
        {{QStringLiteral("head"), m_head.head},
         {QStringLiteral("planned"), wholeNumberText(m_head.planned)},
         {QStringLiteral("who"), managerOf(m_occasion, id)}},
        QStringLiteral("budget"),
        {{QStringLiteral("act"), QStringLiteral("save")}, {QStringLiteral("bid"), QString::number(id)}});
}
