#pragma once

#include "core/link/registry/mivo_app.h"

#include <QString>

// The link layer's text lookup: its own table for twelve languages, then t.
QString mt(const QString &text);
// The label of a shared-profile key in the current language; another key is its own label.
QString mivoFieldName(const QString &key);
// An application's description in the current language: the registry's text for it, else mt
// of its English description.
QString mivoAbout(const MivoApp &app);
