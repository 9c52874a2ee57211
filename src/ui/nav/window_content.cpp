#include "ui/nav/window_content.h"

WindowContent buildWindowContent() {
    auto *navigator = new Navigator;
    MivoPlacesHost *host = MivoZoom::builder(navigator);
    return {host, qobject_cast<MivoZoom *>(host->child()), navigator};
}
