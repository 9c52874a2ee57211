/*
 * Keeps the list of placements and the set of those closed today, and signals when either changes.
 * start() reads the closings, publishes the list cached for the language, then begins a refresh; a
 * good reply goes through the same publish() and updates the cache. Each closing is a preference
 * of its own whose value is the day it was made, so it lapses by a comparison of dates in
 * readClosed(), without a timer.
 */
#include "core/link/placements/mivo_places.h"

#include "core/i18n/i18n.h"
#include "core/link/common/mivo_link_config.h"
#include "core/link/common/mivo_net.h"
#include "core/link/content/mivo_content.h"
#include "core/platform/clock.h"
#include "core/store/prefs.h"

#include <QCryptographicHash>
#include <QPointer>
#include <QUrl>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString kCachePrefix = QStringLiteral("mivo.places.");
// Longer than the cache prefix on purpose of the scan in readClosed(): a cached list such as
// "mivo.places.en" does not match it and is not pruned.
const QString kClosedPrefix = QStringLiteral("mivo.places.closed.");
constexpr qint64 kIndiaOffsetSecs = 19800;
constexpr qsizetype kMaxKeyLength = 80;
constexpr qint64 kMaxReplyBytes = 2 * 1024 * 1024;

} // namespace

MivoPlaces::MivoPlaces(QObject *parent)
    : QObject(parent) {}

MivoPlaces &MivoPlaces::instance() {
    static MivoPlaces places;
    return places;
}

QString MivoPlaces::dayAt(const QDateTime &moment) {
    // The shift is done in UTC, so the machine's own time zone has no effect: 19:00 UTC on 1 March
    // plus 19800 seconds is 00:30 on 2 March, and the day is 2 March.
    return moment.toUTC().addSecs(kIndiaOffsetSecs).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString MivoPlaces::today() const {
    return dayAt(appClock().nowUtc());
}

QString MivoPlaces::placeKey(const QString &id) {
    const QByteArray encoded = QUrl::toPercentEncoding(id.trimmed());
    // The length is that of the encoded form. A Devanagari letter is three UTF-8 bytes and so nine
    // characters here; nine of them make 81 and already lead to the digest, whose key is 41
    // characters long.
    if (encoded.size() <= kMaxKeyLength)
        return QString::fromLatin1(encoded);
    const QByteArray digest = QCryptographicHash::hash(id.trimmed().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("~") + QString::fromLatin1(digest.toHex().left(40));
}

void MivoPlaces::start() {
    if (m_started)
        return;
    // Set before any work, so that a slot of the signals emitted below can call start() again
    // without repeating it.
    m_started = true;
    const Prefs *prefs = mivoLinkConfig().prefs;
    const QString lang =
        prefs ? prefs->string(AppLang::kPrefKey).value_or(QStringLiteral("en")) : QStringLiteral("en");
    // The closings first: a placement closed today is then never drawn, not even for a moment.
    readClosed();
    if (prefs)
        if (const auto cached = prefs->string(kCachePrefix + lang))
            if (const auto list = jsontext::parse(cached->toUtf8()); list && list->is_array())
                publish(list->get_array());
    // The coroutine runs on after this local is gone; refresh() itself checks that the object
    // still exists.
    auto started = refresh(lang);
}

void MivoPlaces::readClosed() {
    Prefs *prefs = mivoLinkConfig().prefs;
    if (!prefs)
        return;
    const QString day = today();
    QSet<QString> closed;
    std::vector<Prefs::Change> pruned;
    for (const QString &key : prefs->keys()) {
        if (!key.startsWith(kClosedPrefix))
            continue;
        // The stored day has to match exactly; any other value, also one from a later day, is
        // pruned.
        if (prefs->string(key) == day)
            closed.insert(key.mid(kClosedPrefix.size()));
        else
            pruned.push_back({key, std::nullopt}); // a closing of another day counts for nothing
    }
    if (!pruned.empty())
        prefs->apply(pruned);
    if (closed == m_closed)
        return;
    m_closed = std::move(closed);
    Q_EMIT closedChanged();
}

// The language is taken by value because the coroutine outlives the caller's argument.
QCoro::Task<void> MivoPlaces::refresh(QString lang) {
    const QUrl url =
        mivoServiceUrl(QStringLiteral("/api/v1/apps/placements?app=") +
                       QString::fromLatin1(QUrl::toPercentEncoding(ownAppId)) + QStringLiteral("&lang=") +
                       QString::fromLatin1(QUrl::toPercentEncoding(lang)));
    MivoNet net;
    const QPointer<MivoPlaces> self(this);
    const auto reply = co_await net.get(url, 8s, kMaxReplyBytes);
    // The object may have been destroyed during the wait, so self is tested before any member is
    // used.
    if (!self || !reply || reply->status != 200)
        co_return;
    const auto text = strictUtf8(reply->body);
    const auto doc = text ? jsontext::parseObject(text->toUtf8()) : std::nullopt;
    if (!doc)
        co_return;
    const json::value *ok = doc->if_contains("ok");
    const json::value *items = doc->if_contains("items");
    // Only a boolean true passes for "ok"; a number or a text does not. An empty array is a valid
    // answer and clears the placements shown.
    if (!ok || !ok->is_bool() || !ok->get_bool() || !items || !items->is_array())
        co_return;
    publish(items->get_array());
    // The list that the cache holds already (the usual answer) costs no write.
    const QString cache = QString::fromUtf8(jsontext::dump(*items));
    if (Prefs *prefs = mivoLinkConfig().prefs; prefs && prefs->string(kCachePrefix + lang) != cache)
        prefs->setString(kCachePrefix + lang, cache);
}

void MivoPlaces::publish(const json::array &items) {
    QList<Placement> read = readPlacements(items);
    if (read == m_items)
        return; // the placements shown already: nothing to redraw
    m_items = std::move(read);
    Q_EMIT itemsChanged();
}

void MivoPlaces::close(const QString &id) {
    // Memory and signal come before the preference, so the placement goes away even when nothing
    // can be stored. A blank id gives an empty key, which is closed in memory only.
    const QString key = placeKey(id);
    m_closed.insert(key);
    Q_EMIT closedChanged();
    if (Prefs *prefs = mivoLinkConfig().prefs; prefs && !key.isEmpty())
        prefs->setString(kClosedPrefix + key, today()); // a failure to keep it is ignored
}
