#include "ui/widgets/loading_body.h"

#include "ui/theme/hud_background.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/spinner.h"

#include <QVBoxLayout>

QVBoxLayout *backgroundColumn(QWidget *page) {
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    pageLayout->addWidget(new HudBackground(body));
    return column;
}

LoadingBody buildLoadingBody(QWidget *page, const QString &emptyIcon, const QString &emptyName,
                             const QString &scrollName) {
    QVBoxLayout *bodyLayout = backgroundColumn(page);

    auto *spinner = new Spinner;
    bodyLayout->addWidget(spinner, 0, Qt::AlignCenter);
    auto *empty = new EmptyState(emptyIcon, QString());
    empty->setObjectName(emptyName);
    bodyLayout->addWidget(empty);

    auto *scroll = new ScrollColumn(scrollName);
    bodyLayout->addWidget(scroll, 1);
    return {spinner, empty, scroll, scroll->content(), scroll->column()};
}
