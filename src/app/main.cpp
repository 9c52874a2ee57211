#include "core/i18n/i18n.h"
#include "core/link/common/mivo_link_config.h"
#include "core/link/content/mivo_content.h"
#include "core/platform/app_dirs.h"
#include "core/platform/secret_store.h"
#include "core/platform/single_instance.h"
#include "core/store/prefs.h"
#include "core/store/prefs_driver_loading.h"
#include "core/store/session.h"
#include "ui/i18n/live_text.h"
#include "ui/link/update/mivo_close_watcher.h"
#include "ui/root/events_app.h"
#include "ui/root/gate.h"
#include "ui/theme/font_loading.h"
#include "ui/theme/font_notes.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/label_measures.h"
#include "ui/window/window_content.h"

#include "build_config.h"

#ifdef EVENTS_PAINT_PROBE
#include "first_paint_probe.h"
#endif

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QScopeGuard>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The origin itself when it is the stand-in on this machine (a test or demo build), which may
// then also serve update archives over http; else nothing.
QString loopbackOrigin(const QString &origin) {
    const QUrl url(origin);
    const bool loopback =
        url.scheme() == QLatin1String("http") &&
        (url.host() == QLatin1String("127.0.0.1") || url.host() == QLatin1String("localhost"));
    return loopback ? origin : QString();
}

} // namespace

int main(int argc, char **argv) {
    quietFontFallbackNotes();
    // The fonts are read on a thread of their own while the application, the preferences and the
    // window are made; the thread has ended before the application goes.
    FontLoading fonts;
    QApplication::setApplicationName(QStringLiteral("KELDRA Events"));
    QApplication::setOrganizationName(QStringLiteral("KELDRA"));
    // One running copy per user: its lock is taken while the application is made; a second start
    // raises the first window and ends before it opens the preferences.
    SingleInstance instance(appSupportDir());
    QApplication app(argc, argv);
    fonts.applicationMade();
    const auto fontsDone = qScopeGuard([&fonts] { fonts.wait(); });
    const PrefsDriverLoading driverLoading; // the preferences are opened a moment later
    // The toolkit's own texts stay English; the application's texts go through t.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    installHudStyle(app);
    if (!instance.claim())
        return 0;
    // The session check's first step, the token's read from the keychain, takes the keychain's
    // time: it begins before the preferences and the texts are read.
    auto secrets = std::make_unique<KeychainSecretStore>();
    secrets->readAhead(Session::kTokenName);
    // The texts this start shows were most likely measured by the one before.
    LabelMeasures::shared().keepAt(QDir(appCacheDir()).filePath(QStringLiteral("label-measures")));
    PrefsOpening opened = Prefs::openOrSetAside(Prefs::defaultPath());
    std::unique_ptr<Prefs> prefs = std::move(opened.prefs);
    initI18n(mivoContentBytes(prefs.get(), appSupportDir()), prefs.get());

    EventsApp root({QString::fromUtf8(buildconfig::serviceOrigin), std::move(prefs), std::move(secrets)});
    const QString origin = QString::fromUtf8(buildconfig::serviceOrigin);
    setMivoLinkConfig({origin, root.prefs(), mivoContentDir(appSupportDir()), loopbackOrigin(origin)});
    // The session check starts, taking the keychain read begun above, while the window is built.
    auto started = root.start();

#ifdef EVENTS_PAINT_PROBE
    FirstPaintProbe probe(QStringLiteral("homeScreen"));
#endif
    QWidget window;
    window.setObjectName(QStringLiteral("mainWindow"));
    onLanguage(&window, [&window] { window.setWindowTitle(t(QStringLiteral("KELDRA Events"))); });
    fonts.wait(); // the window's text is measured with every font in
    const WindowContent content = buildWindowContent();
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content.host);
    Gate gate(content.navigator, root.session(), root.store());
    window.resize(440, 860);
    // The first frame is painted once the gate has made the cached home ready behind the waiting
    // page: when the session check answers meanwhile, that frame is the home itself, and the
    // waiting page is never drawn.
    window.setUpdatesEnabled(false);
    QObject::connect(
        &gate, &Gate::firstFrameReady, &window, [&window] { window.setUpdatesEnabled(true); },
        Qt::SingleShotConnection);
    window.show();
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    if (!opened.setAside.isEmpty())
        gate.tellPrefsSetAside();

    // A downloaded update installs when the window is asked to close. The family registry, the
    // content refresh and the update check start from the home screen's apps button.
    new MivoCloseWatcher(&window);
    return app.exec();
}
