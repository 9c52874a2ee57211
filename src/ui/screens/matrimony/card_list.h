#pragma once

#include "core/matri/profile_card.h"
#include "ui/widgets/kept_heights.h"
#include "ui/widgets/keyed_widgets.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class MCard;
class QScrollArea;
class QVBoxLayout;

// A column of list cards over a list of short cards, keyed by profile id, that holds cards only
// where they can be seen: those within a screenful of the scroll area's view are made, the
// others are room of their height, so a long answer costs
// about what a few screens cost, however far it is scrolled. A card keeps the height it was
// laid out at when it goes; one never made yet is taken to be as high as the cards made. A card
// that does not read is left out; an id listed twice shows once.
class CardList : public QWidget {
    Q_OBJECT
public:
    // scroll: the scroll area showing the column; onTap runs with a card's profile id.
    CardList(QScrollArea *scroll, std::function<void(qint64)> onTap, QWidget *parent = nullptr);
    ~CardList() override;

    // Shows the cards (a copy is kept).
    void show(const std::vector<ProfileCard> &cards);
    // The cards made now, in order.
    std::vector<MCard *> cards() const { return m_rows.rows(); }
    // How many cards are listed, made or not.
    int total() const { return int(m_ids.size()); }

    static constexpr int kSpacing = 10;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Window {
        size_t first = 0;
        size_t last = 0; // one past
        bool operator==(const Window &) const = default;
    };

    void later();
    void place();
    void letFocusGo(Window window);
    void keepHeights();
    Window wanted() const;
    void drawWindow(Window window);
    void sizeRoom();
    int heightOf(size_t index) const;

    QPointer<QScrollArea> m_scroll;
    std::function<void(qint64)> m_onTap;
    QVBoxLayout *m_column;
    QWidget *m_above; // room for the cards before the window
    QWidget *m_below; // room for the cards after it
    KeyedWidgets<qint64, MCard> m_rows;
    std::vector<qint64> m_ids;                      // distinct, in order
    std::unordered_map<qint64, ProfileCard> m_byId; // the card of each id
    KeptHeights m_heights{120};         // as laid out, by id; a card is first taken to be 120 px high
    std::unordered_set<qint64> m_drawn; // made and drawn from the answer shown
    Window m_window;
    bool m_pending = false;
};
