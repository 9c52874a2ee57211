#pragma once

#include "core/util/json_text.h"

#include <QString>
#include <QStringList>

#include <string_view>

// Readers for documents whose fields each stand alone (a help topic, a way's document): a field
// that is missing or of the wrong type reads as empty, with a debug line in events.doc, and the
// other fields still read.
QString textOr(const json::object &o, std::string_view key);
QStringList textsOr(const json::object &o, std::string_view key);
