/*
 * Builds a profile's menu from its status and its verified flag, which are judged independently. A
 * pending, unverified profile gets approve, verify, hide and delete; a removed, verified one gets
 * restore, unverify and delete.
 */
#include "core/matri/desk_actions.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "core/util/json_text.h"

std::vector<DeskAction> deskActions(const json::object &row) {
    const QString status = jsontext::textOf(row, "status");
    const bool verified = isTrue(row, "verified");
    std::vector<DeskAction> menu;
    const auto add = [&menu](const QString &value, const QString &label) {
        // The label serves as the question too.
        menu.push_back({value, label, label});
    };
    if (status == QLatin1String("pending"))
        add(QStringLiteral("approve"), N_(QStringLiteral("Approve")));
    if (status == QLatin1String("removed"))
        add(QStringLiteral("restore"), N_(QStringLiteral("Restore")));
    if (verified)
        add(QStringLiteral("unverify"), N_(QStringLiteral("Remove the verified tick")));
    else
        add(QStringLiteral("verify"), N_(QStringLiteral("Verify")));
    if (status != QLatin1String("removed"))
        add(QStringLiteral("hide"), N_(QStringLiteral("Remove from the directory")));
    // Added for every status, with a question of its own and marked as destructive.
    menu.push_back({QStringLiteral("delete"), N_(QStringLiteral("Delete for good")),
                    N_(QStringLiteral("Delete this profile and all its interests for good?")), true});
    return menu;
}
