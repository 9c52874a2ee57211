#pragma once

#include "core/api/api.h"
#include "core/library/programme.h"

#include <QString>

#include <vector>

// The user's programme library: the document's rows, the search over them and the editor's post.
namespace library {

inline const QString kReadPath = QStringLiteral("/api/v1/occasions/library");
inline const QString kActPath = QStringLiteral("/occasions/library");

// The editor's text for a new programme and for a row without text.
inline const QString kBlankProgramme =
    QStringLiteral("== \n- \nparticipants: \nsamagri: \n## Preparation: \n-7 |  | \n");

// The programmes of the library document that read, in order: entries that are not objects or
// do not read are left out, and a list of the wrong type reads as none.
std::vector<Programme> programmes(const json::object &doc);

// The search as it is kept: trimmed and lower-cased.
QString query(const QString &typed);

// The programmes that a search shows, in order: every one for an empty query, else those whose
// name, as written or translated, holds the query in any case.
std::vector<Programme> shown(const std::vector<Programme> &programmes, const QString &query);

// The editor's text for a programme (none for a new programme).
QString editorText(const Programme *programme);

// The form posted for an act ("save" or "delete"): the act, the whole text, and the old name
// of an own programme ("" for a new one or one from a way, which is saved as a new own one).
Fields form(const QString &act, const QString &text, const Programme *programme);

} // namespace library
