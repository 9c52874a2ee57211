/*
 * Lets the user tick open tasks and hands the ticked ones to a vendor. The dialog collects task
 * ids in m_ticked and finishes with them as its answer; handOver() opens it, waits for that
 * answer, posts the ids and then reloads the occasion. The screen and the store can both go away
 * during any wait, so handOver() looks at them again after each one instead of trusting earlier
 * pointers.
 */
#include "ui/screens/occasion/handover_dialog.h"

#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "core/store/session.h"
#include "core/util/format.h"
#include "core/util/log.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/vendor_forms.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/tap_area.h"
#include "ui/widgets/text_labels.h"
#include "ui/widgets/tick_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QVariant idList(const std::vector<qint64> &ids) {
    QList<qint64> out(ids.begin(), ids.end());
    // The variant must hold exactly a QList<qint64>, the type handOver() asks the navigator for.
    return QVariant::fromValue(out);
}

} // namespace

HandoverDialog::HandoverDialog(const std::vector<OpenTask> &tasks, QWidget *parent)
    : DialogPanel(t(QStringLiteral("Hand tasks over to this vendor")), Kind::Dialog, parent) {
    setObjectName(QStringLiteral("handoverDialog"));
    auto *scroll = new ScrollColumn(QStringLiteral("handoverScroll"), 0, this);
    // A fixed size keeps the dialog the same however many tasks there are; longer lists scroll.
    scroll->setFixedSize(420, 420);
    QWidget *list = scroll->content();
    QVBoxLayout *column = scroll->column();
    column->setContentsMargins(0, 0, 0, 0);
    for (const OpenTask &task : tasks) {
        auto *row = new TapArea(list);
        row->setObjectName(QStringLiteral("handoverTask_") + QString::number(task.id));
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(4, 4, 4, 4);
        auto *tick = new TickBox(false, 22, row);
        tick->setObjectName(QStringLiteral("handoverTick"));
        rowLayout->addWidget(tick, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(0);
        const QString title = t(task.text);
        const QString details = dmy(task.due) + QStringLiteral(" · ") + task.who.value_or(QString());
        QLabel *titleLine = textLabel(QString(), TextSize::Small, 400, row);
        titleLine->setText(title);
        setTextColor(titleLine, colors::onSurface);
        QLabel *detailsLine = mutedLabel(QString(), TextSize::Caption, row);
        detailsLine->setText(details);
        for (QLabel *label : {titleLine, detailsLine}) {
            // Labels let the mouse through, so a click on the text lands on the row.
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            texts->addWidget(label);
        }
        rowLayout->addLayout(texts, 1);
        tick->setAccessibleName(title);
        tick->setAccessibleDescription(details);
        row->setAccessibleName(title);
        // The id is copied because the handlers outlive the loop. The row and its tick box both
        // lead to toggle() with the same id, so either one can be clicked.
        const qint64 id = task.id;
        connect(tick, &QAbstractButton::clicked, this, [this, id, tick] { toggle(id, tick); });
        connect(row, &QAbstractButton::clicked, this, [this, id, tick] { toggle(id, tick); });
        column->addWidget(row);
    }
    column->addStretch(1);
    body()->addWidget(scroll);
    QPushButton *back = addButton(t(QStringLiteral("Cancel")), QStringLiteral("handoverCancel"), false);
    QPushButton *hand = addButton(t(QStringLiteral("Hand over")), QStringLiteral("handoverGo"), true);
    connect(back, &QPushButton::clicked, this, [this] { cancel(); });
    connect(hand, &QPushButton::clicked, this, [this] { finish(idList(m_ticked)); });
    followLanguage(this);
}

void HandoverDialog::toggle(qint64 id, TickBox *tick) {
    const auto at = std::find(m_ticked.begin(), m_ticked.end(), id);
    if (at == m_ticked.end())
        m_ticked.push_back(id);
    else
        m_ticked.erase(at);
    tick->setValue(at == m_ticked.end());
}

// The parameters are taken by value because a coroutine goes on after its caller has returned;
// references could dangle by then. The QPointer turns null when the widget is destroyed.
QCoro::Task<void> handOver(QPointer<QWidget> from, OccasionRef occasion, qint64 vendorId) {
    EventsStore *store = occasion.store();
    const json::object *doc = store ? store->occasion(occasion.id()) : nullptr;
    Navigator *navigator = from ? Navigator::of(from) : nullptr;
    if (!doc || !navigator)
        co_return;
    // The document is read before the first wait and not used after it, as the store may replace
    // it meanwhile.
    auto *dialog = new HandoverDialog(readOpenTasks(*doc));
    const std::optional<QList<qint64>> ticked = co_await navigator->ask<QList<qint64>>(dialog);
    // Nothing is sent when the dialog was cancelled, no task was ticked, or the screen or the
    // store has gone.
    if (!ticked || ticked->isEmpty() || !stillShown(from) || !occasion.store())
        co_return;
    Fields pairs;
    // The key repeats once per task: ids 4 and 9 are sent as tids=4 and tids=9.
    for (const qint64 id : *ticked)
        pairs.emplace_back(QStringLiteral("tids"), QString::number(id));
    const QString path = QStringLiteral("/occasions/") + QString::number(occasion.id()) +
                         QStringLiteral("/vendor/") + pathSegment(QString::number(vendorId)) +
                         QStringLiteral("/handover");
    Session *session = occasion.store()->session();
    QString error;
    // The handlers below only set these flags, since C++ does not allow co_await inside a catch
    // block; the waiting is done after them.
    bool reload = true;
    bool expired = false;
    try {
        const json::object reply = co_await session->api()->postPairs(path, std::move(pairs));
        const json::value *ok = reply.if_contains("ok");
        // Only a boolean false counts as a refusal. A reply without "ok", or with another type
        // there, is taken as success.
        if (ok && ok->is_bool() && !ok->get_bool()) {
            const json::value *message = reply.if_contains("error");
            error = jsontext::textOf(message);
            if (error.isEmpty())
                error = t(QStringLiteral("Something went wrong."));
        }
    } catch (const ApiException &e) {
        error = e.message();
        expired = e.status() == 401;
        // After any other error status the occasion is still reloaded, so the screen follows what
        // the service now holds. With 401 the session is ended instead.
        reload = !expired;
    } catch (...) {
        // Whatever is not an ApiException is logged and shown as being offline, and a reload is
        // not tried.
        qCDebug(lcApi) << "the handover failed:" << caughtText();
        error = t(EventsStore::kOfflineText);
        reload = false;
    }
    // The store is fetched anew for each step, because it may have gone during the wait before.
    if (expired && occasion.store())
        co_await occasion.store()->session()->expired();
    if (reload && occasion.store())
        co_await occasion.store()->loadOccasion(occasion.id());
    if (!error.isEmpty() && from)
        snack(screenOf(from), error, true); // the service's own words are shown as they are
}
