#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class GlyphButton;
class QLabel;

// One row of the owner's moderation lists (a review or a directory vendor): a title, the lines
// below it and a menu of decisions.
class ModerationRow : public QWidget {
    Q_OBJECT
public:
    // One decision of the menu: its translated label, the action posted and whether it destroys.
    struct Entry {
        QString label;
        QString act;
        bool danger = false;
    };
    // Called with the chosen action.
    using OnChoice = std::function<void(const QString &act)>;

    explicit ModerationRow(OnChoice onChoice, QWidget *parent = nullptr);

    // Shows the texts (as plain text) and offers the entries, in order; a muted title is greyed.
    void draw(const QString &title, const QString &lines, bool mutedTitle, const std::vector<Entry> &entries);

    QString title() const;
    QString lines() const;
    bool isTitleMuted() const { return m_muted; }

private:
    void openMenu();

    OnChoice m_onChoice;
    QLabel *m_title;
    QLabel *m_lines;
    GlyphButton *m_menuButton;
    bool m_muted = false;
};
