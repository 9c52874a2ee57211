/*
 * Brings the list of applications into use from the cache and from the network. The first ensure()
 * applies the cached text, runs the callback given at construction and starts a refresh without
 * waiting for it. refresh() remembers its result and lets later callers join a running fetch.
 * Cached and fetched texts pass through the same apply(), which takes a list whole or not at all.
 */
#include "core/link/registry/mivo_registry.h"

#include "core/link/common/mivo_link_config.h"
#include "core/link/common/mivo_net.h"
#include "core/link/content/mivo_content.h"
#include "core/link/content/mivo_content_refresh.h"
#include "core/link/registry/mivo_apps.h"
#include "core/store/prefs.h"
#include "core/util/data.h"
#include "core/util/log.h"

#include <QCoroSignal>

#include <QPointer>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString kRegistryKey = QStringLiteral("mivo.registry");
constexpr qint64 kMaxRegistryBytes = 2 * 1024 * 1024;

} // namespace

MivoRegistry::MivoRegistry(std::function<void()> onCacheLoaded, QObject *parent)
    : QObject(parent)
    , m_onCacheLoaded(std::move(onCacheLoaded)) {}

bool MivoRegistry::apply(const QString &text) {
    const auto doc = jsontext::parseObject(text.toUtf8());
    if (!doc)
        return false;
    const json::value *apps = doc->if_contains("apps");
    if (!apps || !apps->is_array())
        return false;
    // Entries are gathered in a local list, so a bad one halfway leaves the current list
    // untouched.
    QList<MivoApp> list;
    try {
        for (const json::value &entry : apps->get_array()) {
            if (!entry.is_object())
                return false;
            list.append(MivoApp::fromJson(entry.get_object()));
        }
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "the registry's list of apps does not read:" << e.what();
        return false;
    }
    // Counted before this application is added below, so a list with a single other application is
    // refused too.
    if (list.size() < 2)
        return false;
    const bool hasOwn =
        std::any_of(list.cbegin(), list.cend(), [](const MivoApp &a) { return a.id == ownAppId; });
    // A registry that leaves this application out gets its built-in record appended, if there is
    // one, because shareMivoProfile() takes one off the count for it.
    if (!hasOwn)
        for (const MivoApp &app : builtInMivoApps())
            if (app.id == ownAppId)
                list.append(app);
    setMivoApps(std::move(list));
    mivoRegistryVersion().raise();
    return true;
}

QCoro::Task<void> MivoRegistry::ensure() {
    if (!m_cacheLoaded)
        loadCached();
    co_return;
}

void MivoRegistry::loadCached() {
    // Set first, so that a callback which calls ensure() again does not load a second time.
    m_cacheLoaded = true;
    if (const Prefs *prefs = mivoLinkConfig().prefs)
        if (const auto text = prefs->string(kRegistryKey))
            apply(*text);
    if (m_onCacheLoaded)
        m_onCacheLoaded();
    // Started without waiting; its failures are silent.
    [](QPointer<MivoRegistry> self) -> QCoro::Task<void> {
        // The pointer is a parameter and not a capture: parameters are kept in the coroutine,
        // while captures would vanish with the temporary lambda.
        if (self)
            co_await self->refresh();
    }(this);
}

QCoro::Task<bool> MivoRegistry::refresh(bool force) {
    // A failure is remembered as well: after a refused or failed fetch, only force tries the
    // network again.
    if (!force && m_lastResult)
        co_return *m_lastResult;
    // Joins the running fetch and resumes with the value that fetchFinished carries.
    if (!force && m_fetching)
        co_return co_await qCoro(this, &MivoRegistry::fetchFinished);
    m_fetching = true;
    const QPointer<MivoRegistry> self(this);
    const bool accepted = co_await fetch();
    if (!self)
        co_return accepted;
    // Both members are set before the signal, so the waiters it resumes already find the fetch
    // finished and its result stored.
    m_fetching = false;
    m_lastResult = accepted;
    Q_EMIT fetchFinished(accepted);
    co_return accepted;
}

QCoro::Task<bool> MivoRegistry::fetch() {
    // A new client for each read: a new connection, nothing shared with other reads.
    MivoNet net;
    const auto reply =
        co_await net.get(mivoStaticUrl(QStringLiteral("/static/mivo-apps.json")), 20s, kMaxRegistryBytes);
    if (!reply || reply->status != 200)
        co_return false;
    const auto text = strictUtf8(reply->body);
    if (!text || !apply(*text))
        co_return false;
    // Written only after apply() accepted the text, so a bad reply does not overwrite a good
    // cache.
    if (Prefs *prefs = mivoLinkConfig().prefs)
        prefs->setString(kRegistryKey, *text);
    co_return true;
}

MivoRegistry &mivoRegistry() {
    // The callback starts the content refresh once the cached registry has been applied, and does
    // not wait for it.
    static MivoRegistry registry([] { auto started = refreshMivoContent(); });
    return registry;
}

QCoro::Task<void> ensureMivoRegistry() {
    return mivoRegistry().ensure();
}

QCoro::Task<bool> refreshMivoRegistry(bool force) {
    return mivoRegistry().refresh(force);
}
