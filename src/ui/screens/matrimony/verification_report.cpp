/*
 * Builds a read-only panel for one verification request, top to bottom, in its constructor. The
 * head and payment lines are there in every state; what follows depends on the status. Texts are
 * translated once while building, and the record is not kept, so a changed record or language
 * needs a new panel.
 */
#include "ui/screens/matrimony/verification_report.h"

#include "core/i18n/i18n.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These are the words for the result of the whole request, "issues" and "cleared"; a single check
// uses "issue" and "clear" in checkRow. Any other value, an empty one included, gets the normal
// text colour.
QColor resultColor(const QString &result) {
    if (result == QLatin1String("issues"))
        return colors::danger;
    if (result == QLatin1String("cleared"))
        return colors::green;
    return colors::onSurface;
}

// Makes one line with the check's name on the left and its result on the right. The row has no
// parent yet; the layout it is added to gives it one.
QWidget *checkRow(const VerificationCheck &check) {
    const QString &result = check.result;
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel *label = textLabel(QStringLiteral("checkLabel"), TextSize::Title);
    label->setText(t(check.label));
    const bool clear = result == QLatin1String("clear");
    const bool issue = result == QLatin1String("issue");
    QLabel *value = textLabel(QStringLiteral("checkResult"), TextSize::Title, issue ? 700 : 400);
    // A result that is neither clear nor issue is drawn faint, so it does not read as an outcome.
    setTextColor(value, clear   ? colors::green
                        : issue ? colors::danger
                                : colors::withOpacity(colors::onSurface, 0.38));
    value->setText(t(check.resultLabel));
    // The stretch of 1 gives the label the spare width, which pushes the result to the right edge.
    line->addWidget(label, 1);
    line->addWidget(value);
    return row;
}

} // namespace

VerificationReport::VerificationReport(const Verification &record,
                                       std::function<void(QAbstractButton *)> onCancel, QWidget *parent)
    : HudPanel(0.25, std::nullopt, parent) {
    setObjectName(QStringLiteral("verificationReport"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);

    QString head = t(QStringLiteral("Asked on")) + QStringLiteral(" ") + record.created +
                   QStringLiteral(" · ") + t(record.statusLabel);
    if (!record.resultLabel.isEmpty())
        head += QStringLiteral(" · ") + t(record.resultLabel);
    QLabel *headLine = textLabel(QStringLiteral("reportHead"), TextSize::Title, 700);
    setTextColor(headLine, resultColor(record.result));
    headLine->setText(head);
    column->addWidget(headLine);

    QString money;
    // The fee is optional. A fee of 500 that is unpaid gives "Fee: ₹500 · Not paid yet"; without a
    // fee the line is just "Not paid yet".
    if (record.fee)
        money = t(QStringLiteral("Fee")) + QStringLiteral(": ₹") + *record.fee + QStringLiteral(" · ");
    money += record.paid ? t(QStringLiteral("Paid")) : t(QStringLiteral("Not paid yet"));
    QLabel *moneyLine = mutedLabel(QStringLiteral("reportFee"), TextSize::Title);
    moneyLine->setText(money);
    column->addWidget(moneyLine);

    // Checks, summary and verifier are shown only for a done request, even if the record already
    // holds them. A status that matches neither branch, or a requested one that is paid, leaves
    // just the two lines above.
    if (record.status == QLatin1String("done")) {
        for (const VerificationCheck &check : record.checks)
            column->addWidget(checkRow(check));
        if (!record.summary.isEmpty()) {
            QLabel *line = textLabel(QStringLiteral("reportSummary"), TextSize::Title);
            line->setText(record.summary);
            column->addWidget(line);
        }
        if (!record.verifier.isEmpty()) {
            QLabel *line = mutedLabel(QStringLiteral("reportVerifier"), TextSize::Title);
            line->setText(t(QStringLiteral("Verified by")) + QStringLiteral(": ") + record.verifier +
                          QStringLiteral(" · ") + record.completed);
            column->addWidget(line);
        }
    } else if (record.status == QLatin1String("requested") && !record.paid) {
        QPushButton *cancel = pushButton(QStringLiteral("cancelVerification"), ButtonKind::Text);
        cancel->setText(t(QStringLiteral("Cancel the request")));
        // The callback is moved into the connection and lives as long as it does. It gets the
        // button that was clicked, and must hold a callable, since calling an empty std::function
        // throws.
        connect(cancel, &QPushButton::clicked, this,
                [cancel, onCancel = std::move(onCancel)] { onCancel(cancel); });
        column->addWidget(cancel, 0, Qt::AlignLeft);
    }
    setAccessibleName(head);
}
