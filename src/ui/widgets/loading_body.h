#pragma once

#include <QString>

class EmptyState;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class Spinner;

// The body of a page that loads what it shows: the page background holding a spinner and an
// empty state (for while there is nothing to show) above a scrolling column for the content.
struct LoadingBody {
    Spinner *spinner;
    EmptyState *empty;
    QScrollArea *scroll;
    QWidget *content;
    QVBoxLayout *column;
};

// The column of a page's body over the page background; page must not have a layout yet.
QVBoxLayout *backgroundColumn(QWidget *page);

// Lays the body out in page, which must not have a layout yet.
LoadingBody buildLoadingBody(QWidget *page, const QString &emptyIcon, const QString &emptyName,
                             const QString &scrollName);
