#pragma once

#include "core/store/prefs.h"
#include "core/util/json_text.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

class StoreOwner;

// The last home document and the last copy of each occasion read, in memory and in the
// preferences, so that the planner shows without a connection.
class DocumentCache {
public:
    static inline const QString kHomeKey = QStringLiteral("ev_home");
    static inline const QString kOccPrefix = QStringLiteral("ev_occ_");

    // Writes go through owner, the store's one writer.
    explicit DocumentCache(StoreOwner &owner)
        : m_owner(owner) {}

    const std::optional<json::object> &home() const { return m_home; }
    // The copy of an occasion held in memory, or null.
    const json::object *occasion(qint64 id) const;
    json::object *occasion(qint64 id);
    // The ids of the occasions held in memory, in order.
    std::vector<qint64> occasionIds() const;

    // Keeps a home document as received, in memory and stored.
    void putHome(json::object doc);
    // Stores a copy of an occasion as received; what is held in memory is not changed.
    void storeOccasion(qint64 id, const json::value &doc);
    // Holds a copy of an occasion in memory.
    void holdOccasion(qint64 id, json::object doc) { m_occasions[id] = std::move(doc); }
    // Forgets the copy of an occasion held in memory; the stored copy stays.
    void dropOccasion(qint64 id) { m_occasions.erase(id); }
    // Forgets an occasion that is gone, in memory and stored.
    void removeOccasion(qint64 id);
    // The change that stores the copy of an occasion held in memory; nothing when none is held.
    std::optional<Prefs::Change> storedCopy(qint64 id) const;

    // Reads the owner's documents from the preferences; a copy that cannot be read is skipped.
    void restore();
    void clear();

private:
    StoreOwner &m_owner;
    std::optional<json::object> m_home;
    std::map<qint64, json::object> m_occasions;
};
