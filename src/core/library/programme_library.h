#pragma once

#include "core/api/api.h"
#include "core/util/data.h"

#include <QString>

// The user's programme library: the document's rows, the search over them and the editor's post.
namespace library {

inline const QString kReadPath = QStringLiteral("/api/v1/occasions/library");
inline const QString kActPath = QStringLiteral("/occasions/library");

// The editor's text for a new programme and for a row without text.
inline const QString kBlankProgramme =
    QStringLiteral("== \n- \nparticipants: \nsamagri: \n## Preparation: \n-7 |  | \n");

// The rows of the library document that read: entries that are not objects are left out, and a
// list of the wrong type reads as none.
Rows rows(const json::object &doc);

// The search as it is kept: trimmed and lower-cased.
QString query(const QString &typed);

// The rows that a search shows, in order: every row for an empty query, else those whose name,
// as written or translated, holds the query in any case. A row whose name does not read is
// left out.
Rows shown(const Rows &rows, const QString &query);

// The editor's text for a row (none for a new programme).
QString textOf(const json::object *row);

// The form posted for an act ("save" or "delete"): the act, the whole text, and the old name
// of an own programme ("" for a new one or one from a way, which is saved as a new own one).
Fields form(const QString &act, const QString &text, const json::object *row);

} // namespace library
