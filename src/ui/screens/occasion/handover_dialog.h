#pragma once

#include "core/api/api.h"
#include "core/occ/open_task.h"
#include "ui/nav/overlay.h"
#include "ui/screens/occasion/occasion_row.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>
#include <vector>

class TickBox;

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
