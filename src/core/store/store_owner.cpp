#include "core/store/store_owner.h"

#include "core/store/stored_json.h"
#include "core/util/log.h"

namespace {

// Keys that hold the documents and queue of the store's current owner.
bool ownedKey(const QString &key) {
    return key.startsWith(QLatin1String("ev_")) && key != StoreOwner::kOwnerKey &&
           !key.startsWith(StoreOwner::kStashPrefix);
}

} // namespace

void StoreOwner::load() {
    m_owner = m_prefs ? m_prefs->string(kOwnerKey) : std::nullopt;
}

bool StoreOwner::write(const std::vector<Prefs::Change> &changes) {
    return m_prefs && m_writable && m_prefs->apply(changes);
}

bool StoreOwner::switchTo(const QString &user) {
    if (!m_owner) {
        // Whatever is stored was made before anyone was recorded: it is this user's.
        m_owner = user;
        write({{kOwnerKey, QVariant(user)}});
        return false;
    }
    ++m_generation;
    const QString previous = *m_owner;
    m_owner = user;
    if (!m_prefs)
        return true;
    // When the hand-over cannot be written, the previous owner's stored data stay where they are
    // and this user's are kept in memory only.
    m_writable = m_prefs->apply(handOver(previous, user));
    if (!m_writable)
        qCWarning(lcStore) << "the store changed hands, but the stored data could not be handed over";
    else
        qCDebug(lcStore) << "the store changed hands";
    return true;
}

// One transaction: the previous owner's keys go into their stash, the user's come back.
std::vector<Prefs::Change> StoreOwner::handOver(const QString &previous, const QString &user) const {
    std::vector<Prefs::Change> changes;
    json::object mine;
    for (const QString &key : m_prefs->keys())
        if (ownedKey(key)) {
            mine[jsontext::jstr(key)] = jsontext::jstr(m_prefs->string(key).value_or(QString()));
            changes.emplace_back(key, std::nullopt);
        }
    if (mine.empty())
        changes.emplace_back(kStashPrefix + previous, std::nullopt);
    else
        changes.emplace_back(kStashPrefix + previous, storedJson(mine));
    if (m_prefs->string(kStashPrefix + user)) {
        if (const auto theirs = stashOf(user)) {
            for (const auto &kv : *theirs) {
                const QString key = jsontext::qstr(std::string_view(kv.key()));
                if (ownedKey(key) && kv.value().is_string())
                    changes.emplace_back(key, QVariant(jsontext::qstr(kv.value().get_string())));
            }
            changes.emplace_back(kStashPrefix + user, std::nullopt);
        } else {
            qCWarning(lcStore) << "a stash of stored data cannot be read; it stays as it is";
        }
    }
    changes.emplace_back(kOwnerKey, QVariant(user));
    return changes;
}

std::optional<json::object> StoreOwner::stashOf(const QString &owner) const {
    if (!m_prefs)
        return std::nullopt;
    return jsontext::parseObject(m_prefs->string(kStashPrefix + owner).value_or(QString()).toUtf8());
}

std::optional<QString> StoreOwner::stashed(const QString &owner, const QString &key) const {
    const auto stash = stashOf(owner);
    const auto *text = stash ? stash->if_contains(jsontext::jstr(key)) : nullptr;
    if (!text || !text->is_string())
        return std::nullopt;
    return jsontext::qstr(text->get_string());
}

void StoreOwner::restash(const QString &owner, const QString &key, const QString &text) {
    auto stash = stashOf(owner);
    if (!stash)
        return;
    (*stash)[jsontext::jstr(key)] = jsontext::jstr(text);
    write({{kStashPrefix + owner, storedJson(*stash)}});
}
