#include "ui/screens/occasion/budget_head_row.h"

#include "core/i18n/i18n.h"
#include "core/util/format.h"
#include "core/util/whole_number.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/money_dialogs.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/progress_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

BudgetHeadRow::BudgetHeadRow(QWidget *parent)
    : TapArea(parent)
    , m_name(plainLabel(QStringLiteral("headName"), this, LabelWrap::Lines))
    , m_figure(plainLabel(QStringLiteral("headFigure"), this, LabelWrap::OneLine))
    , m_bar(new ProgressRow(0, colors::gold, 5, this)) {
    m_name->setFont(textFont(TextSize::Body, 600));
    m_figure->setFont(textFont(TextSize::Small, 700));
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
    onLanguage(this, [this] {
        if (m_drawn)
            render();
    });
}

void BudgetHeadRow::draw(const OccasionRef &occasion, const BudgetHead &head) {
    m_occasion = occasion;
    if (m_drawn && head == m_head)
        return;
    m_head = head;
    m_drawn = true;
    render();
}

void BudgetHeadRow::render() {
    const BudgetHead &h = m_head;
    m_name->setText(t(h.head));
    m_figure->setText(figure());
    setTextColor(m_figure, h.over ? colors::danger : colors::onSurface);
    m_bar->setValue(h.bar);
    m_bar->setColor(h.over ? colors::danger : colors::gold);
    setCursor(h.id ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(h.id ? Qt::StrongFocus : Qt::NoFocus);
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
    if (!m_head.id)
        return;
    const qint64 id = *m_head.id;
    askThenPost(
        this, m_occasion, t(QStringLiteral("Change")), headFields(m_occasion, true),
        {{QStringLiteral("head"), m_head.head},
         {QStringLiteral("planned"), wholeNumberText(m_head.planned)},
         {QStringLiteral("who"), m_head.manager}},
        QStringLiteral("budget"),
        {{QStringLiteral("act"), QStringLiteral("save")}, {QStringLiteral("bid"), QString::number(id)}});
}
