#pragma once

#include <QString>

class Prefs;

// What the link layer works with: the service origin (scheme and host, no trailing slash), the
// preferences (may be null: nothing is read or kept) and the folder of downloaded content.
// Update archives come only from https addresses; a test or demo build may name its loopback
// stand-in (scheme, host and port) as the one other origin.
struct MivoLinkConfig {
    QString origin;
    Prefs *prefs = nullptr;
    QString contentDir;
    QString archiveTestOrigin;
};

// The configuration of this process; main sets it before the window is built.
const MivoLinkConfig &mivoLinkConfig();
void setMivoLinkConfig(MivoLinkConfig config);
