/*
 * Hides the pill without a count; otherwise 8 days show in gold, 7 in the danger colour.
 */
#include "ui/widgets/days_pill.h"

#include "core/util/format.h"
#include "ui/theme/colors.h"
#include "ui/widgets/pill.h"

#include <QLabel>

void showDays(Pill *pill, std::optional<qint64> days) {
    pill->setVisible(days.has_value());
    if (!days)
        return;
    pill->setText(daysLabel(*days));
    pill->setColor(*days > 7 ? colors::gold : colors::danger);
}
