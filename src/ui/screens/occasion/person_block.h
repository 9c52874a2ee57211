#pragma once

#include "core/util/data.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class Pill;
class QLabel;
class QVBoxLayout;

// One person of the work split: name and role, pills of their tasks, rites, money and men and
// material, and a warning line per clash and per overloaded day.
class PersonBlock : public QWidget {
    Q_OBJECT
public:
    explicit PersonBlock(QWidget *parent = nullptr);

    // Reads the person row (throws DocError for a value of the wrong type).
    void draw(const json::object &person);

    // The pills shown, in order.
    QStringList pillTexts() const;
    QStringList warningTexts() const;

private:
    struct Person {
        QString name;
        std::optional<QString> role;
        qint64 open = 0, rites = 0, late = 0, items = 0, itemsOpen = 0;
        bool hasHeads = false;
        double used = 0, planned = 0;
        struct Clash {
            QString date, when, a, b;
        };
        std::vector<Clash> clashes;
        std::vector<std::pair<QString, QString>> busy; // date, number of tasks
    };
    static Person read(const json::object &row);
    void render();
    void setWarnings(QVBoxLayout *box, std::vector<QLabel *> &labels, int count, const QColor &color);

    Person m_person;
    QLabel *m_name;
    Pill *m_work;
    Pill *m_late;
    Pill *m_money;
    Pill *m_items;
    QVBoxLayout *m_clashBox;
    QVBoxLayout *m_busyBox;
    std::vector<QLabel *> m_clashes;
    std::vector<QLabel *> m_busy;
};
