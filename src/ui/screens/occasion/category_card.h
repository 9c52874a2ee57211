#pragma once

#include "core/util/data.h"
#include "ui/screens/occasion/arrange_line.h"
#include "ui/widgets/keyed_widgets.h"
#include "ui/widgets/section_card.h"

// The men-and-material lines of one category, titled with the category and how many of its
// lines are arranged.
class CategoryCard : public SectionCard {
    Q_OBJECT
public:
    explicit CategoryCard(QWidget *parent = nullptr);

    void draw(const OccasionRef &occasion, const QString &category, const std::vector<ItemLine> &lines);

    const QString &category() const { return m_category; }
    std::vector<ArrangeLine *> lines() const { return m_lines.rows(); }

private:
    void render();

    QString m_category;
    int m_got = 0;
    int m_count = 0;
    QVBoxLayout *m_box;
    KeyedRows<ArrangeLine> m_lines;
};
