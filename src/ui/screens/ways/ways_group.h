#pragma once

#include "core/ways/ways_section.h"
#include "ui/widgets/keyed_widgets.h"

#include <QString>
#include <QWidget>

class QLabel;
class WayCard;

// One section of the ways list: a heading of its emoji and label over a card per way, kept by
// the way's key so that a reload redraws the cards in place.
class WaysGroup : public QWidget {
    Q_OBJECT
public:
    explicit WaysGroup(QWidget *parent = nullptr);

    void draw(const WaysSection &section);
    // The card of a way, or null.
    WayCard *card(const QString &key) const { return m_cards.row(key); }

Q_SIGNALS:
    void openRequested(const QString &key);
    void toggleRequested(WayCard *card);

private:
    QLabel *m_heading;
    KeyedWidgets<QString, WayCard> m_cards;
};
