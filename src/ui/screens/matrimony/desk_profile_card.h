#pragma once

#include "core/matri/desk_profile.h"
#include "ui/widgets/tap_area.h"

#include <QList>
#include <QPointer>

class Avatar;
class GlyphButton;
class QAction;
class QLabel;
class QMenu;

// A profile on the owner's desk: photo, name and age, where and what, who posted it, its state,
// verified mark and open reports; tapped it opens the profile; its menu offers what fits its state.
class DeskProfileCard : public TapArea {
    Q_OBJECT
public:
    explicit DeskProfileCard(QWidget *parent = nullptr);

    void draw(const DeskProfile &profile);
    qint64 id() const { return m_profile.id; }
    // The menu's entries as offered now, in order; each action's data is its value.
    QList<QAction *> menuEntries() const { return m_entries; }

Q_SIGNALS:
    // A menu entry was chosen.
    void chosen(const DeskAction &action);

private:
    void drawTexts();
    void openMenu();

    DeskProfile m_profile;
    Avatar *m_avatar;
    QLabel *m_title;
    QLabel *m_subtitle;
    GlyphButton *m_menuButton;
    QList<QAction *> m_entries;
    QPointer<QMenu> m_menu;
};
