#pragma once

#include "core/util/data.h"
#include "ui/widgets/kept_heights.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

class QBoxLayout;
class QScrollArea;
class QWidget;

// Which rows of a long list are made as widgets: those within a screenful of the scroll area's
// view, and the row holding the keyboard focus with its neighbours (so that Tab leads on to the
// next row). Rows far from the view are let go and made again when they come back; the focused
// row is never let go while it holds the focus. The rows not made keep their room: each run of
// them is one empty widget as high as those rows were when they were last laid out (a row never
// laid out is taken to be as high as the others on average), so the scroll bar is as long as the
// whole list and nothing on screen moves when rows come and go.
//
// The owner makes, in each pass, the rows that wants() names and then tells drew() the keys of
// every row listed, made or not, in order; more() asks it for a pass when other rows are wanted.
class RowBudget : public QObject {
    Q_OBJECT
public:
    // rows: the column the list stands in: its room before the first row at index `at`, its rows
    // from `at` + 1 on (firstRow()), made before any row is. more: a pass of the owner's.
    // rowOf: the widget made for a key, or null.
    RowBudget(QBoxLayout *rows, int at, std::function<void()> more, std::function<QWidget *(qint64)> rowOf);
    ~RowBudget() override;

    // Where the list's first row stands in the column.
    int firstRow() const { return m_at + 1; }
    // Whether the owner makes the row at this place of the list, with this key, in a pass.
    bool wants(int index, qint64 key) const;
    // After a pass: the keys of every row listed, in order.
    void drew(std::vector<qint64> keys);
    // How many rows are listed, made or not.
    int total() const { return int(m_keys.size()); }
    // For a list of document rows keyed by their integer "id": the rows wants() names, and the keys
    // of every row listed (a row without an id is left out, an id listed twice counts once).
    Rows pick(const Rows &rows, std::vector<qint64> &keys) const;
    // The same for records keyed by their id.
    template <class Record>
    std::vector<Record> pick(const std::vector<Record> &records, std::vector<qint64> &keys) const {
        std::vector<Record> wantedRecords;
        std::unordered_set<qint64> listed;
        for (const Record &record : records) {
            if (!listed.insert(record.id).second)
                continue;
            keys.push_back(record.id);
            if (wants(int(keys.size()) - 1, record.id))
                wantedRecords.push_back(record);
        }
        return wantedRecords;
    }

    static constexpr int kFirst = 30; // rows made before anything is laid out

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using Span = std::pair<int, int>; // rows from first to one past last

    void watchScroll();
    void later();
    void check();
    void layOut() const;
    void keepHeights();
    std::optional<int> focusedIndex() const;
    std::vector<Span> wanted() const;
    // The top of the list in the holder's content.
    int top() const;
    int heightOf(int index) const;
    // Sizes the rooms of the rows not made and puts them between the rows made.
    void placeRooms();
    QWidget *room(size_t index);

    QBoxLayout *m_rows;
    int m_at;
    std::function<void()> m_more;
    std::function<QWidget *(qint64)> m_rowOf;
    std::vector<QWidget *> m_rooms; // the first one stands at `at` for good
    QPointer<QScrollArea> m_scroll;
    std::vector<qint64> m_keys;
    std::vector<Span> m_spans{{0, kFirst}};
    std::optional<qint64> m_focusKey; // the row that holds the focus
    KeptHeights m_heights{56};        // as last laid out, by key; a row is first taken to be 56 px high
    bool m_pending = false;           // a check is on its way
};
