#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>

// The link layer's translations: English text to its translations in the columns of
// mivoTextColumns.
const std::array<const char *, 12> &mivoTextColumns();
const QHash<QString, QStringList> &mivoTextTable();
