#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The family registry: the copy cached in the preferences, applied once per process, and the
// copy on the service, read once per process unless a caller forces a new read.
class MivoRegistry : public QObject {
    Q_OBJECT
public:
    // onCacheLoaded runs after the first load of the cached copy (the content refresh starts
    // there); the service read starts right after it.
    explicit MivoRegistry(std::function<void()> onCacheLoaded = {}, QObject *parent = nullptr);

    // Applies the cached registry once; later calls return at once.
    QCoro::Task<void> ensure();
    // Whether a registry from the service was accepted. Without force, one read serves all
    // callers of the process; with force, a new read.
    QCoro::Task<bool> refresh(bool force = false);

    // Accepts a registry text: it becomes the current list. False when refused; nothing changes.
    static bool apply(const QString &text);

Q_SIGNALS:
    void fetchFinished(bool accepted);

private:
    void loadCached();
    QCoro::Task<bool> fetch();

    std::function<void()> m_onCacheLoaded;
    bool m_cacheLoaded = false;
    bool m_fetching = false;
    std::optional<bool> m_lastResult;
};

// The registry of this process, which starts the content refresh after its cache load.
MivoRegistry &mivoRegistry();
QCoro::Task<void> ensureMivoRegistry();
QCoro::Task<bool> refreshMivoRegistry(bool force = false);
