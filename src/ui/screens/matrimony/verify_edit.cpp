/*
 * Builds a form from one verification request and posts its values back through the store. The
 * constructor fills the fields from the record and keeps pointers to them; values() reads them
 * again when the save button is clicked. The save is a coroutine, so the page may be closed while
 * it waits for the answer. A successful save closes the page, a failed one leaves it open with
 * what was typed.
 */
#include "ui/screens/matrimony/verify_edit.h"

#include "core/store/events_store.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "core/util/option_list.h"
#include "core/util/path_segment.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/screens/matrimony/verification_card.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/choice_drop.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/text_field.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The title reads m_record because the record parameter has already been moved from.
VerifyEdit::VerifyEdit(EventsStore *store, DeskVerification record, json::object options, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_record(std::move(record))
    , m_options(std::move(options)) {
    setObjectName(QStringLiteral("verifyEdit"));
    setTitle(QStringLiteral("🔍 #") + m_record.id + QLatin1Char(' ') + m_record.subjectName);
    build();
}

VerifyEdit::~VerifyEdit() = default;

void VerifyEdit::build() {
    QVBoxLayout *col = ScrollColumn::fill(this, QString(), ScrollColumn::Backdrop::Page)->column();

    auto *who = plainLabel(QStringLiteral("verifyWho"));
    // verificationKind returns text that is already translated, so the whole line is composed anew
    // inside the callback.
    onLanguage(who, [this, who] {
        who->setText(QStringLiteral("📞 ") + m_record.subjectPhone + QStringLiteral(" · ") +
                     verificationKind(m_record));
    });
    col->addWidget(who);

    m_fee =
        new TextField(N_(QStringLiteral("Fee (₹)")), TextField::Look{1, 1, {}, Qt::ImhFormattedNumbersOnly});
    m_fee->setObjectName(QStringLiteral("feeField"));
    m_fee->setText(m_record.fee);
    col->addWidget(m_fee);
    m_paid = new QCheckBox;
    m_paid->setObjectName(QStringLiteral("paidSwitch"));
    m_paid->setChecked(m_record.paid);
    liveText(m_paid, QStringLiteral("Paid"));
    col->addWidget(m_paid);
    m_ref = new TextField(N_(QStringLiteral("Payment reference")));
    m_ref->setObjectName(QStringLiteral("refField"));
    m_ref->setText(m_record.paidRef);
    col->addWidget(m_ref);
    m_verifier = new TextField(N_(QStringLiteral("Verified by (your team or the agency)")));
    m_verifier->setObjectName(QStringLiteral("verifierField"));
    m_verifier->setText(m_record.verifier);
    col->addWidget(m_verifier);

    m_status = new ChoiceDrop(N_(QStringLiteral("Status")));
    m_status->setObjectName(QStringLiteral("statusChoice"));
    m_status->setItems(optionMap(m_options, "verify_status"));
    m_status->setValue(m_record.status);
    col->addWidget(m_status);
    m_result = new ChoiceDrop(N_(QStringLiteral("Result")));
    m_result->setObjectName(QStringLiteral("resultChoice"));
    // The first item has an empty value and shows a dash, so a request can be left without a
    // result; values() then posts an empty text.
    Fields results{{QString(), QStringLiteral("—")}};
    for (auto &item : optionMap(m_options, "verify_results"))
        results.push_back(std::move(item));
    m_result->setItems(results);
    m_result->setValue(m_record.result);
    col->addWidget(m_result);

    buildChecks(col);

    m_summary = new TextField(N_(QStringLiteral("Summary for the family")), TextField::Look{2, 5});
    m_summary->setObjectName(QStringLiteral("summaryField"));
    m_summary->setText(m_record.summary);
    col->addWidget(m_summary);

    m_save = new QPushButton;
    m_save->setObjectName(QStringLiteral("saveButton"));
    liveText(m_save, QStringLiteral("Save"));
    col->addWidget(m_save);
    col->addStretch();
    // The returned task is dropped here: a QCoro task starts at once and runs on without its
    // handle. The busy check keeps a second click from posting again while the first is under way.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            save();
    });
}

// One drop-down per check of the request, labelled with the check's name.
void VerifyEdit::buildChecks(QVBoxLayout *col) {
    const Fields results = optionList(m_options, "check_results");
    const json::value *names = m_options.if_contains("verify_checks");
    for (const DeskCheck &check : m_record.checks) {
        const QString &key = check.key;
        // A check with no name in the options shows its key, so it can still be edited.
        auto *drop = new ChoiceDrop(optionLabel(names, key).value_or(key));
        drop->setObjectName(QStringLiteral("check_") + key);
        drop->setItems(results);
        drop->setValue(check.result);
        col->addWidget(drop);
        // Keeps the record's order, which is also the order in which values() posts the checks.
        // This only appends, so it must run once per page.
        m_checks.emplace_back(key, drop);
    }
}

// Every field is posted, the empty ones too, so clearing a field sends an empty text rather than
// leaving the key out. The paid box sends "1" when ticked and an empty text otherwise.
Fields VerifyEdit::values() const {
    Fields out{
        {QStringLiteral("fee"), m_fee->text().trimmed()},
        {QStringLiteral("paid"), m_paid->isChecked() ? QStringLiteral("1") : QString()},
        {QStringLiteral("paid_ref"), m_ref->text().trimmed()},
        {QStringLiteral("verifier"), m_verifier->text().trimmed()},
        {QStringLiteral("summary"), m_summary->text().trimmed()},
        {QStringLiteral("status"), m_status->value()},
        {QStringLiteral("result"), m_result->value()},
    };
    // The prefix sets the checks apart from the fields above: a check with the key "result" would
    // be posted as "c_result".
    for (const auto &[key, drop] : m_checks)
        out.emplace_back(QStringLiteral("c_") + key, drop->value());
    return out;
}

QCoro::Task<void> VerifyEdit::save() {
    // Guards against the page being deleted during the wait; after it, no member may be touched
    // until self has been tested.
    QPointer<VerifyEdit> self(this);
    QPointer<EventsStore> store = m_store;
    if (!store)
        co_return;
    m_busy = true;
    m_save->setEnabled(false);
    // values() is read before the wait, so edits made while the request is under way are not part
    // of it.
    const ActResult result = co_await store->act(
        QStringLiteral("/occasions/admin/matrimony/verify/") + pathSegment(m_record.id), values());
    if (!self)
        co_return;
    // Undone for a failed answer as well, so the owner can correct the form and save again.
    m_busy = false;
    m_save->setEnabled(true);
    showResult(this, result, t(QStringLiteral("Done")));
    // Pops only while this page is on top; if another was opened during the wait, pop() would
    // close that one instead.
    if (Navigator *nav = Navigator::of(this); result.ok && nav && nav->top() == this)
        nav->pop();
}
