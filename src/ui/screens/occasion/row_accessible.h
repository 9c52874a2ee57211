#pragma once

#include <QAccessibleWidget>

class OccasionRow;

// A row of an occasion's list to assistive technology: an item named by its text (its details
// as the description), checked when its tick is; a row without a tick (a function of a day) is
// a group.
class RowAccessible : public QAccessibleWidget {
public:
    explicit RowAccessible(OccasionRow *row);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    OccasionRow *row() const;
};

// The factory that gives occasion rows their interface; nothing for any other object.
QAccessibleInterface *rowAccessible(const QString &className, QObject *object);
