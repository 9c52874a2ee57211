#include "ui/screens/occasion/money_lists.h"

#include "core/i18n/i18n.h"

#include <algorithm>

Fields headChoices(const std::vector<BudgetHead> &heads) {
    Fields out;
    for (const BudgetHead &head : heads) {
        const QString &key = head.head;
        if (std::none_of(out.begin(), out.end(), [&](const auto &entry) { return entry.first == key; }))
            out.emplace_back(key, t(key));
    }
    if (out.empty())
        out.emplace_back(QStringLiteral("Other"), t(QStringLiteral("Other")));
    return out;
}

Fields modeLabels(const QStringList &modes) {
    Fields out;
    for (const QString &code : modes) {
        if (code == QLatin1String("upi"))
            out.emplace_back(code, t(QStringLiteral("UPI")));
        else if (code.isEmpty())
            out.emplace_back(code, QString());
        else
            out.emplace_back(code, t(code.left(1).toUpper() + code.mid(1)));
    }
    return out;
}

Fields vendorChoices(const std::vector<OccasionVendor> &vendors) {
    Fields out{{QString(), QStringLiteral("—")}};
    for (const OccasionVendor &vendor : vendors) {
        QString label = t(vendor.kind);
        if (vendor.name)
            label += QStringLiteral(" — ") + *vendor.name;
        out.emplace_back(QString::number(vendor.id), label);
    }
    return out;
}
