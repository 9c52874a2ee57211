/*
 * Takes the application's own update from an offer to the installer. checkAtStart first tries an
 * archive still pending; failing that it asks for an offer, publishes the count, downloads,
 * records the archive as ready and arms the exit hook, with a snack to restart sooner. run is the
 * user's path: it downloads behind a progress dialog and installs at once. Both end in apply. The
 * updater, the page and the dialog can all be destroyed while a coroutine waits, so they are held
 * in QPointers and checked before use afterwards.
 */
#include "ui/link/update/mivo_updater.h"

#include "core/link/common/mivo_link_config.h"
#include "core/link/content/mivo_content.h"
#include "core/link/text/mivo_link_text.h"
#include "core/link/update/mivo_download.h"
#include "core/link/update/mivo_exit_hook.h"
#include "core/link/update/mivo_installer.h"
#include "core/link/update/mivo_self_update.h"
#include "core/link/update/mivo_update_record.h"
#include "core/platform/app_process.h"
#include "core/util/log.h"
#include "ui/link/update/mivo_action_snack.h"
#include "ui/link/update/mivo_download_panel.h"
#include "ui/nav/navigator.h"
#include "ui/widgets/feedback.h"

#include <QCoroTimer>
#include <QDir>

using namespace std::chrono_literals;

MivoUpdater::MivoUpdater(MivoUpdaterSetup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup)) {}

QCoro::Task<void> MivoUpdater::checkAtStart(QWidget *context) {
    if (m_checked)
        co_return;
    // Set before the first wait, so that a second call made while the check is still running
    // returns at once.
    m_checked = true;
    const QPointer<QWidget> guard(context);
    const QPointer<MivoUpdater> self(this);
    // An installation that started ends the check. When there was nothing pending, or apply
    // answered false, the check goes on to look for an offer.
    if (!guard || co_await installPending(guard) || !self)
        co_return;
    const std::optional<MivoUpdate> offer = co_await mivoSelfUpdate(false, m_setup.currentBuild);
    if (!self)
        co_return;
    qCInfo(lcUpdate) << "check:" << (offer ? "offered build" : "no offer") << (offer ? offer->build : 0LL);
    mivoUpdateCount().set(mivoOfferCount(offer, mivoOtherUpdates()));
    // Where nothing can install it, the offer only shows on the apps button.
    if (!offer || !guard || !installable())
        co_return;
    const auto archive = co_await MivoDownload::fetch(*offer, m_setup.folder);
    if (!archive || !self)
        co_return;
    const qint64 build = offer->build;
    // Recorded as well as armed: if the archive is not installed at exit, installPending can find
    // it at the next start.
    saveMivoReadyUpdate(m_setup.prefs(), {build, *archive});
    installOnExit(*archive, build);
    if (guard)
        mivoActionSnack(
            guard, mt(QStringLiteral("Update downloaded — it installs when you close the app.")),
            mt(QStringLiteral("Restart now")),
            [self, path = *archive, build] {
                if (self)
                    self->apply(path, build, true);
            },
            12s);
}

bool MivoUpdater::installable() const {
    return m_setup.process().canStartInstaller();
}

QCoro::Task<bool> MivoUpdater::installPending(QPointer<QWidget> context) {
    if (!installable())
        co_return false;
    const auto pending = mivoPendingUpdate(m_setup.prefs(), m_setup.currentBuild, m_setup.folder);
    if (!pending)
        co_return false;
    qCInfo(lcUpdate) << "check: installing build" << pending->build << "downloaded by an earlier run";
    if (context)
        snack(context, mt(QStringLiteral("Updating to the new version…")));
    // The delay, 1.5 seconds unless the setup says otherwise, leaves the snack on screen before
    // the installer starts. The updater may be gone by the end of it.
    const QPointer<MivoUpdater> self(this);
    co_await QCoro::sleepFor(m_setup.startDelay);
    co_return self && self->apply(pending->path, pending->build, true);
}

void MivoUpdater::installOnExit(const QString &archive, qint64 build) {
    // The hook is not owned by the updater and may run after it is gone, hence the guarded
    // pointer. The user is closing the application, so this installation does not restart it.
    const QPointer<MivoUpdater> self(this);
    // A failure here does not keep the window open.
    mivoExitHook().arm([self, archive, build] {
        if (self)
            self->apply(archive, build, false);
    });
}

bool MivoUpdater::apply(const QString &archive, qint64 build, bool restart) {
    return MivoInstaller(m_setup.folder, m_setup.prefs(), m_setup.process()).apply(archive, build, restart);
}

QCoro::Task<bool> MivoUpdater::run(QWidget *context, MivoUpdate offer) {
    Navigator *navigator = Navigator::of(context);
    // Refusals come before the dialog is built, so they answer false without showing anything.
    if (!offer.isSelf() || !navigator || !installable())
        co_return false;
    const QPointer<QWidget> guard(context);
    const QPointer<MivoUpdater> self(this);
    auto *panel = new MivoDownloadPanel(offer.app.emoji + QLatin1Char(' ') + offer.app.name);
    const QPointer<MivoDownloadPanel> shown(panel);
    auto closed = navigator->open(panel);
    const auto archive = co_await MivoDownload::fetch(offer, m_setup.folder, [shown](double fraction) {
        if (shown)
            shown->setFraction(fraction);
    });
    // The dialog is closed whether or not the download succeeded, and before the installer is
    // started or the failure is told.
    if (shown)
        shown->finish({});
    if (archive && self && self->apply(*archive, offer.build, true))
        co_return true;
    if (guard)
        snack(guard, mt(QStringLiteral("Could not download — check your internet connection.")), true);
    co_return false;
}

MivoUpdater &mivoUpdater() {
    // Built on the first call and shared by the two functions below, so that m_checked holds for
    // the whole process, whichever page asks.
    static MivoUpdater updater({[] { return mivoLinkConfig().prefs; }, mivoUpdateFolder(),
                                []() -> AppProcess & { return appProcess(); }, appBuild});
    return updater;
}

QCoro::Task<void> mivoCheckForUpdates(QWidget *context) {
    return mivoUpdater().checkAtStart(context);
}

QCoro::Task<bool> runMivoUpdate(QWidget *context, MivoUpdate offer) {
    return mivoUpdater().run(context, std::move(offer));
}
