#pragma once

#include "core/util/json_text.h"

#include <QVariant>

// A JSON value as the store keeps it in the preferences: its JSON text.
inline QVariant storedJson(const json::value &v) {
    return QVariant(QString::fromUtf8(jsontext::dump(v)));
}
