#pragma once

#include "ui/theme/hud_panel.h"

class GlyphLabel;
class QLabel;
class QVBoxLayout;
class ExpandHead;

// A HUD card whose head (title, subtitle, chevron) opens and closes the body below it. The
// open state belongs to the tile: drawing its texts again leaves it as the user set it.
class ExpandTile : public HudPanel {
    Q_OBJECT
public:
    explicit ExpandTile(bool expanded, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setSubtitle(const QString &subtitle);
    QString subtitle() const;

    bool isExpanded() const;
    void setExpanded(bool expanded);
    ExpandHead *head() const { return m_head; }
    // Where the body's widgets go.
    QVBoxLayout *body() const { return m_bodyLayout; }

private:
    void render();

    ExpandHead *m_head;
    QLabel *m_title;
    QLabel *m_subtitle;
    GlyphLabel *m_chevron;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
};
