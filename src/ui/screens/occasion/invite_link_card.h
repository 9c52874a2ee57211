#pragma once

#include "core/util/data.h"
#include "ui/screens/occasion/occasion_row.h"

#include <QString>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

// The occasion's open invitation link, one link for a group or a printed card: a button that
// makes it when there is none, else the link with Share, Copy link, New link and Switch off, and
// how many guests it has added.
class InviteLinkCard : public QWidget {
    Q_OBJECT
public:
    explicit InviteLinkCard(QWidget *parent = nullptr);

    // link: the open link (none when off); added: guests who joined through it.
    void draw(const OccasionRef &occasion, const std::optional<QString> &link, qint64 added);

private:
    void render();
    void share();
    void copy();

    OccasionRef m_occasion;
    std::optional<QString> m_link;
    qint64 m_added = 0;
    QPushButton *m_make;
    QWidget *m_shown;
    QLabel *m_address;
    QPushButton *m_share;
    QPushButton *m_copy;
    QPushButton *m_renew;
    QPushButton *m_off;
    QLabel *m_addedLine;
};
