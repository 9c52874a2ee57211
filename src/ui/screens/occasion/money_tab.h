#pragma once

#include "core/occ/money_section.h"
#include "ui/screens/occasion/budget_head_row.h"
#include "ui/screens/occasion/gift_row.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/occasion_tab.h"
#include "ui/screens/occasion/payment_row.h"
#include "ui/widgets/keyed_widgets.h"

#include <QString>

#include <array>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QVBoxLayout;
class RowBudget;
class SectionCard;
class StatCard;

// The occasion's money: four figures, the payments still to make, the budget by head with a bar
// per head and the money given to each person, the payments made, and the gift register. The
// service works out every total; the tab orders the due payments and fills the bars.
class MoneyTab : public OccasionTab {
    Q_OBJECT
public:
    explicit MoneyTab(QWidget *parent = nullptr);

    void draw(const Occ &occ) override;

    std::vector<PaymentRow *> duePayments() const { return m_due.rows(); }
    std::vector<PaymentRow *> paidPayments() const { return m_paid.rows(); }
    std::vector<BudgetHeadRow *> heads() const { return m_heads.rows(); }
    std::vector<GiftRow *> gifts() const { return m_gifts.rows(); }

private:
    SectionCard *card(const QString &objectName, QWidget *child);
    static QWidget *body(QVBoxLayout *rows, QWidget *parent);
    void drawFigures(const MoneySection &money);
    void drawPayments(KeyedRows<PaymentRow> &list, RowBudget &budget, const Occ &occ,
                      const std::vector<Payment> &payments);
    void drawGifts(const Occ &occ, const std::vector<Gift> &gifts);
    void drawHeads(const Occ &occ, const std::vector<BudgetHead> &heads);
    void drawPeople(const std::vector<MoneySection::Spender> &spenders);
    void renderPeople();
    void renderTexts();

    OccasionRef m_occasion;
    std::array<StatCard *, 4> m_figures{};
    std::array<QString, 4> m_values;
    QPushButton *m_addPayment;
    SectionCard *m_dueCard = nullptr;
    QVBoxLayout *m_dueRows;
    KeyedRows<PaymentRow> m_due;
    RowBudget *m_dueBudget = nullptr;
    SectionCard *m_budgetCard = nullptr;
    QVBoxLayout *m_headRows;
    KeyedWidgets<int, BudgetHeadRow> m_heads;
    QPushButton *m_newHead;
    QWidget *m_people;
    QVBoxLayout *m_peopleRows;
    std::vector<std::pair<QString, QString>> m_shownPeople; // who, figure
    std::vector<QLabel *> m_peopleNames;
    SectionCard *m_paidCard = nullptr;
    QVBoxLayout *m_paidRows;
    KeyedRows<PaymentRow> m_paid;
    RowBudget *m_paidBudget = nullptr;
    SectionCard *m_giftCard = nullptr;
    QLabel *m_giftNote;
    std::pair<QString, QString> m_giftSums; // received, given
    QVBoxLayout *m_giftRows;
    KeyedRows<GiftRow> m_gifts;
    RowBudget *m_giftBudget = nullptr;
    QPushButton *m_addGift;
};
