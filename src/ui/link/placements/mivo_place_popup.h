#pragma once

#include "core/link/placements/placement.h"

#include <QWidget>

#include <optional>

class QScrollArea;

namespace mivoplaces {

// The pop-up placement: darkens the whole window (black at 54 %, blocking the page beneath) and
// shows one placement drawn full on a card in the middle, at most 520 wide, 18 from the edges,
// scrolling when it is taller than the window. It goes only when the placement is closed.
class Popup : public QWidget {
    Q_OBJECT
public:
    explicit Popup(QWidget *parent = nullptr);

    // Shows the placement, or hides the layer without one.
    void setItem(const std::optional<Placement> &item);
    QWidget *card() const { return m_card; }

Q_SIGNALS:
    void closeRequested(const QString &id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCard();

    QWidget *m_card;
    QScrollArea *m_scroll;
    QWidget *m_item = nullptr;
};

} // namespace mivoplaces
