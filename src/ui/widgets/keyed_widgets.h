#pragma once

#include <QBoxLayout>
#include <QPointer>
#include <QWidget>

#include <map>
#include <set>
#include <vector>

// The widgets of a list, kept in a layout by the key of their row. A drawing walks the rows and
// takes each row's widget by key: a key seen before gets its old widget back (its state, such as
// an expanded part or focus, survives), a new key gets a new one. finish() then drops the widgets
// of rows no longer listed and puts the others in the order taken.
//
//   cards.begin();
//   for (const auto *row : rows)
//       cards.take(idOf(*row), [] { return new Card; })->show(*row);
//   cards.finish();
template <typename Key, typename W>
class KeyedWidgets {
public:
    // The widgets sit in the layout from position offset on.
    explicit KeyedWidgets(QBoxLayout *layout, int offset = 0)
        : m_layout(layout)
        , m_offset(offset) {}

    void begin() {
        m_taken.clear();
        m_order.clear();
    }

    // The widget of the key: the one it had, or make(). A key taken twice in one pass answers the
    // same widget at its first place.
    template <typename Make>
    W *take(const Key &key, Make make) {
        auto it = m_widgets.find(key);
        if (it == m_widgets.end() || !it->second) {
            W *made = make();
            it = m_widgets.insert_or_assign(key, QPointer<W>(made)).first;
        }
        if (m_taken.insert(key).second)
            m_order.push_back(it->second.data());
        return it->second.data();
    }

    // Leaves a key taken in this pass out again (its row did not read): finish() drops its widget.
    void leaveOut(const Key &key) {
        const auto it = m_widgets.find(key);
        if (it == m_widgets.end() || !m_taken.erase(key))
            return;
        std::erase(m_order, it->second.data());
    }

    void finish() {
        for (auto it = m_widgets.begin(); it != m_widgets.end();) {
            if (m_taken.count(it->first)) {
                ++it;
                continue;
            }
            if (W *gone = it->second) {
                m_layout->removeWidget(gone);
                gone->hide();
                gone->deleteLater();
            }
            it = m_widgets.erase(it);
        }
        for (int i = 0; i < int(m_order.size()); ++i) {
            W *widget = m_order[size_t(i)];
            if (m_layout->indexOf(widget) == m_offset + i)
                continue;
            m_layout->removeWidget(widget);
            m_layout->insertWidget(m_offset + i, widget);
            widget->show();
        }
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

    // The widget of a key, or null.
    W *find(const Key &key) const {
        const auto it = m_widgets.find(key);
        return it == m_widgets.end() ? nullptr : it->second.data();
    }
    // The widgets in the order of the last pass.
    const std::vector<W *> &widgets() const { return m_order; }
    bool empty() const { return m_order.empty(); }

private:
    QBoxLayout *m_layout;
    int m_offset;
    std::map<Key, QPointer<W>> m_widgets;
    std::set<Key> m_taken;
    std::vector<W *> m_order;
};
