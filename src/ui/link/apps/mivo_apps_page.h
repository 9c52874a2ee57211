#pragma once

#include "core/link/registry/mivo_app.h"
#include "core/link/update/mivo_update.h"
#include "ui/nav/page.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
#include <optional>

class MivoConnectCard;
class MivoUpdatesCard;
class ScrollColumn;
class QStackedWidget;
class QVBoxLayout;

// The page of the family's applications: the card that shares the user's details with them,
// the card of updates, and the other applications by section, each opening its web page. It
// checks for updates when it opens, on "Check again" and on each return to the foreground.
class MivoAppsPage : public Page {
    Q_OBJECT
public:
    explicit MivoAppsPage(QWidget *parent = nullptr);

    // This application's own values for the shared details; none by default.
    static std::function<QHash<QString, QString>()> &profileOf();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> checkUpdates();
    void connectApps();
    QCoro::Task<void> update(MivoUpdate offer);
    void openApp(const MivoApp &app);
    void redraw();
    void drawApps();

    std::optional<QSet<QString>> m_installed;
    QHash<QString, QString> m_profile;
    bool m_connecting = false;
    std::optional<MivoUpdate> m_self;
    QList<MivoUpdate> m_others;
    bool m_checking = false;
    bool m_updating = false;

    QStackedWidget *m_body;
    ScrollColumn *m_scroll;
    MivoConnectCard *m_connect;
    MivoUpdatesCard *m_updates;
    QVBoxLayout *m_apps;
};
