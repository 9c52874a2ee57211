#pragma once

#include "core/link/update/mivo_update.h"
#include "core/link/update/mivo_update_folder.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

class AppProcess;
class Prefs;

// What the self-update works with; the preferences and the process are asked for each time
// they are needed.
struct MivoUpdaterSetup {
    std::function<Prefs *()> prefs;
    MivoUpdateFolder folder;
    std::function<AppProcess &()> process;
    qint64 currentBuild = 0;
    std::chrono::milliseconds startDelay{1500}; // before an installation at start
};

// The self-update: the start-up check (once per updater), which installs at once an archive
// that an earlier run downloaded and never installed, else downloads the offered build and
// installs it when the window closes or when the user asks; and the user's own "Update". On a
// system without the installer the offer is only counted: nothing downloads, installs or ends.
class MivoUpdater : public QObject {
    Q_OBJECT
public:
    explicit MivoUpdater(MivoUpdaterSetup setup, QObject *parent = nullptr);

    // The start-up check; later calls return at once. The context is the page that asked.
    QCoro::Task<void> checkAtStart(QWidget *context);
    // Downloads the offer for this application showing its progress, then installs it and
    // restarts; answers whether the installation started. A failed download is told as one.
    // Offers for other applications, and any offer on a system without the installer, do
    // nothing.
    QCoro::Task<bool> run(QWidget *context, MivoUpdate offer);

private:
    // Whether this system can start the installer at all.
    bool installable() const;
    QCoro::Task<bool> installPending(QPointer<QWidget> context);
    void installOnExit(const QString &archive, qint64 build);
    bool apply(const QString &archive, qint64 build, bool restart);

    MivoUpdaterSetup m_setup;
    bool m_checked = false;
};

// The self-update of this process.
MivoUpdater &mivoUpdater();
// The start-up check of this process, once.
QCoro::Task<void> mivoCheckForUpdates(QWidget *context);
// The user's "Update" on the apps page.
QCoro::Task<bool> runMivoUpdate(QWidget *context, MivoUpdate offer);
