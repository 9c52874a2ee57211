#pragma once

#include "core/link/placements/placement.h"

#include <QColor>
#include <QFrame>

#include <optional>

class QPushButton;
class QVBoxLayout;

namespace mivoplaces {

// One placement, drawn compact (in a strip) or full (in the pop-up): its pieces by type on the
// left, over its background, and a close button at the top right.
class Item : public QFrame {
    Q_OBJECT
public:
    Item(const Placement &place, bool compact, QWidget *parent = nullptr);

    const QString &id() const { return m_place.id; }
    bool hasBackground() const { return m_bg1.has_value(); }
    const QColor &foreground() const { return m_fg; }

Q_SIGNALS:
    void closeRequested(const QString &id);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void drawPieces();
    void addImage();
    void addVideo();
    void addCountdown();
    void addButtons();
    void addCards();
    void addQuote();
    void addGeneral();
    void addTitle();
    void addLinkButton();
    QWidget *addLabel(const QString &text, const QColor &color, int pixelSize, bool bold = false,
                      bool italic = false);
    QPushButton *linkButton(const QString &label, const QString &url, bool ghost = false);

    Placement m_place;
    bool m_compact;
    std::optional<QColor> m_bg1;
    QColor m_bg2;
    QColor m_fg;
    QVBoxLayout *m_pieces;
};

} // namespace mivoplaces
