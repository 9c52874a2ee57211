#pragma once

#include "core/api/api.h"

#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;

// What the parts of the matrimony home ask of the page: to open a profile, the publishing form or
// the terms, to post an action as the acting profile and to search as another own profile.
struct HomeActions {
    // Opens the profile view of a profile acting as the given profile (none: the acting one).
    std::function<void(qint64 profileId, std::optional<qint64> acting)> openProfile;
    // Posts an action after the question (none: at once); the button stays disabled meanwhile.
    std::function<void(QString path, Fields form, QString question, QAbstractButton *button)> act;
    // Opens the publishing form: "p" and a profile id to change it, a biodata id to publish it.
    // Empty while that form is not part of the application.
    std::function<void(const QString &key)> publish;
    // Opens the terms.
    std::function<void()> terms;
    // Makes an own profile the acting one and shows its search.
    std::function<void(qint64 profileId)> searchAs;
};
