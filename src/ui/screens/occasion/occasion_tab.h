#pragma once

#include <QWidget>

class Occ;
class OccasionRef;

// One tab of the occasion screen. The screen draws every tab again from a new Occ on each
// notice of the store; a tab updates its rows in place (keyed by row id) so that scroll
// position, expanded sections, focus and typed text survive.
//
// The Occ and the rows it answers live only until the next drawing: keep ids (the occasion id,
// row ids) and the store, never pointers into the document, across an await or a later click.
class OccasionTab : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void draw(const Occ &occ) = 0;

protected:
    // Draws the tab again from the store's current copy of the occasion (nothing without one):
    // for a tab that makes more of a long list's rows as they come into view.
    void drawAgain(const OccasionRef &occasion);
};
