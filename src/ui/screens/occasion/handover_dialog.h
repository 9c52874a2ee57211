#pragma once

#include "core/api/api.h"
#include "core/util/data.h"
#include "ui/nav/overlay.h"
#include "ui/screens/occasion/occasion_row.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class Occ;
class TickBox;

// One task that can be handed over: its id, text, due day and who does it.
struct OpenTask {
    qint64 id = 0;
    QString text;
    QString due;
    std::optional<QString> who;
};

// The open tasks of an occasion (neither done nor skipped), in the document's order; a task that
// does not read is left out.
std::vector<OpenTask> openTasks(const Occ &occ);

// The dialog that picks tasks to hand over to a vendor: one check row per open task. It answers
// the ticked ids in the order they were ticked (a list of qint64) on "Hand over", nothing on
// "Cancel".
class HandoverDialog : public DialogPanel {
    Q_OBJECT
public:
    explicit HandoverDialog(const std::vector<OpenTask> &tasks, QWidget *parent = nullptr);

    const std::vector<qint64> &ticked() const { return m_ticked; }

private:
    void toggle(qint64 id, TickBox *tick);

    std::vector<qint64> m_ticked;
};

// Asks which open tasks to hand over to the vendor and, when some were ticked and `from` is still
// shown, posts them as name/value pairs straight to the service (never queued), then reads the
// occasion again. The outcome is reported on `from`'s screen: the service's refusal, an answer
// that is not ok, or the offline text when the service could not be reached.
QCoro::Task<void> handOver(QPointer<QWidget> from, OccasionRef occasion, qint64 vendorId);
