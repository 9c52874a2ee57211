#pragma once

#include "core/util/data.h"
#include "core/util/log.h"

#include <optional>
#include <string_view>
#include <vector>

// What a document means is read here, once, into typed records. A reader of one row answers its
// record, or nothing for a row that does not read (a value of the wrong type); the row is left
// out with a debug line naming what it was, and the rest of the document still shows. No
// DocError crosses into the screens.
template <class Read>
auto readRow(const json::object &row, Read read, std::string_view what)
    -> std::optional<decltype(read(row))> {
    try {
        return read(row);
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out a" << QByteArrayView(what) << "that does not read:" << e.what();
        return std::nullopt;
    }
}

// One record for every row that reads, in the document's order.
template <class Read>
auto readRows(const Rows &rows, Read read, std::string_view what) {
    std::vector<decltype(read(*rows.front()))> records;
    records.reserve(rows.size());
    for (const json::object *row : rows)
        if (auto record = readRow(*row, read, what))
            records.push_back(std::move(*record));
    return records;
}

// The objects of a list of a document: none without a document or a list, a list of the wrong
// type reads as none, and an entry that is not an object is left out.
inline Rows objectsOf(const json::object *doc, std::string_view key) {
    Rows rows;
    if (!doc)
        return rows;
    try {
        for (const json::value &v : listOf(*doc, key))
            if (v.is_object())
                rows.push_back(&v.get_object());
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out the list" << QByteArrayView(key) << "that does not read:" << e.what();
        rows.clear();
    }
    return rows;
}

// The rows that `rows()` answers (none when it throws DocError: the list does not read), each
// read into a record.
template <class Answer, class Read>
auto readRowsFrom(Answer rows, Read read, std::string_view what) {
    Rows found;
    try {
        found = rows();
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out the" << QByteArrayView(what) << "rows that do not read:" << e.what();
    }
    return readRows(found, read, what);
}

// The rows under a key of a document (an empty list when the key holds no list of objects),
// each read into a record.
template <class Read>
auto readRowsOf(const json::object &doc, std::string_view key, Read read, std::string_view what) {
    Rows rows;
    try {
        rows = rowsOf(doc, key);
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "left out the list" << QByteArrayView(key) << "that does not read:" << e.what();
    }
    return readRows(rows, read, what);
}
