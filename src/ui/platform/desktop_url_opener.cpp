#include "ui/platform/desktop_url_opener.h"

#include <QDesktopServices>

bool DesktopUrlOpener::open(const QUrl &url) {
    return QDesktopServices::openUrl(url);
}

namespace {
UrlOpener *installed = nullptr;
}

UrlOpener &urlOpener() {
    static DesktopUrlOpener desktop;
    return installed ? *installed : desktop;
}

void setUrlOpener(UrlOpener *opener) {
    installed = opener;
}
