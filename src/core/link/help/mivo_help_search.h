#pragma once

#include "core/link/help/mivo_help.h"

#include <QString>

#include <vector>

// What a topic is searched by: its title, summary, purpose, tags and steps, joined with single
// blanks and lower-cased. A field of the wrong type adds nothing.
QString mivoHelpSearchText(const json::object &topic);

// The topics a search shows, in their order: all for a search without words, else those whose
// search text holds every word of the query (split at white space, any case), also inside a
// longer word.
std::vector<const json::object *> mivoHelpShown(const MivoHelpTopics &topics, const QString &query);
