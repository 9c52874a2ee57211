#pragma once

#include "core/util/data.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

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

    // summary: the rsvp_summary section; guests: the number of guest rows (the invited count
    // when the summary has none).
    void draw(const json::object &summary, qint64 guests);

private:
    struct Summary {
        qint64 replied = 0, invited = 0, yes = 0, maybe = 0, no = 0, rooms = 0;
        std::vector<std::pair<QString, qint64>> perFunction;
        std::vector<std::pair<QString, qint64>> food;
        QStringList arrivals;
        QStringList messages;
        bool operator==(const Summary &) const = default;
    };
    static Summary read(const json::object &summary, qint64 guests);
    void render();
    void fillTable(QGridLayout *grid, const std::vector<std::pair<QString, qint64>> &rows);

    Summary m_summary;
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
