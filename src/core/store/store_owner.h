#pragma once

#include "core/store/prefs.h"
#include "core/util/json_text.h"

#include <QString>

#include <optional>
#include <vector>

// Whose documents and queue the preferences hold. When another user signs in, the previous
// owner's stored data go into a stash under a key of their own and the new owner's come back;
// a sign-out alone changes nothing. Every write of the store's data goes through here, so that
// nothing is written over data that could not be handed over.
class StoreOwner {
public:
    static inline const QString kOwnerKey = QStringLiteral("ev_user");
    static inline const QString kStashPrefix = QStringLiteral("ev_stash_");

    // prefs may be null when the preferences cannot be opened.
    explicit StoreOwner(Prefs *prefs)
        : m_prefs(prefs) {}

    Prefs *prefs() const { return m_prefs; }
    // None before anyone signed in.
    const std::optional<QString> &owner() const { return m_owner; }
    // Grows whenever the store changes hands.
    quint64 generation() const { return m_generation; }
    // False when the stored data of another user could not be set aside: nothing is written.
    bool writable() const { return m_writable; }

    // Reads the owner recorded by an earlier run.
    void load();
    // Hands the store to user. True when it changed hands (the stored data are now user's, or
    // nothing when they could not be handed over: see writable); false when the data stored so far
    // simply become user's, as when no one was recorded yet.
    bool switchTo(const QString &user);
    // Writes the changes in one transaction; false when they were not written.
    bool write(const std::vector<Prefs::Change> &changes);
    // Nothing more is written in this run until the store changes hands.
    void stopWriting() { m_writable = false; }

    // One stored value of a previous owner, kept in their stash.
    std::optional<QString> stashed(const QString &owner, const QString &key) const;
    // Replaces one stored value in a previous owner's stash.
    void restash(const QString &owner, const QString &key, const QString &text);

private:
    std::vector<Prefs::Change> handOver(const QString &previous, const QString &user) const;
    std::optional<json::object> stashOf(const QString &owner) const;

    Prefs *m_prefs;
    std::optional<QString> m_owner;
    quint64 m_generation = 0;
    bool m_writable = true;
};
