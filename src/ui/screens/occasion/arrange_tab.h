#pragma once

#include "ui/screens/occasion/category_card.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/occasion_tab.h"
#include "ui/widgets/keyed_widgets.h"

#include <QStringList>

class QPushButton;
class QVBoxLayout;

// Everything the event needs, as arrangement lines grouped by category: worked out by the
// service from the guests and functions on request, then ticked, changed, given to someone,
// added to and deleted.
class ArrangeTab : public OccasionTab {
    Q_OBJECT
public:
    explicit ArrangeTab(QWidget *parent = nullptr);

    void draw(const Occ &occ) override;

    // The category cards in order on screen.
    std::vector<CategoryCard *> cards() const { return m_cards.rows(); }

private:
    void render();
    QCoro::Task<void> addLine();

    OccasionRef m_occasion;
    bool m_hasLines = false;
    QStringList m_groups; // the categories offered by the add form
    QVBoxLayout *m_column;
    QPushButton *m_make;
    KeyedWidgets<QString, CategoryCard> m_cards;
    QPushButton *m_add;
};
