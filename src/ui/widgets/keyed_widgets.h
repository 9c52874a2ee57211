#pragma once

#include "core/util/data.h"
#include "core/util/log.h"

#include <QBoxLayout>
#include <QPointer>
#include <QWidget>

#include <map>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Keeps a column of widgets in step with a list of rows, by the key of each row. A key seen
// before gets its old widget back, drawn again in place (its state, such as an expanded part or
// focus, survives); a new key gets a new widget; the widget of a key no longer listed is retired
// (retire() when the widget has one, else hidden and deleted soon after). The column is placed
// again only when the order changed, and it is laid out once after a pass that made widgets.
//
// A whole pass over document rows keyed by their "id", for widgets with update(occ, row):
//   rows.draw(occ, occ.tasks(), [](const Occ &o, const json::object &row) { return new TaskRow(o, row); });
// A row whose values are of the wrong type (DocError) is left out; an id listed twice shows once.
//
// A pass by any key, for widgets with draw(row):
//   cards.drawRows(rows, keyOf, [](const QString &key) { return new Card; });
// or step by step, where one pass draws its widgets in its own way:
//   cards.begin();
//   for (const auto *row : rows)
//       cards.take(keyOf(*row), [] { return new Card; })->show(*row);
//   cards.finish();
template <typename Key, typename W>
class KeyedWidgets {
    // Hashed where the key can be hashed, ordered otherwise (pairs and other composite keys).
    template <typename V>
    using Map = std::conditional_t<std::is_default_constructible_v<std::hash<Key>>,
                                   std::unordered_map<Key, V>, std::map<Key, V>>;

public:
    // The widgets sit in the layout from index `at` on, before anything added after them.
    explicit KeyedWidgets(QBoxLayout *layout, int at = 0)
        : m_layout(layout)
        , m_at(at) {}
    ~KeyedWidgets() { resume(); }
    KeyedWidgets(const KeyedWidgets &) = delete;
    KeyedWidgets &operator=(const KeyedWidgets &) = delete;

    // Starts a pass: every widget not taken again before finish() is retired then.
    void begin() {
        m_previous.swap(m_widgets);
        m_widgets.clear();
        m_taken.clear();
    }

    // The widget of the key: the one it had, or make(). A key taken twice in one pass answers the
    // same widget at its first place.
    template <typename Make>
    W *take(const Key &key, Make make) {
        if (const auto it = m_widgets.find(key); it != m_widgets.end())
            return it->second;
        W *widget = previous(key);
        keep(key, widget ? widget : made(make));
        return m_taken.back();
    }

    // Leaves a key taken in this pass out again (its row did not read): finish() retires its widget.
    void leaveOut(const Key &key) {
        const auto it = m_widgets.find(key);
        if (it == m_widgets.end())
            return;
        std::erase(m_taken, it->second.data());
        m_previous.insert_or_assign(key, it->second);
        m_widgets.erase(it);
    }

    // Ends the pass: retires the widgets not taken and puts the others in the order taken.
    void finish() {
        for (auto &[key, widget] : m_previous)
            if (widget)
                retire(widget);
        m_previous.clear();
        place();
        resume();
    }

    // One whole pass over document rows keyed by their integer "id" (widgets with update(occ, row);
    // make(occ, row) answers a new one).
    template <typename Occasion, typename Make>
    requires std::is_same_v<Key, qint64>
    void draw(const Occasion &occ, const Rows &rows, Make make) {
        begin();
        for (const json::object *row : rows) {
            try {
                const qint64 id = intOf(*row, "id");
                if (m_widgets.count(id))
                    continue; // the same id twice: shown once
                if (W *widget = previous(id)) {
                    widget->update(occ, *row); // a row that does not read stays behind and is retired
                    keep(id, widget);
                } else {
                    keep(id, made([&] { return make(occ, *row); }));
                }
            } catch (const DocError &e) {
                qCDebug(lcDoc) << "left out a row that does not read:" << e.what();
            }
        }
        finish();
    }

    // One whole pass over records keyed by their id (widgets with update(occ, record); make(occ,
    // record) answers a new one). A record whose id is listed twice shows once.
    template <typename Occasion, typename Record, typename Make>
    requires std::is_same_v<Key, qint64> && requires(const Record &record) { qint64(record.id); }
    void draw(const Occasion &occ, const std::vector<Record> &records, Make make) {
        begin();
        for (const Record &record : records) {
            if (m_widgets.count(record.id))
                continue;
            if (W *widget = previous(record.id)) {
                widget->update(occ, record);
                keep(record.id, widget);
            } else {
                keep(record.id, made([&] { return make(occ, record); }));
            }
        }
        finish();
    }

    // One whole pass over rows whose widgets draw a row (widget->draw(row)): each row's widget by
    // keyOf(row), made by make(key) when the key is new.
    template <typename Row, typename KeyOf, typename Make>
    void drawRows(const std::vector<const Row *> &rows, KeyOf keyOf, Make make) {
        begin();
        for (const Row *row : rows) {
            const Key key = keyOf(*row);
            take(key, [&] { return make(key); })->draw(*row);
        }
        finish();
    }

    // The widget shown for a key, or null.
    W *row(const Key &key) const {
        const auto it = m_widgets.find(key);
        return it == m_widgets.end() ? nullptr : it->second.data();
    }
    // The widgets in their order on screen.
    std::vector<W *> rows() const {
        std::vector<W *> out;
        out.reserve(m_order.size());
        for (const QPointer<W> &widget : m_order)
            if (widget)
                out.push_back(widget);
        return out;
    }
    int size() const { return int(m_order.size()); }
    bool empty() const { return m_order.empty(); }

private:
    // The widget a key had before this pass, or null.
    W *previous(const Key &key) const {
        const auto it = m_previous.find(key);
        return it == m_previous.end() ? nullptr : it->second.data();
    }

    void keep(const Key &key, W *widget) {
        m_previous.erase(key);
        m_widgets.insert_or_assign(key, QPointer<W>(widget));
        m_taken.push_back(widget);
    }

    // A new widget, made and shown while the layout is held back: a widget shown in a visible
    // column lays the column, and every layout above it, out at once, so a hundred new rows would
    // lay the list out a hundred times. The column is laid out once, when the pass ends.
    template <typename Make>
    W *made(Make make) {
        if (!m_paused) {
            m_wasEnabled = m_layout->isEnabled();
            m_layout->setEnabled(false);
            m_paused = true;
        }
        W *widget = make();
        // Made in its column's widget, never shown on its own as a window of its own.
        if (!widget->parentWidget())
            widget->setParent(m_layout->parentWidget());
        widget->show();
        return widget;
    }

    void resume() {
        if (!m_paused)
            return;
        m_paused = false;
        m_layout->setEnabled(m_wasEnabled);
        m_layout->invalidate();
        // The rows were shown while the layout was held back, so the widget that holds the
        // column never heard that its size changed: a column inside a card tells the card now.
        if (QWidget *holder = m_layout->parentWidget())
            holder->updateGeometry();
    }

    void retire(W *widget) {
        m_layout->removeWidget(widget);
        if constexpr (requires { widget->retire(); }) {
            widget->retire();
        } else {
            widget->hide();
            widget->deleteLater();
        }
    }

    // Puts the widgets in the order taken, when it differs from the order shown.
    void place() {
        bool same = m_taken.size() == m_order.size();
        for (size_t i = 0; same && i < m_taken.size(); ++i)
            same = m_order[i] == m_taken[i];
        if (same)
            return;
        for (W *widget : m_taken)
            m_layout->removeWidget(widget);
        int index = m_at;
        for (W *widget : m_taken)
            m_layout->insertWidget(index++, widget);
        m_order.assign(m_taken.begin(), m_taken.end());
    }

    QBoxLayout *m_layout;
    int m_at;
    Map<QPointer<W>> m_widgets;       // this pass's (after finish: the shown ones)
    Map<QPointer<W>> m_previous;      // the last pass's, not taken yet
    std::vector<W *> m_taken;         // this pass's, in order
    std::vector<QPointer<W>> m_order; // on screen, in order
    bool m_paused = false;
    bool m_wasEnabled = true;
};

// The rows of an occasion's list (tasks, rites, functions), keyed by their integer "id".
template <typename Row>
using KeyedRows = KeyedWidgets<qint64, Row>;
