#pragma once

#include "core/link/placements/placement.h"

#include <QList>
#include <QScrollArea>

class QVBoxLayout;

namespace mivoplaces {

// A raised strip of placements, one under the other, full width and compact; at most 30 % of
// its host's height, scrolling when its items need more.
class Strip : public QScrollArea {
    Q_OBJECT
public:
    explicit Strip(const QString &objectName, QWidget *parent = nullptr);

    // Shows the placements; a strip that was hidden takes its size for the given width first, so
    // that its rows are laid out once, at the width they keep.
    void setItems(const QList<Placement> &items, int width);
    // Holds the strip within 30 % of this height.
    void setHostHeight(int height);
    QSize sizeHint() const override;

Q_SIGNALS:
    void closeRequested(const QString &id);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The strip's size at a width: as tall as its rows need there, within its smallest and greatest
    // heights.
    QSize sizeAt(int width);
    // The rows' height at a width of the strip's inside (their texts and buttons wrap).
    int rowsHeight(int width) const;

    QWidget *m_body;
    QVBoxLayout *m_rows;
    QList<Placement> m_items; // the placements the rows show
    int m_hostHeight = 0;
};

} // namespace mivoplaces
