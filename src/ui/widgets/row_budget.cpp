#include "ui/widgets/row_budget.h"

#include "core/util/log.h"
#include "ui/widgets/screen_order.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <unordered_set>

RowBudget::RowBudget(QBoxLayout *rows, int at, std::function<void()> more,
                     std::function<QWidget *(qint64)> rowOf)
    : QObject(rows->parentWidget())
    , m_rows(rows)
    , m_at(at)
    , m_more(std::move(more))
    , m_rowOf(std::move(rowOf)) {
    m_rows->insertWidget(at, room(0));
    connect(qApp, &QApplication::focusChanged, this, [this] { later(); });
}

RowBudget::~RowBudget() = default;

bool RowBudget::wants(int index, qint64 key) const {
    if (m_focusKey == key)
        return true;
    return std::any_of(m_spans.begin(), m_spans.end(),
                       [index](const Span &span) { return index >= span.first && index < span.second; });
}

Rows RowBudget::pick(const Rows &rows, std::vector<qint64> &keys) const {
    Rows wantedRows;
    std::unordered_set<qint64> listed;
    for (const json::object *row : rows) {
        try {
            const qint64 id = intOf(*row, "id");
            if (!listed.insert(id).second)
                continue;
            keys.push_back(id);
            if (wants(int(keys.size()) - 1, id))
                wantedRows.push_back(row);
        } catch (const DocError &) {
            qCDebug(lcDoc) << "left out a row whose id does not read:" << caughtText();
        }
    }
    return wantedRows;
}

void RowBudget::drew(std::vector<qint64> keys) {
    m_keys = std::move(keys);
    if (m_heights.size() > m_keys.size()) {
        // Forgets the heights of rows no longer listed.
        m_heights.keepOnly({m_keys.begin(), m_keys.end()});
    }
    watchScroll();
    placeRooms();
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

// Checks once the events that led here (a pass, a scroll, a resize, the focus moving) have been
// dealt with, so that the rows made last have their places.
void RowBudget::later() {
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(this, &RowBudget::check, Qt::QueuedConnection);
}

void RowBudget::check() {
    m_pending = false;
    if (!m_scroll || !m_rows->parentWidget()->isVisible())
        return;
    layOut();
    keepHeights();
    const std::optional<int> focus = focusedIndex();
    m_focusKey = focus ? std::optional<qint64>(m_keys[size_t(*focus)]) : std::nullopt;
    std::vector<Span> spans = wanted();
    if (focus) // the focused row, and the rows Tab and Shift+Tab lead to from it
        spans.emplace_back(std::max(0, *focus - 1), std::min(total(), *focus + 2));
    std::sort(spans.begin(), spans.end());
    std::vector<Span> merged;
    for (const Span &span : spans) {
        if (!merged.empty() && span.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, span.second);
        else
            merged.push_back(span);
    }
    if (merged == m_spans) {
        placeRooms(); // rows laid out anew keep the rooms in step with their heights
        return;
    }
    m_spans = std::move(merged);
    m_more();
    // The rows made now stand last in the focus chain: Tab must lead from one row to the next.
    followScreenOrder(m_scroll->widget());
}

// Lays out at once what the last pass changed, from the list's column up to the scrolled page, so
// that the rows and rooms stand where they will be painted.
void RowBudget::layOut() const {
    for (QWidget *up = m_rows->parentWidget(); up && up != m_scroll->viewport(); up = up->parentWidget())
        if (QLayout *layout = up->layout())
            layout->activate();
}

void RowBudget::keepHeights() {
    for (const qint64 key : m_keys)
        if (const QWidget *row = m_rowOf(key);
            row && row->isVisible() && row->testAttribute(Qt::WA_Resized) && row->height() > 0)
            m_heights.keep(key, row->height());
}

std::optional<int> RowBudget::focusedIndex() const {
    const QWidget *focus = QApplication::focusWidget();
    QWidget *holder = m_rows->parentWidget();
    if (!focus || !holder->isAncestorOf(focus))
        return std::nullopt;
    for (size_t i = 0; i < m_keys.size(); ++i)
        if (const QWidget *row = m_rowOf(m_keys[i]); row && (row == focus || row->isAncestorOf(focus)))
            return int(i);
    return std::nullopt;
}

int RowBudget::heightOf(int index) const {
    return m_heights.of(m_keys[size_t(index)]);
}

int RowBudget::top() const {
    if (m_rooms.front()->isVisible() || m_keys.empty())
        return m_rooms.front()->y();
    const QWidget *first = m_rowOf(m_keys.front());
    return first ? first->y() : m_rooms.front()->y();
}

// The rows within a screenful of the view, above and below it.
std::vector<RowBudget::Span> RowBudget::wanted() const {
    const QWidget *view = m_scroll->viewport();
    if (m_heights.empty()) // nothing laid out yet
        return {{0, std::min(total(), kFirst)}};
    const QWidget *holder = m_rows->parentWidget();
    const int screen = view->height();
    const int from = holder->mapFrom(view, QPoint(0, 0)).y() - screen;
    const int to = from + 3 * screen;
    const int spacing = std::max(0, m_rows->spacing());
    Span span{total(), 0};
    int y = top();
    for (int i = 0; i < total() && y <= to; ++i) {
        const int height = heightOf(i);
        if (y + height >= from) {
            span.first = std::min(span.first, i);
            span.second = i + 1;
        }
        y += height + spacing;
    }
    if (span.second == 0)
        return {};
    return {span};
}

QWidget *RowBudget::room(size_t index) {
    while (m_rooms.size() <= index) {
        auto *widget = new QWidget(m_rows->parentWidget());
        widget->setObjectName(QStringLiteral("rowsNotMade"));
        widget->setAttribute(Qt::WA_TransparentForMouseEvents);
        widget->hide();
        m_rooms.push_back(widget);
    }
    return m_rooms[index];
}

void RowBudget::placeRooms() {
    // Each run of rows not made: where it starts among the column's rows made, and its height.
    struct Run {
        int before = 0; // rows made before it
        int height = 0;
        int rows = 0;
    };
    std::vector<Run> runs;
    const int spacing = std::max(0, m_rows->spacing());
    int made = 0;
    bool inRun = false;
    for (int i = 0; i < total(); ++i) {
        if (m_rowOf(m_keys[size_t(i)])) {
            ++made;
            inRun = false;
            continue;
        }
        if (!inRun)
            runs.push_back({made, 0, 0});
        inRun = true;
        runs.back().height += heightOf(i) + (runs.back().rows++ > 0 ? spacing : 0);
    }
    // The first room stands before the first row for good; a run there is its.
    size_t next = 1;
    std::vector<std::pair<QWidget *, int>> wantedPlaces; // a room and its index in the column
    for (const Run &run : runs) {
        QWidget *widget = run.before == 0 ? room(0) : room(next++);
        if (widget != m_rooms.front())
            wantedPlaces.emplace_back(widget, firstRow() + run.before + int(wantedPlaces.size()));
        if (widget->minimumHeight() != run.height || widget->maximumHeight() != run.height)
            widget->setFixedHeight(run.height);
        widget->show();
    }
    if (runs.empty() || runs.front().before != 0)
        m_rooms.front()->hide();
    for (size_t i = next; i < m_rooms.size(); ++i)
        m_rooms[i]->hide();
    // The rooms between rows are put in again only when the rows around them changed.
    bool placed = true;
    for (const auto &[widget, index] : wantedPlaces)
        placed = placed && m_rows->indexOf(widget) == index;
    for (size_t i = next; i < m_rooms.size(); ++i)
        placed = placed && m_rows->indexOf(m_rooms[i]) < 0;
    if (placed)
        return;
    for (size_t i = 1; i < m_rooms.size(); ++i)
        m_rows->removeWidget(m_rooms[i]);
    for (const auto &[widget, index] : wantedPlaces)
        m_rows->insertWidget(index, widget);
}
