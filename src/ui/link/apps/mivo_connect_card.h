#pragma once

#include "ui/theme/hud_panel.h"

#include <QHash>
#include <QString>

class FlowLayout;
class QLabel;
class QPushButton;
class QWidget;
class Spinner;

// The apps page's card that shares the user's details with the other family applications: what
// it does, one chip per detail that has a value (or a note that there is nothing to share), and
// "Connect", enabled while something is shown and no write runs.
class MivoConnectCard : public HudPanel {
    Q_OBJECT
public:
    explicit MivoConnectCard(QWidget *parent = nullptr);

    void draw(const QHash<QString, QString> &profile, bool connecting);
    QPushButton *connectButton() const { return m_connect; }

Q_SIGNALS:
    void connectClicked();

private:
    QLabel *m_title;
    QLabel *m_about;
    QWidget *m_chips;
    FlowLayout *m_chipsLayout;
    QLabel *m_nothing;
    QPushButton *m_connect;
    Spinner *m_spinner;
};
