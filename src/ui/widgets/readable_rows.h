#pragma once

#include "core/util/data.h"
#include "core/util/log.h"
#include "core/util/read_rows.h"
#include "ui/widgets/keyed_widgets.h"

#include <QHash>
#include <QString>

#include <optional>
#include <set>
#include <string_view>

// The rows of a list of a document that read as rows (see objectsOf).
inline Rows readableRows(const json::object *doc, std::string_view key) {
    return objectsOf(doc, key);
}

// Keys that stay apart when rows share a text: the first "a" is "a", the second "a\n2", and so on,
// so two rows of one label each keep a widget of their own.
class DistinctKeys {
public:
    QString operator()(const QString &key) {
        const int seen = m_seen[key]++;
        return seen == 0 ? key : key + QLatin1Char('\n') + QString::number(seen + 1);
    }
    // The row's own key of a distinct key.
    static QString plain(const QString &key) { return key.section(QLatin1Char('\n'), 0, 0); }

private:
    QHash<QString, int> m_seen;
};

// One whole pass over records whose widgets draw a record (widget->draw(record)): each record's
// widget by keyOf(record), made by make(key) when the key is new. A key met again keeps the widget
// of its first record.
template <typename Key, typename W, typename Record, typename KeyOf, typename Make>
void drawRecords(KeyedWidgets<Key, W> &widgets, const std::vector<Record> &records, KeyOf keyOf, Make make) {
    widgets.begin();
    std::set<Key> seen;
    for (const Record &record : records) {
        const Key key = keyOf(record);
        if (seen.insert(key).second)
            widgets.take(key, [&] { return make(key); })->draw(record);
    }
    widgets.finish();
}

// One whole pass over rows whose widgets draw a row (widget->draw(row)): each row's widget by
// keyOf(row), made by make(key) when the key is new. A row whose key or content does not read is
// left out and the others still show; a key met again keeps the widget of its first row.
template <typename Key, typename W, typename KeyOf, typename Make>
void drawReadable(KeyedWidgets<Key, W> &widgets, const Rows &rows, KeyOf keyOf, Make make) {
    widgets.begin();
    std::set<Key> seen;
    for (const json::object *row : rows) {
        std::optional<Key> key;
        try {
            key = keyOf(*row);
            if (!seen.insert(*key).second)
                continue;
            widgets.take(*key, [&] { return make(*key); })->draw(*row);
        } catch (const DocError &) {
            qCDebug(lcDoc) << "left out a row that does not read:" << caughtText();
            if (key)
                widgets.leaveOut(*key);
        }
    }
    widgets.finish();
}
