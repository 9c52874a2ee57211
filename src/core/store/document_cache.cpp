#include "core/store/document_cache.h"

#include "core/store/store_owner.h"
#include "core/store/stored_json.h"
#include "core/util/log.h"

namespace {

QString occKey(qint64 id) {
    return DocumentCache::kOccPrefix + QString::number(id);
}

} // namespace

const json::object *DocumentCache::occasion(qint64 id) const {
    const auto it = m_occasions.find(id);
    return it == m_occasions.end() ? nullptr : &it->second;
}

json::object *DocumentCache::occasion(qint64 id) {
    const auto it = m_occasions.find(id);
    return it == m_occasions.end() ? nullptr : &it->second;
}

std::vector<qint64> DocumentCache::occasionIds() const {
    std::vector<qint64> ids;
    ids.reserve(m_occasions.size());
    for (const auto &[id, doc] : m_occasions)
        ids.push_back(id);
    return ids;
}

void DocumentCache::putHome(json::object doc) {
    m_home = std::move(doc);
    m_owner.write({{kHomeKey, storedJson(*m_home)}});
}

void DocumentCache::storeOccasion(qint64 id, const json::value &doc) {
    m_owner.write({{occKey(id), storedJson(doc)}});
}

void DocumentCache::removeOccasion(qint64 id) {
    m_occasions.erase(id);
    m_owner.write({{occKey(id), std::nullopt}});
}

std::optional<Prefs::Change> DocumentCache::storedCopy(qint64 id) const {
    const json::object *doc = occasion(id);
    if (!doc)
        return std::nullopt;
    return Prefs::Change{occKey(id), storedJson(*doc)};
}

void DocumentCache::clear() {
    m_home.reset();
    m_occasions.clear();
}

void DocumentCache::restore() {
    clear();
    const Prefs *prefs = m_owner.prefs();
    if (!prefs)
        return;
    if (const auto text = prefs->string(kHomeKey)) {
        m_home = jsontext::parseObject(text->toUtf8());
        if (!m_home)
            qCWarning(lcStore) << "the saved home document cannot be read";
    }
    for (const QString &key : prefs->keys()) {
        if (!key.startsWith(kOccPrefix))
            continue;
        bool isId = false;
        const qint64 id = key.mid(kOccPrefix.size()).toLongLong(&isId);
        const auto text = prefs->string(key);
        if (!isId || !text)
            continue;
        if (auto doc = jsontext::parseObject(text->toUtf8()))
            m_occasions[id] = std::move(*doc);
        else
            qCWarning(lcStore) << "the saved copy of occasion" << id << "cannot be read";
    }
}
