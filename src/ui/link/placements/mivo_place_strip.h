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

    void setItems(const QList<Placement> &items);
    // Holds the strip within 30 % of this height.
    void setHostHeight(int height);
    QSize sizeHint() const override;

Q_SIGNALS:
    void closeRequested(const QString &id);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_body;
    QVBoxLayout *m_rows;
    QList<Placement> m_items; // the placements the rows show
    int m_hostHeight = 0;
};

} // namespace mivoplaces
