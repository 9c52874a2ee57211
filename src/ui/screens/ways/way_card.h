#pragma once

#include "core/ways/way.h"
#include "ui/widgets/tap_area.h"

#include <QString>

class Pill;
class QGraphicsOpacityEffect;
class QLabel;
class QPushButton;

// One way of the ways list: its emoji, name and tradition, a pill for the family's own or changed
// way and one for a hidden way, and a button that shows or hides it. A tap on the card opens the
// way (clicked()); a hidden way is drawn faded.
class WayCard : public TapArea {
    Q_OBJECT
public:
    explicit WayCard(QWidget *parent = nullptr);

    void draw(const Way &way);
    const QString &key() const { return m_key; }
    bool hidden() const { return m_hidden; }
    // Off while the way's show or hide is being posted.
    void setPosting(bool posting);

Q_SIGNALS:
    // "Show" or "Hide" was pressed.
    void toggleRequested();

private:
    QString m_key;
    bool m_hidden = false;
    QLabel *m_emoji;
    QLabel *m_name;
    QLabel *m_tradition;
    Pill *m_own;
    Pill *m_hiddenPill;
    QPushButton *m_toggle;
    QGraphicsOpacityEffect *m_fade;
};
