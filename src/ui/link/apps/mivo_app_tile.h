#pragma once

#include "core/link/registry/mivo_app.h"
#include "ui/theme/hud_panel.h"

class TapArea;

// A family application on the apps page: a card holding its emoji, name and description, with
// the open icon at the end; tapped, it asks to open the application (opened()).
class MivoAppTile : public HudPanel {
    Q_OBJECT
public:
    explicit MivoAppTile(const MivoApp &app, QWidget *parent = nullptr);

    const QString &appId() const { return m_appId; }
    TapArea *area() const { return m_area; }

Q_SIGNALS:
    void opened();

private:
    QString m_appId;
    TapArea *m_area;
};
