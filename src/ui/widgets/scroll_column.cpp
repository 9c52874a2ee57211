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
