#pragma once

#include "core/occ/member.h"
#include "ui/screens/occasion/occasion_row.h"

#include <QStringList>

#include <optional>

class GlyphButton;
class Pill;
class QAction;
class QLabel;
class QPushButton;

// The roles offered by the member form, stored in English and shown through t.
const QStringList &builtInRoles();
// The role the member form saves for what was typed: the built-in role whose translation it is,
// in English, else the text as typed (trimmed).
QString roleToSave(const QString &typed);

// One member of the team: name and role, how many duties, phone, and the buttons that open the
// duty card and share its link; a menu to change, renew the link or delete the member.
class MemberCard : public OccasionRow {
    Q_OBJECT
public:
    MemberCard(const Occ &occ, const Member &member, QWidget *parent = nullptr);

    void update(const Occ &occ, const Member &member);
    using QWidget::update;
    // The occasion's title, named in the duty text.
    void setTitle(const QString &title) { m_title = title; }

    qint64 memberId() const { return m_member.id; }
    // The text handed to the share facility: "Your duties for <title>: <link>".
    QString dutyText() const;

private:
    void render();
    void onMenu(QAction *action);
    void openCard();
    void shareLink();

    Member m_member;
    QString m_title; // the occasion's title
    QLabel *m_name;
    Pill *m_duties;
    GlyphButton *m_menuButton;
    QAction *m_edit;
    QAction *m_newKey;
    QAction *m_delete;
    QLabel *m_phone;
    QPushButton *m_open;
    QPushButton *m_share;
};

// Opens the member form (a new member without a row) and posts it to "team" while `from` is
// still shown.
QCoro::Task<void> editMember(QWidget *from, OccasionRef occasion, std::optional<qint64> memberId,
                             Fields initial);
