#pragma once

#include "core/occ/reply_summary.h"

#include <QString>
#include <QWidget>

class LineList;
class QGridLayout;
class QLabel;

// What the guests answered on their reply pages, as the service summed it up: how many replied
// and said yes, maybe or no, and once anyone has replied, the people per function, the food
// choices, the rooms needed, the arrivals and the first twelve messages.
class GuestReplies : public QWidget {
    Q_OBJECT
public:
    explicit GuestReplies(QWidget *parent = nullptr);

    void draw(const ReplySummary &summary);

private:
    void render();
    void fillTable(QGridLayout *grid, const std::vector<ReplySummary::Count> &rows);

    ReplySummary m_summary;
    bool m_drawn = false;
    QLabel *m_line;
    QWidget *m_details;
    QLabel *m_functionsCaption;
    QGridLayout *m_functions;
    QLabel *m_foodCaption;
    QGridLayout *m_food;
    QLabel *m_rooms;
    QLabel *m_arrivalsCaption;
    LineList *m_arrivals; // one line per arriving guest: thousands at a big wedding
    QLabel *m_messagesCaption;
    QLabel *m_messages;
};
