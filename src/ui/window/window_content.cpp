/*
 * Builds the window's nested widgets from the inside out and returns a pointer to each layer.
 */
#include "ui/window/window_content.h"

#include "ui/window/popup_placer.h"

WindowContent buildWindowContent() {
    PopupPlacer::install();
    auto *navigator = new Navigator;
    MivoPlacesHost *host = MivoZoom::builder(navigator);
    return {host, qobject_cast<MivoZoom *>(host->child()), navigator};
}
