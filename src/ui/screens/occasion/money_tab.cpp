/*
 * Shows an occasion's money as figures, cards of rows and three add buttons. The constructor
 * builds the fixed widgets once; each draw reads the money section from the document, updates the
 * figures and rows, and ends by writing the translated texts. A language change writes those texts
 * again from values kept by the last draw, without the document. The buttons and the row budgets
 * work through the occasion reference that draw stores.
 */
#include "ui/screens/occasion/money_tab.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/util/format.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/money_dialogs.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/divider.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/responsive_grid.h"
#include "ui/widgets/row_budget.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/stat_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Doubles as a value to compare with: a spender with this name is shown as "Not given to anyone".
const QString kNotGiven = QStringLiteral("—");

// The English labels of the four figures, in order, and the names of their cards.
constexpr std::array<const char *, 4> kFigureLabels{N_("Budget"), N_("Paid"), N_("Still to pay"),
                                                    N_("Left in budget")};
// The order is shared with the labels above, the values in drawFigures and the fixed indexes 2
// (due) and 3 (left); change them together.
constexpr std::array<std::string_view, 4> kFigureKeys{"planned", "paid", "due", "left"};

QVBoxLayout *bareColumn(QWidget *widget, int spacing = 0) {
    auto *column = new QVBoxLayout(widget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

} // namespace

// The row layouts are made in the initializer list because the keyed lists take them at
// construction. Members initialize in declaration order, so each layout must stay declared before
// its list in the class.
MoneyTab::MoneyTab(QWidget *parent)
    : OccasionTab(parent)
    , m_dueRows(new QVBoxLayout)
    , m_due(m_dueRows, 1)
    , m_headRows(new QVBoxLayout)
    , m_heads(m_headRows)
    , m_paidRows(new QVBoxLayout)
    , m_paid(m_paidRows, 1)
    , m_giftRows(new QVBoxLayout)
    , m_gifts(m_giftRows, 1) {
    setObjectName(QStringLiteral("moneyTab"));
    QVBoxLayout *column =
        ScrollColumn::fill(this, QStringLiteral("moneyScroll"), ScrollColumn::Backdrop::None)->column();
    QWidget *content = column->parentWidget();

    auto *grid = new ResponsiveGrid(content, 150, 12);
    grid->setObjectName(QStringLiteral("moneyFigures"));
    for (size_t i = 0; i < m_figures.size(); ++i) {
        std::optional<QColor> color;
        // Only "Still to pay" has a fixed colour of its own; the colour of "Left in budget"
        // depends on its sign and is set by drawFigures.
        if (i == 2)
            color = colors::amber;
        m_figures[i] = new StatCard(QString(), QString(), color, grid);
        m_figures[i]->setObjectName(QStringLiteral("moneyFigure_") + QString::fromLatin1(kFigureKeys[i]));
        grid->addWidget(m_figures[i]);
    }
    column->addWidget(grid);

    m_addPayment = pushButton(QStringLiteral("moneyAddPayment"), ButtonKind::Filled,
                              QStringLiteral("add_card"), QStringLiteral("Add a payment"), content);
    column->addWidget(m_addPayment, 0, Qt::AlignLeft);
    // The column's own spacing counts towards the gap: with a spacing of 6 this adds 4, making 10.
    column->addSpacing(10 - column->spacing());

    m_dueCard = card(QStringLiteral("moneyDue"), body(m_dueRows, content));
    column->addWidget(m_dueCard);

    auto *budget = new QWidget(content);
    QVBoxLayout *budgetColumn = bareColumn(budget, 4);
    m_headRows->setSpacing(4);
    budgetColumn->addLayout(m_headRows);
    m_newHead =
        textButton(QStringLiteral("moneyNewHead"), QStringLiteral("add"), QStringLiteral("New head"), budget);
    budgetColumn->addWidget(m_newHead, 0, Qt::AlignLeft);
    // Divider, caption and lines share one widget, so drawPeople can hide them together.
    m_people = new QWidget(budget);
    QVBoxLayout *peopleColumn = bareColumn(m_people, 4);
    peopleColumn->addWidget(new Divider(m_people));
    QLabel *caption = mutedLabel(QStringLiteral("moneyPeopleCaption"), TextSize::Caption, m_people);
    onLanguage(caption, [caption] {
        caption->setText(QStringLiteral("👤 ") + t(QStringLiteral("Money given to each person")));
    });
    peopleColumn->addWidget(caption);
    m_peopleRows = new QVBoxLayout;
    m_peopleRows->setSpacing(2);
    peopleColumn->addLayout(m_peopleRows);
    budgetColumn->addWidget(m_people);
    m_budgetCard = card(QStringLiteral("moneyBudget"), budget);
    column->addWidget(m_budgetCard);

    m_paidCard = card(QStringLiteral("moneyPaid"), body(m_paidRows, content));
    column->addWidget(m_paidCard);

    auto *giftBody = new QWidget(content);
    QVBoxLayout *giftColumn = bareColumn(giftBody, 4);
    m_giftNote = mutedLabel(QStringLiteral("moneyGiftNote"), TextSize::Small, giftBody);
    giftColumn->addWidget(m_giftNote);
    m_giftRows->setSpacing(0);
    giftColumn->addLayout(m_giftRows);
    m_addGift =
        textButton(QStringLiteral("moneyAddGift"), QStringLiteral("add"), QStringLiteral("Add"), giftBody);
    giftColumn->addWidget(m_addGift, 0, Qt::AlignLeft);
    m_giftCard = card(QStringLiteral("moneyGifts"), giftBody);
    column->addWidget(m_giftCard);
    column->addStretch(1);
    // Reads m_occasion when called, not now, so the redraw is for the occasion drawn last.
    const auto more = [this] { drawAgain(m_occasion); };
    // The budgets find a row by the same id that drawPayments and drawGifts key it with. They are
    // null until here, so draw must not run earlier in the constructor.
    m_dueBudget = new RowBudget(m_dueRows, 0, more, [this](qint64 id) { return m_due.row(id); });
    m_paidBudget = new RowBudget(m_paidRows, 0, more, [this](qint64 id) { return m_paid.row(id); });
    m_giftBudget = new RowBudget(m_giftRows, 0, more, [this](qint64 id) { return m_gifts.row(id); });

    connect(m_addPayment, &QPushButton::clicked, this, [this] {
        // The fields are built on each click, not once, so that the choices follow the store's
        // document of that moment.
        askThenPost(this, m_occasion, t(QStringLiteral("Add a payment")), paymentFields(m_occasion), {},
                    QStringLiteral("expense"), {{QStringLiteral("act"), QStringLiteral("add")}});
    });
    connect(m_newHead, &QPushButton::clicked, this, [this] {
        // A new head is asked only for its name and plan; the false leaves out who manages it.
        askThenPost(this, m_occasion, t(QStringLiteral("New head")), headFields(m_occasion, false), {},
                    QStringLiteral("budget"), {{QStringLiteral("act"), QStringLiteral("add")}});
    });
    connect(m_addGift, &QPushButton::clicked, this, [this] {
        askThenPost(this, m_occasion, t(QStringLiteral("Shagun / gift register")), giftFields(), {},
                    QStringLiteral("gift"), {{QStringLiteral("act"), QStringLiteral("add")}});
    });
    // Comes last because renderTexts touches the figures, all four cards and the gift note, which
    // must exist by then.
    onLanguage(this, [this] { renderTexts(); });
}

// Wraps a row layout in a plain widget, since a card takes a widget as its child. setLayout hands
// the layout to the widget, which owns it from then on.
QWidget *MoneyTab::body(QVBoxLayout *rows, QWidget *parent) {
    auto *widget = new QWidget(parent);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    widget->setLayout(rows);
    return widget;
}

// The child must already have a parent: the card takes that same parent as its own. The title
// stays empty until renderTexts.
SectionCard *MoneyTab::card(const QString &objectName, QWidget *child) {
    auto *section = new SectionCard(QString(), child, QString(), child->parentWidget());
    section->setObjectName(objectName);
    return section;
}

// Needs no document, so it can serve a language change as well as draw. The gift note includes
// m_giftSums, which is why draw calls this after drawFigures has set them.
void MoneyTab::renderTexts() {
    for (size_t i = 0; i < m_figures.size(); ++i)
        m_figures[i]->setLabel(t(QString::fromLatin1(kFigureLabels[i])));
    m_dueCard->setTitle(QStringLiteral("⏳ ") + t(QStringLiteral("Payments still to make")));
    m_budgetCard->setTitle(QStringLiteral("📊 ") + t(QStringLiteral("Budget by head")));
    m_paidCard->setTitle(QStringLiteral("🧾 ") + t(QStringLiteral("Payments made")));
    m_giftCard->setTitle(QStringLiteral("🎁 ") + t(QStringLiteral("Shagun / gift register")));
    m_giftNote->setText(
        t(QStringLiteral(
            "Write down what came in (to return in kind at their occasion) and what you gave.")) +
        QLatin1Char(' ') + t(QStringLiteral("Received")) + QStringLiteral(": ") + m_giftSums.first +
        QStringLiteral(" · ") + t(QStringLiteral("Given")) + QStringLiteral(": ") + m_giftSums.second);
    renderPeople();
}

void MoneyTab::renderPeople() {
    // Names and people run in step by index. Only the placeholder is translated; a person's name
    // is shown as it stands.
    for (size_t i = 0; i < m_peopleNames.size() && i < m_shownPeople.size(); ++i) {
        const QString &who = m_shownPeople[i].first;
        m_peopleNames[i]->setText(who == kNotGiven ? t(QStringLiteral("Not given to anyone")) : who);
    }
}

void MoneyTab::draw(const Occ &occ) {
    // Replaced on each draw, so that clicks and the budgets' redraws go to the occasion now shown.
    m_occasion = OccasionRef(occ);
    const MoneySection money = readMoneySection(occ.doc());
    drawFigures(money);
    drawPayments(m_due, *m_dueBudget, occ, money.duePayments);
    // The total is asked for only after drawPayments has given the budget its list. The two
    // payment cards hide when empty; the budget and gift cards stay, as they hold their own add
    // buttons.
    m_dueCard->setVisible(m_dueBudget->total() > 0);
    drawHeads(occ, money.heads);
    drawPeople(money.people);
    drawPayments(m_paid, *m_paidBudget, occ, money.paidPayments);
    m_paidCard->setVisible(m_paidBudget->total() > 0);
    drawGifts(occ, money.gifts);
    renderTexts();
}

void MoneyTab::drawFigures(const MoneySection &money) {
    const std::array<double, 4> values{money.planned, money.paid, money.due, money.left};
    for (size_t i = 0; i < m_figures.size(); ++i)
        m_figures[i]->setValue(inr(values[i]));
    // Zero left still counts as within budget and is green; only a negative figure gets the danger
    // colour.
    m_figures[3]->setColor(money.left < 0 ? colors::danger : colors::green);
    m_giftSums = {inr(money.giftsIn), inr(money.giftsOut)};
}

// Serves both payment lists, and tells them apart by address to find the card whose child will
// hold new rows. A list other than m_due is treated as the paid one.
void MoneyTab::drawPayments(KeyedRows<PaymentRow> &list, RowBudget &budget, const Occ &occ,
                            const std::vector<Payment> &payments) {
    QWidget *parent = (&list == &m_due ? m_dueCard : m_paidCard)->child();
    std::vector<qint64> keys;
    list.begin();
    // pick chooses the payments to draw and fills keys with what it chose. The order matters:
    // begin, one take per payment, finish, and only then drew, when the rows are in place. show
    // runs on whatever take returns, so a kept row gets the new data just as a new one does.
    for (const Payment &payment : budget.pick(payments, keys))
        list.take(payment.id, [&] { return new PaymentRow(occ, payment, parent); })->show(occ, payment);
    list.finish();
    budget.drew(std::move(keys));
}

void MoneyTab::drawGifts(const Occ &occ, const std::vector<Gift> &gifts) {
    std::vector<qint64> keys;
    // New rows get the gift card's child as parent, the widget whose layout m_giftRows sits in.
    m_gifts.draw(occ, m_giftBudget->pick(gifts, keys), [this](const Occ &o, const Gift &gift) {
        return new GiftRow(o, gift, m_giftCard->child());
    });
    m_giftBudget->drew(std::move(keys));
}

void MoneyTab::drawHeads(const Occ &occ, const std::vector<BudgetHead> &heads) {
    const OccasionRef ref(occ);
    QWidget *parent = m_budgetCard->child();
    m_heads.begin();
    int index = 0;
    for (const BudgetHead &head : heads) {
        // Heads are keyed by position, not by identity: if the first of three heads goes, row 0 is
        // drawn with what was the second. So draw must set everything a row shows. No row budget
        // is used here, so every head gets a row.
        BudgetHeadRow *row = m_heads.take(index, [parent] { return new BudgetHeadRow(parent); });
        row->setObjectName(QStringLiteral("headRow_") + QString::number(index));
        row->draw(ref, head);
        ++index;
    }
    m_heads.finish();
}

void MoneyTab::drawPeople(const std::vector<MoneySection::Spender> &spenders) {
    std::vector<std::pair<QString, QString>> people;
    for (const MoneySection::Spender &spender : spenders)
        people.emplace_back(spender.who, inr(spender.used) + QStringLiteral(" / ") + inr(spender.planned));
    // Set before the early return below, so that visibility is right even when the list has not
    // changed.
    m_people->setVisible(!people.empty());
    // Compares the formatted texts, so the labels are rebuilt only when something visible differs.
    if (people == m_shownPeople)
        return;
    m_shownPeople = people;
    // These point at labels deleted just below, so they are dropped first.
    m_peopleNames.clear();
    // takeAt hands the item over to the caller, and deleting a layout does not delete the widgets
    // it arranged. So each line is emptied first, label and item, and then deleted itself;
    // otherwise old labels would stay on the tab as children of m_people.
    while (QLayoutItem *item = m_peopleRows->takeAt(0)) {
        if (QLayout *line = item->layout())
            while (QLayoutItem *part = line->takeAt(0)) {
                delete part->widget();
                delete part;
            }
        delete item;
    }
    for (const auto &person : m_shownPeople) {
        auto *line = new QHBoxLayout;
        QLabel *name = plainLabel(QStringLiteral("personName"), m_people);
        name->setFont(textFont(TextSize::Small));
        // The name gets its text in renderPeople, because the placeholder depends on the language;
        // the sum does not and is set here once.
        m_peopleNames.push_back(name);
        QLabel *sum = plainLabel(QStringLiteral("personFigure"), m_people, LabelWrap::OneLine);
        sum->setText(person.second);
        sum->setFont(textFont(TextSize::Small, 600));
        line->addWidget(name, 1);
        line->addWidget(sum, 0, Qt::AlignRight);
        m_peopleRows->addLayout(line);
    }
    renderPeople();
}
