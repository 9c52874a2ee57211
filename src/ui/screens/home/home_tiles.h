#pragma once

#include "core/occ/festival.h"
#include "core/occ/home_occasion.h"
#include "core/occ/home_way.h"
#include "ui/widgets/tap_area.h"

class Pill;
class ProgressRow;
class QLabel;
class QVBoxLayout;

// The parts of the home screen that show one row of the home document. Each is tapped anywhere
// to open what it stands for (clicked()) and draws its record again in place.

// An occasion in planning: countdown, place, progress and what is late or due this week.
class OccasionCard : public TapArea {
    Q_OBJECT
public:
    explicit OccasionCard(QWidget *parent = nullptr);
    void draw(const HomeOccasion &occasion);

private:
    QLabel *m_title;
    Pill *m_days;
    QLabel *m_when;
    ProgressRow *m_progress;
    QLabel *m_count;
    QLabel *m_flag;
};

// A festival coming up, in the sideways row.
class FestivalTile : public TapArea {
    Q_OBJECT
public:
    explicit FestivalTile(QWidget *parent = nullptr);
    void draw(const Festival &festival);

private:
    QLabel *m_name;
    QLabel *m_when;
};

// A way of a section: emoji, name, tradition, and "our way" for the family's own.
class WayTile : public TapArea {
    Q_OBJECT
public:
    explicit WayTile(QWidget *parent = nullptr);
    void draw(const HomeWay &way);

private:
    QLabel *m_emoji;
    QLabel *m_name;
    QLabel *m_tradition;
    Pill *m_own;
    QLabel *m_chevron;
};

// A finished or cancelled occasion: its title over its day and status.
class FinishedRow : public TapArea {
    Q_OBJECT
public:
    explicit FinishedRow(QWidget *parent = nullptr);
    void draw(const HomeOccasion &occasion);

private:
    QLabel *m_title;
    QLabel *m_when;
};

// A heading of the home screen's list: bold, larger than body text, with space above it.
QLabel *homeHeading(const QString &objectName);
