#pragma once

#include "core/api/api.h"
#include "core/store/events_store.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <string_view>

class Occ;
class QAction;
class QMenu;
class GlyphButton;
class TickBox;

// What a row keeps of its occasion for a later click or across a dialog: the occasion's id and
// its store, never the document (the document may be replaced on any notice of the store).
class OccasionRef {
public:
    OccasionRef() = default;
    explicit OccasionRef(const Occ &occ);

    qint64 id() const { return m_id; }
    EventsStore *store() const { return m_store; }

    // The suggestions under the store's current copy of the occasion; empty without one.
    QStringList sug(std::string_view key) const;
    // Posts one action of the occasion through Occ::act and reports its outcome on the screen
    // that holds `from` (on success the done text, when one is given); completes once the outcome
    // is reported.
    QCoro::Task<void> post(QWidget *from, const QString &path, Fields form, QString done = {}) const;

private:
    qint64 m_id = 0;
    QPointer<EventsStore> m_store;
};

// The screen a widget stands on: its page in the navigator, else its window.
QWidget *screenOf(QWidget *widget);

// Makes a double click on the widget count as one tap: its second press is dropped.
void singleTaps(QWidget *widget);

// A row of an occasion's list (a task, a rite), drawn again in place from each new document.
// A list that drops a row retires it; an action that follows a dialog is posted only while its
// row is still shown.
class OccasionRow : public QWidget {
    Q_OBJECT
public:
    explicit OccasionRow(const Occ &occ, QWidget *parent = nullptr);
    explicit OccasionRow(OccasionRef occasion, QWidget *parent = nullptr);

    const OccasionRef &occasion() const { return m_occasion; }

    // Takes the row off the screen for good; it is deleted soon after.
    void retire();
    bool isRetired() const { return m_retired; }
    // The row's tick box, or null for a row without one.
    TickBox *tick() const { return m_tick; }

protected:
    void setOccasion(const Occ &occ);
    void setOccasion(const OccasionRef &occasion) { m_occasion = occasion; }
    // The tick box of size 26 at the row's start; a double click counts as one tap.
    TickBox *makeTick(const QString &objectName);
    // The menu button at the row's end. Its menu (named after the button, + "Menu") is made on
    // the first press, from the entries the row adds with menuEntry, and opens below it.
    GlyphButton *makeMenuButton(const QString &objectName);
    // An entry of the menu: its value as the action's data, and its objectName.
    QAction *menuEntry(const QString &objectName, const QString &value);
    // Names the menu button after the row ("Menu for" the row's shown text), in the language
    // of the moment: the row calls it whenever it draws its text.
    void nameMenu(const QString &rowName);

private:
    void openMenu();

    OccasionRef m_occasion;
    bool m_retired = false;
    TickBox *m_tick = nullptr;
    GlyphButton *m_menuButton = nullptr;
    QMenu *m_menu = nullptr;
    QList<QAction *> m_menuEntries;
};
