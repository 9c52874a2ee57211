/*
 * Builds a panel for one verification record: a head line, a money line, and then a part chosen by
 * the record's status. A "done" record gets one row per check from checkRow(), then the summary
 * and the verifier where they have text. An unpaid "requested" record gets a cancel button
 * instead, and other records end after the two lines. The record is read during construction and
 * not kept, so a changed record needs a new panel.
 */
#include "ui/screens/matri/verification_report.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "ui/screens/matri/matri_ui.h"
#include "ui/theme/colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Colours the head line by the overall result. Its codes are "issues" and "cleared", while a
// single check in checkRow() uses "issue" and "clear", so the two sets can't be swapped. An empty
// or unknown result keeps the normal text colour.
QColor resultColor(const QString &result) {
    if (result == QLatin1String("issues"))
        return colors::danger;
    if (result == QLatin1String("cleared"))
        return colors::green;
    return colors::onSurface;
}

// The row is made without a parent; the layout it is added to gives it one and with it an owner.
QWidget *checkRow(const json::object &check) {
    const QString result = str(check, "result");
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel *label = matriLine(QStringLiteral("checkLabel"), 12.5);
    label->setText(t(str(check, "label")));
    const bool clear = result == QLatin1String("clear");
    const bool issue = result == QLatin1String("issue");
    // A result that is neither clear nor an issue is drawn faint, so it can't be taken for a
    // passed check. Only an issue is bold.
    QLabel *value = matriLine(QStringLiteral("checkResult"), 12.5,
                              clear   ? colors::green
                              : issue ? colors::danger
                                      : colors::withOpacity(colors::onSurface, 0.38),
                              issue ? 700 : 400);
    value->setText(t(str(check, "result_label")));
    // The stretch gives the label the spare width, which pushes the results to the right edge.
    line->addWidget(label, 1);
    line->addWidget(value);
    return row;
}

} // namespace

VerificationReport::VerificationReport(const json::object &record,
                                       std::function<void(QAbstractButton *)> onCancel, QWidget *parent)
    : HudPanel(0.25, std::nullopt, parent) {
    setObjectName(QStringLiteral("verificationReport"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);
    const QString status = str(record, "status");
    const bool paid = isTrue(record, "paid");

    QString head = t(QStringLiteral("Asked on")) + QStringLiteral(" ") + str(record, "created") +
                   QStringLiteral(" · ") + t(str(record, "status_label"));
    // The result joins the head only when it has text, so the line never ends in a bare separator.
    if (const QString result = str(record, "result_label"); !result.isEmpty())
        head += QStringLiteral(" · ") + t(result);
    QLabel *headLine = matriLine(QStringLiteral("reportHead"), 13, resultColor(str(record, "result")), 700);
    headLine->setText(head);
    column->addWidget(headLine);

    QString money;
    // A missing or null fee is left out. A paid fee of 500 reads "Fee: ₹500 · Paid", without a fee
    // just "Paid"; a fee of 0 is still shown, as only absence and null are tested.
    if (const json::value *fee = record.if_contains("fee"); fee && !fee->is_null())
        money =
            t(QStringLiteral("Fee")) + QStringLiteral(": ₹") + jsontext::textOf(*fee) + QStringLiteral(" · ");
    money += paid ? t(QStringLiteral("Paid")) : t(QStringLiteral("Not paid yet"));
    QLabel *moneyLine = mutedLine(QStringLiteral("reportFee"), 12);
    moneyLine->setText(money);
    column->addWidget(moneyLine);

    if (status == QLatin1String("done")) {
        for (const json::object *check : rowsOf(record, "checks"))
            column->addWidget(checkRow(*check));
        if (const QString summary = str(record, "summary"); !summary.isEmpty()) {
            QLabel *line = matriLine(QStringLiteral("reportSummary"), 13);
            line->setText(summary);
            column->addWidget(line);
        }
        if (const QString verifier = str(record, "verifier"); !verifier.isEmpty()) {
            QLabel *line = mutedLine(QStringLiteral("reportVerifier"), 11.5);
            line->setText(t(QStringLiteral("Verified by")) + QStringLiteral(": ") + verifier +
                          QStringLiteral(" · ") + str(record, "completed"));
            column->addWidget(line);
        }
    } else if (status == QLatin1String("requested") && !paid) {
        QPushButton *cancel = matriButton(QStringLiteral("cancelVerification"), ButtonLook::Text);
        cancel->setText(t(QStringLiteral("Cancel the request")));
        // The handler gets the button that was clicked. onCancel must hold a callable, since
        // calling an empty std::function throws.
        connect(cancel, &QPushButton::clicked, this,
                [cancel, onCancel = std::move(onCancel)] { onCancel(cancel); });
        column->addWidget(cancel, 0, Qt::AlignLeft);
    }
    setAccessibleName(head);
}
