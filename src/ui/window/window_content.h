#pragma once

#include "ui/nav/navigator.h"
#include "ui/window/mivo_places_host.h"
#include "ui/window/mivo_zoom.h"

// The content of the one window, from the outside in: the placements host, the zoom wrapper and
// the navigator. The host is the widget to put in the window; it owns the others.
struct WindowContent {
    MivoPlacesHost *host;
    MivoZoom *zoom;
    Navigator *navigator;
};

WindowContent buildWindowContent();
