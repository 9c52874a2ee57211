#include "ui/link/apps/mivo_apps_page.h"

#include "core/i18n/i18n.h"
#include "core/link/content/mivo_content.h"
#include "core/link/profile/mivo_link.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/text/mivo_link_text.h"
#include "core/link/update/mivo_self_update.h"
#include "ui/link/apps/mivo_app_tile.h"
#include "ui/link/apps/mivo_connect_card.h"
#include "ui/link/apps/mivo_section_header.h"
#include "ui/link/apps/mivo_updates_card.h"
#include "ui/link/update/mivo_updater.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/spinner.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

MivoAppsPage::MivoAppsPage(QWidget *parent)
    : Page(parent)
    , m_body(new QStackedWidget)
    , m_scroll(new ScrollColumn(QStringLiteral("appsScroll")))
    , m_connect(new MivoConnectCard)
    , m_updates(new MivoUpdatesCard)
    , m_apps(new QVBoxLayout) {
    setObjectName(QStringLiteral("appsPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_body);
    auto *loading = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loading);
    auto *spinner = new Spinner;
    spinner->setObjectName(QStringLiteral("appsLoading"));
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_body->addWidget(loading);

    m_scroll->content()->setObjectName(QStringLiteral("appsList"));
    QVBoxLayout *list = m_scroll->column();
    list->addWidget(m_connect);
    list->addWidget(m_updates);
    m_apps->setContentsMargins(0, 0, 0, 0);
    m_apps->setSpacing(8);
    list->addLayout(m_apps);
    list->addStretch(1);
    m_body->addWidget(m_scroll);

    connect(m_connect, &MivoConnectCard::connectClicked, this, &MivoAppsPage::connectApps);
    connect(m_updates, &MivoUpdatesCard::checkAgain, this, [this] { auto run = checkUpdates(); });
    connect(m_updates, &MivoUpdatesCard::updateClicked, this,
            [this](const MivoUpdate &offer) { auto run = update(offer); });
    connect(&mivoRegistryVersion(), &MivoCounter::changed, this, &MivoAppsPage::drawApps);
    connect(&appLang(), &AppLang::changed, this, [this] {
        redraw();
        drawApps();
    });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive && !m_checking && m_installed)
                auto run = checkUpdates();
        });
    redraw();
    auto loadRun = load();
}

std::function<QHash<QString, QString>()> &MivoAppsPage::profileOf() {
    static std::function<QHash<QString, QString>()> values = [] { return QHash<QString, QString>(); };
    return values;
}

QCoro::Task<void> MivoAppsPage::load() {
    const QPointer<MivoAppsPage> self(this);
    QSet<QString> installed = co_await installedMivoApps();
    if (!self)
        co_return;
    QHash<QString, QString> profile;
    for (const auto &[key, value] : loadMivoProfile())
        profile.insert(key, value);
    const QHash<QString, QString> own = profileOf() ? profileOf()() : QHash<QString, QString>();
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        if (!it.value().trimmed().isEmpty())
            profile.insert(it.key(), it.value());
    m_installed = std::move(installed);
    m_profile = std::move(profile);
    redraw();
    drawApps();
    auto check = checkUpdates();
}

QCoro::Task<void> MivoAppsPage::checkUpdates() {
    const QPointer<MivoAppsPage> self(this);
    m_checking = true;
    redraw();
    std::optional<MivoUpdate> offer = co_await mivoSelfUpdate(true);
    const QList<MivoUpdate> others = mivoOtherUpdates();
    QSet<QString> installed = co_await installedMivoApps();
    if (!self)
        co_return;
    mivoUpdateCount().set(mivoOfferCount(offer, others));
    m_self = std::move(offer);
    m_others = others;
    m_installed = std::move(installed);
    m_checking = false;
    redraw();
}

void MivoAppsPage::connectApps() {
    if (m_connecting)
        return;
    m_connecting = true;
    redraw();
    // The shared file is small and written at once.
    const int others = shareMivoProfile(m_profile);
    m_connecting = false;
    redraw();
    snack(this, others < 1
                    ? mt(QStringLiteral("No other KELDRA app to connect yet."))
                    : mt(QStringLiteral("Connected — your other KELDRA apps now have these details.")));
}

QCoro::Task<void> MivoAppsPage::update(MivoUpdate offer) {
    if (m_updating)
        co_return;
    const QPointer<MivoAppsPage> self(this);
    m_updating = true;
    co_await runMivoUpdate(this, std::move(offer));
    if (self)
        m_updating = false;
}

void MivoAppsPage::openApp(const MivoApp &app) {
    if (!openUrl(mivoAppPageUrl(app).toString()))
        snack(this, mt(QStringLiteral("Could not open it.")));
}

void MivoAppsPage::redraw() {
    setTitle(mt(QStringLiteral("KELDRA apps")));
    m_body->setCurrentIndex(m_installed ? 1 : 0);
    m_connect->draw(m_profile, m_connecting);
    m_updates->draw(m_checking, m_self, m_others);
}

void MivoAppsPage::drawApps() {
    if (!m_installed)
        return;
    while (QLayoutItem *item = m_apps->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<MivoApp> others = currentMivoApps();
    others.removeIf([](const MivoApp &app) { return app.id == ownAppId; });
    for (const auto &[section, apps] : mivoBySection(others)) {
        m_apps->addWidget(new MivoSectionHeader(section, int(apps.size())));
        for (const MivoApp &app : apps) {
            auto *tile = new MivoAppTile(app);
            connect(tile, &MivoAppTile::opened, this, [this, app] { openApp(app); });
            m_apps->addWidget(tile);
        }
    }
}
