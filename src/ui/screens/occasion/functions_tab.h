#pragma once

#include "ui/screens/occasion/function_card.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/occasion_tab.h"
#include "ui/widgets/keyed_widgets.h"

class ItemList;
class QPushButton;
class QVBoxLayout;
class SectionCard;

// The functions of the occasion, each with its rites and samagri checklist, then the things to
// get that belong to no function, and the button that adds a function from the library or anew.
class FunctionsTab : public OccasionTab {
    Q_OBJECT
public:
    explicit FunctionsTab(QWidget *parent = nullptr);

    void draw(const Occ &occ) override;

    std::vector<FunctionCard *> cards() const { return m_cards.rows(); }
    // The checklist of the things of no function (in its card, hidden when it has no lines).
    ItemList *otherItems() const { return m_otherItems; }

private:
    QCoro::Task<void> addFunction();

    OccasionRef m_occasion;
    QVBoxLayout *m_column;
    KeyedRows<FunctionCard> m_cards;
    SectionCard *m_other;
    ItemList *m_otherItems;
    QPushButton *m_add;
};
