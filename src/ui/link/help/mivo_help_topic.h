#pragma once

#include "core/link/help/help_topic.h"
#include "ui/theme/hud_panel.h"

class CappedLabel;
class ExpandHead;
class QLabel;
class QVBoxLayout;

// One help topic as a card: its icon, title and summary (two lines at most) in a head that
// opens the purpose, the numbered steps, how it works and the tips below it.
class MivoHelpTopic : public HudPanel {
    Q_OBJECT
public:
    explicit MivoHelpTopic(bool expanded, QWidget *parent = nullptr);

    // Shows a topic; a field that does not read shows nothing.
    void draw(const HelpTopic &topic);

    bool isExpanded() const;
    ExpandHead *head() const { return m_head; }

private:
    void drawBody();
    void addList(const QString &heading, const QStringList &items, bool numbered);

    HelpTopic m_topic;
    ExpandHead *m_head;
    QLabel *m_icon;
    QLabel *m_title;
    CappedLabel *m_summary;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
};
