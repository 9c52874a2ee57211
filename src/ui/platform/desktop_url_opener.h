#pragma once

#include "core/platform/url_opener.h"

// Opens addresses with the desktop's handlers.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl &url) override;
};

// The opener that openUrl uses: the desktop's unless another was installed.
UrlOpener &urlOpener();
// Installs an opener (not owned; null brings back the desktop's).
void setUrlOpener(UrlOpener *opener);
