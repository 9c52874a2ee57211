#pragma once

#include <QString>

class Prefs;

// What the link layer works with: the service origin (scheme and host, no trailing slash), the
// preferences (may be null: nothing is read or kept) and the folder of downloaded content.
struct MivoLinkConfig {
    QString origin;
    Prefs *prefs = nullptr;
    QString contentDir;
};

// The configuration of this process; main sets it before the window is built.
const MivoLinkConfig &mivoLinkConfig();
void setMivoLinkConfig(MivoLinkConfig config);
