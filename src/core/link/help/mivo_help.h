#pragma once

#include "core/util/json_text.h"

#include <QCoroTask>
#include <QString>

#include <optional>
#include <vector>

// Help topics, in the order given; each a JSON object.
using MivoHelpTopics = std::vector<json::object>;

// The preference that keeps the last topics the service sent (a bare JSON list).
inline const QString kMivoHelpTopicsKey = QStringLiteral("mivo.help.topics");

// A topics document (an object whose "topics" is the list, or a bare list) to its topics; entries
// that are not objects are left out, and anything else reads as no topics.
MivoHelpTopics mivoHelpDecode(const QString &text);

// The saved topics, or those of the built-in help when none are saved or they do not read.
MivoHelpTopics mivoHelpSaved();

// Reads the topics from the service: a non-empty list is saved and answered; nothing otherwise
// (a failure, another status, an empty list), so the saved topics stay.
QCoro::Task<std::optional<MivoHelpTopics>> mivoHelpRefresh();

// The reply of one of the help page's posts: the HTTP status and the reply's object.
struct MivoHelpReply {
    int status = 0;
    json::object body;
};

// Posts a JSON body to the service's help endpoint under path ("ask", "ticket"); nothing on a
// network failure, a time-out or a reply that is not a JSON object.
QCoro::Task<std::optional<MivoHelpReply>> mivoHelpPost(QString path, json::object body);

// The help document built into the application (eight topics).
const QString &mivoHelpBuiltIn();
