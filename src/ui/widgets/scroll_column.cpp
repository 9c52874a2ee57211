#include "ui/widgets/scroll_column.h"

#include "ui/theme/hud_background.h"

#include <QVBoxLayout>

ScrollColumn::ScrollColumn(const QString &objectName, int spacing, QWidget *parent)
    : QScrollArea(parent)
    , m_content(new QWidget)
    , m_column(new QVBoxLayout(m_content)) {
    setObjectName(objectName);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->setContentsMargins(16, 12, 16, 24);
    m_column->setSpacing(spacing);
    setWidget(m_content);
}

bool ScrollColumn::event(QEvent *event) {
    // A column moved before it ever showed (a page built, then put in its frame) is styled again
    // on the way, and a scroll area measures its whole content then, at a size it never shows.
    // It is measured when it first gets its size in place, which it has not heard of yet.
    if (event->type() == QEvent::StyleChange && !isVisible() && testAttribute(Qt::WA_PendingResizeEvent))
        return QAbstractScrollArea::event(event);
    return QScrollArea::event(event);
}

ScrollColumn *ScrollColumn::fill(QWidget *page, const QString &objectName, Backdrop backdrop) {
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new ScrollColumn(objectName);
    if (backdrop == Backdrop::Page)
        layout->addWidget(new HudBackground(scroll));
    else
        layout->addWidget(scroll);
    return scroll;
}
