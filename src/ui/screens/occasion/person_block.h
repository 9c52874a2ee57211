#pragma once

#include "core/occ/work_share.h"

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

    void draw(const WorkShare &person);

    // The pills shown, in order.
    QStringList pillTexts() const;
    QStringList warningTexts() const;

private:
    void render();
    void setWarnings(QVBoxLayout *box, std::vector<QLabel *> &labels, int count, const QColor &color);

    WorkShare m_person;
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
