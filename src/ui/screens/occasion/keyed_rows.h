#pragma once

#include "core/occ/occ.h"
#include "core/util/data.h"
#include "ui/screens/occasion/occasion_row.h"

#include <QBoxLayout>
#include <QPointer>

#include <optional>
#include <unordered_map>
#include <vector>

// Keeps a column of row widgets in step with a list of the document's rows, keyed by their
// "id": a known row is drawn again in place, a new one is made, one no longer listed is retired,
// and the column follows the list's order. A row whose values are of the wrong type is left out.
// Row is an OccasionRow with update(const Occ &, const json::object &).
template <typename Row>
class KeyedRows {
public:
    // The rows go into the layout at index `at` onwards, before anything added after them.
    explicit KeyedRows(QBoxLayout *layout, int at = 0)
        : m_layout(layout)
        , m_at(at) {}

    // make(occ, row) answers a new Row for a row of the document.
    template <typename Make>
    void draw(const Occ &occ, const Rows &rows, Make make) {
        std::optional<LayoutPause> pause;
        std::unordered_map<qint64, QPointer<Row>> previous;
        previous.swap(m_rows);
        std::vector<Row *> order;
        order.reserve(rows.size());
        for (const json::object *row : rows) {
            try {
                const qint64 id = intOf(*row, "id");
                if (m_rows.count(id))
                    continue; // the same id twice: shown once
                Row *widget = nullptr;
                if (auto it = previous.find(id); it != previous.end() && it->second) {
                    widget = it->second;
                    widget->update(occ, *row);
                    previous.erase(it);
                } else {
                    if (!pause)
                        pause.emplace(m_layout);
                    widget = make(occ, *row);
                    widget->show();
                }
                m_rows.emplace(id, widget);
                order.push_back(widget);
            } catch (const DocError &) {
            }
        }
        for (auto &[id, widget] : previous)
            if (widget)
                widget->retire();
        place(order);
    }

    // The row shown for an id, or null.
    Row *row(qint64 id) const {
        const auto it = m_rows.find(id);
        return it == m_rows.end() ? nullptr : it->second.data();
    }
    int size() const { return int(m_order.size()); }
    // The rows in their order on screen.
    std::vector<Row *> rows() const {
        std::vector<Row *> out;
        for (const QPointer<Row> &row : m_order)
            if (row)
                out.push_back(row);
        return out;
    }

private:
    // Holds the column's layout back while rows are made and shown: a row shown in a visible
    // column lays the column, and every layout above it, out at once, so a hundred new rows
    // would lay the list out a hundred times. The column is laid out once, when the layout
    // system next gets to it.
    class LayoutPause {
    public:
        explicit LayoutPause(QLayout *layout)
            : m_layout(layout)
            , m_was(layout->isEnabled()) {
            m_layout->setEnabled(false);
        }
        ~LayoutPause() {
            m_layout->setEnabled(m_was);
            m_layout->invalidate();
        }
        LayoutPause(const LayoutPause &) = delete;
        LayoutPause &operator=(const LayoutPause &) = delete;

    private:
        QLayout *m_layout;
        bool m_was;
    };

    void place(const std::vector<Row *> &order) {
        bool same = order.size() == m_order.size();
        for (size_t i = 0; same && i < order.size(); ++i)
            same = m_order[i] == order[i];
        if (same)
            return;
        for (Row *row : order)
            m_layout->removeWidget(row);
        int index = m_at;
        for (Row *row : order)
            m_layout->insertWidget(index++, row);
        m_order.assign(order.begin(), order.end());
    }

    QBoxLayout *m_layout;
    int m_at;
    std::unordered_map<qint64, QPointer<Row>> m_rows;
    std::vector<QPointer<Row>> m_order;
};
