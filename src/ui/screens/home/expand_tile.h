#pragma once

#include "ui/theme/hud_panel.h"

#include <functional>

class GlyphLabel;
class QLabel;
class QVBoxLayout;
class ExpandHead;

// A HUD card whose head (title, subtitle, chevron) opens and closes the body below it. The
// open state belongs to the tile: drawing its texts again leaves it as the user set it. A closed
// tile makes its body's rows only when it is first opened.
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
    // Draws the body's rows with draw: at once when the tile is open or its rows were drawn
    // before, else when it is first opened (with the last draw asked for until then).
    void drawBody(std::function<void()> draw);

private:
    void render();
    void keyBodyAfterHead();

    ExpandHead *m_head;
    QLabel *m_title;
    QLabel *m_subtitle;
    GlyphLabel *m_chevron;
    QWidget *m_body;
    QVBoxLayout *m_bodyLayout;
    std::function<void()> m_waitingBody; // the rows to draw when first opened
    bool m_bodyDrawn = false;
};
