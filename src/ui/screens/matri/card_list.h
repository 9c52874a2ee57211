#pragma once

#include "core/util/json_text.h"
#include "ui/widgets/keyed_widgets.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class MCard;
class QScrollArea;
class QVBoxLayout;

// A column of list cards over a list of short cards, keyed by profile id, that makes its cards
// as they come into view: the first screenful at once, more as the scroll area nears the end of
// what is made. A card that does not read is left out; an id listed twice shows once.
class CardList : public QWidget {
    Q_OBJECT
public:
    // scroll: the scroll area showing the column; onTap runs with a card's profile id.
    CardList(QScrollArea *scroll, std::function<void(qint64)> onTap, QWidget *parent = nullptr);
    ~CardList() override;

    // Shows the cards (a copy is kept) with the document's option lists.
    void show(const json::array &cards, const json::object &opts);
    // The cards made so far, in order.
    std::vector<MCard *> cards() const { return m_rows.rows(); }
    int total() const { return int(m_cards.size()); }

    static constexpr int kStep = 12; // cards made at a time

private:
    void draw();
    void moreWhenNearEnd();

    QPointer<QScrollArea> m_scroll;
    std::function<void(qint64)> m_onTap;
    QVBoxLayout *m_column;
    KeyedWidgets<qint64, MCard> m_rows;
    json::array m_cards;
    json::object m_opts;
    int m_limit = kStep;
};
