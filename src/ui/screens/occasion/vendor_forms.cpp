#include "ui/screens/occasion/vendor_forms.h"

#include "core/i18n/i18n.h"
#include "core/util/log.h"
#include "ui/screens/occasion/occasion_ui.h"

namespace {

FieldSpec text(const char *key, const char *label, bool required = false) {
    return {.key = QString::fromLatin1(key), .label = t(QString::fromUtf8(label)), .required = required};
}

FieldSpec number(const char *key, const QString &label) {
    return {.key = QString::fromLatin1(key), .label = label, .number = true};
}

FieldSpec lines(const char *key, const char *label) {
    return {.key = QString::fromLatin1(key), .label = t(QString::fromUtf8(label)), .multiline = true};
}

FieldSpec day(const char *key, const char *label) {
    return {.key = QString::fromLatin1(key), .label = t(QString::fromUtf8(label)), .date = true};
}

} // namespace

std::vector<FieldSpec> addQuoteFields(const QStringList &vendorKinds) {
    FieldSpec kind = text("kind", N_("For (e.g. Caterer)"), true);
    kind.suggest = vendorKinds;
    return {kind, text("vendor", N_("Vendor name"), true), text("phone", N_("Phone")),
            number("amount", QStringLiteral("₹")), text("covers", N_("What it covers"))};
}

std::vector<FieldSpec> finaliseFields() {
    return {number("advance", t(QStringLiteral("Advance ₹"))), day("advance_due", N_("Advance by")),
            day("balance_due", N_("Balance by")),
            lines("terms", N_("Terms (cancellation, timings, extras)"))};
}

std::vector<FieldSpec> addVendorFields() {
    return {text("kind", N_("What (e.g. Caterer)"), true), text("name", N_("Name")),
            text("phone", N_("Phone")), number("quote", t(QStringLiteral("Quote ₹")))};
}

std::vector<FieldSpec> changeVendorFields(const Fields &statusLabels) {
    std::vector<FieldSpec> fields = addVendorFields();
    fields.push_back(
        {.key = QStringLiteral("status"), .label = t(QStringLiteral("Status")), .options = statusLabels});
    fields.push_back(lines("notes", N_("What was agreed")));
    return fields;
}

std::vector<FieldSpec> reviewFields() {
    Fields stars;
    for (int n = 5; n >= 1; --n)
        stars.emplace_back(QString::number(n), QString(n, QChar(0x2605)));
    const Fields share{{QStringLiteral("1"), t(QStringLiteral("Yes"))}, {QString(), t(QStringLiteral("No"))}};
    return {{.key = QStringLiteral("rating"), .label = QStringLiteral("★"), .options = stars},
            lines("text", N_("How was their work?")),
            text("pincode", N_("Pincode")),
            {.key = QStringLiteral("share"),
             .label = t(QStringLiteral("Share in the KELDRA directory")),
             .options = share}};
}

Fields reviewStart() {
    return {{QStringLiteral("rating"), QStringLiteral("5")}, {QStringLiteral("share"), QStringLiteral("1")}};
}

QCoro::Task<void> askThenPostInOrder(QPointer<QWidget> from, OccasionRef occasion, QString title,
                                     std::vector<FieldSpec> fields, Fields initial, QString path, Fields head,
                                     QString done) {
    QStringList keys;
    for (const FieldSpec &field : fields)
        keys << field.key;
    std::optional<Fields> answer;
    try {
        QWidget *context = from.data();
        answer = co_await formDialog(context, std::move(title), std::move(fields), std::move(initial));
    } catch (...) {
        qCDebug(lcApp) << "the dialog failed to open:" << caughtText();
        co_return; // the dialog failed to open: nothing is posted
    }
    if (!answer || !stillShown(from))
        co_return;
    for (const QString &key : keys)
        head.emplace_back(key, fieldValue(*answer, key));
    occasion.post(from, path, std::move(head), std::move(done));
}
