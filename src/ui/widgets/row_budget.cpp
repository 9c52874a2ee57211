#include "ui/widgets/row_budget.h"

#include "ui/widgets/screen_order.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

RowBudget::RowBudget(QBoxLayout *rows, int at, std::function<void()> more)
    : QObject(rows->parentWidget())
    , m_rows(rows)
    , m_at(at)
    , m_more(std::move(more))
    , m_rest(new QWidget(rows->parentWidget())) {
    m_rest->setObjectName(QStringLiteral("rowsNotMadeYet"));
    m_rest->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_rest->hide();
    m_rows->insertWidget(at, m_rest);
    connect(qApp, &QApplication::focusChanged, this, [this] { later(); });
}

RowBudget::~RowBudget() = default;

void RowBudget::drew(int made, int total) {
    m_made = made;
    m_total = total;
    watchScroll();
    sizeRest();
    later();
}

void RowBudget::watchScroll() {
    if (m_scroll)
        return;
    for (QWidget *up = m_rows->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            m_scroll = scroll;
            break;
        }
    }
    if (!m_scroll)
        return;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &RowBudget::later);
    connect(bar, &QScrollBar::rangeChanged, this, &RowBudget::later);
    m_scroll->viewport()->installEventFilter(this);
}

bool RowBudget::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Resize)
        later();
    return QObject::eventFilter(watched, event);
}

// Checks once the events that led here (a pass, a scroll, a resize) have been dealt with, so
// that the rows made last have their places.
void RowBudget::later() {
    if (m_pending || m_limit >= m_total)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &RowBudget::check, Qt::QueuedConnection);
}

void RowBudget::check() {
    m_pending = false;
    if (!m_scroll || m_limit >= m_total || !m_rest->isVisible())
        return;
    measure();
    sizeRest();
    const int view = m_scroll->viewport()->height();
    // How far past the rows made a screenful beyond what the user has reached goes.
    const int ahead = reached() + view - m_rest->y();
    if (ahead < 0)
        return;
    const int rows = std::max(kStep, ahead / m_rowHeight + 1);
    m_limit = std::min(m_total, m_made + rows);
    m_more();
    // The rows made now stand last in the focus chain: Tab must lead from one row to the next.
    followScreenOrder(m_scroll->widget());
}

void RowBudget::measure() {
    if (m_made <= 0 || m_rows->count() <= m_at)
        return;
    const QRect first = m_rows->itemAt(m_at)->geometry();
    if (first.isEmpty())
        return; // not laid out yet
    const int height = (m_rest->y() - first.top()) / m_made;
    if (height > 0)
        m_rowHeight = height;
}

int RowBudget::reached() const {
    QWidget *holder = m_rows->parentWidget();
    const QWidget *view = m_scroll->viewport();
    int bottom = holder->mapFrom(view, QPoint(0, view->height())).y();
    const QWidget *focus = QApplication::focusWidget();
    if (focus && holder->isAncestorOf(focus))
        bottom = std::max(bottom, focus->mapTo(holder, QPoint(0, focus->height())).y());
    return bottom;
}

void RowBudget::sizeRest() {
    // Rows past the limit that do not read are not made at all: no space is kept for them.
    const int left = m_limit >= m_total ? 0 : m_total - m_made;
    if (left <= 0) {
        m_rest->hide();
        return;
    }
    const int height = left * m_rowHeight;
    if (!m_rest->isVisibleTo(m_rows->parentWidget()) || std::abs(m_rest->height() - height) > m_rowHeight)
        m_rest->setFixedHeight(height);
    m_rest->show();
}
