#include "ui/screens/matrimony/verification_report.h"

#include "core/i18n/i18n.h"
#include "ui/screens/matrimony/matri_ui.h"
#include "ui/theme/colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QColor resultColor(const QString &result) {
    if (result == QLatin1String("issues"))
        return colors::danger;
    if (result == QLatin1String("cleared"))
        return colors::green;
    return colors::onSurface;
}

QWidget *checkRow(const VerificationCheck &check) {
    const QString &result = check.result;
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel *label = matriLine(QStringLiteral("checkLabel"), 12.5);
    label->setText(t(check.label));
    const bool clear = result == QLatin1String("clear");
    const bool issue = result == QLatin1String("issue");
    QLabel *value = matriLine(QStringLiteral("checkResult"), 12.5,
                              clear   ? colors::green
                              : issue ? colors::danger
                                      : colors::withOpacity(colors::onSurface, 0.38),
                              issue ? 700 : 400);
    value->setText(t(check.resultLabel));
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
    QLabel *headLine = matriLine(QStringLiteral("reportHead"), 13, resultColor(record.result), 700);
    headLine->setText(head);
    column->addWidget(headLine);

    QString money;
    if (record.fee)
        money = t(QStringLiteral("Fee")) + QStringLiteral(": ₹") + *record.fee + QStringLiteral(" · ");
    money += record.paid ? t(QStringLiteral("Paid")) : t(QStringLiteral("Not paid yet"));
    QLabel *moneyLine = mutedLine(QStringLiteral("reportFee"), 12);
    moneyLine->setText(money);
    column->addWidget(moneyLine);

    if (record.status == QLatin1String("done")) {
        for (const VerificationCheck &check : record.checks)
            column->addWidget(checkRow(check));
        if (!record.summary.isEmpty()) {
            QLabel *line = matriLine(QStringLiteral("reportSummary"), 13);
            line->setText(record.summary);
            column->addWidget(line);
        }
        if (!record.verifier.isEmpty()) {
            QLabel *line = mutedLine(QStringLiteral("reportVerifier"), 11.5);
            line->setText(t(QStringLiteral("Verified by")) + QStringLiteral(": ") + record.verifier +
                          QStringLiteral(" · ") + record.completed);
            column->addWidget(line);
        }
    } else if (record.status == QLatin1String("requested") && !record.paid) {
        QPushButton *cancel = matriButton(QStringLiteral("cancelVerification"), ButtonLook::Text);
        cancel->setText(t(QStringLiteral("Cancel the request")));
        connect(cancel, &QPushButton::clicked, this,
                [cancel, onCancel = std::move(onCancel)] { onCancel(cancel); });
        column->addWidget(cancel, 0, Qt::AlignLeft);
    }
    setAccessibleName(head);
}
