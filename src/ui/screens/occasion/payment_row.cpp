/*
 * Shows one payment as a row that differs for a payment still due and one already made, and posts
 * the change its button asks for. The constructor picks the button and render() writes the
 * matching texts, again on a language change and when show() brings a different payment. A button
 * does not alter the row itself: it posts through askThenPost() or confirmThenPost(), and new
 * values arrive through show().
 */
#include "ui/screens/occasion/payment_row.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/util/format.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/money_dialogs.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/glyph_button.h"

#include <QPushButton>

namespace {

const QString kPath = QStringLiteral("expense");

} // namespace

// The button is chosen once, for the life of the row, while render() tests isDue() each time and
// uses the button of that case. A row must therefore be shown only payments of the kind it was
// made with.
PaymentRow::PaymentRow(const Occ &occ, const Payment &payment, QWidget *parent)
    : LineRow(occ, parent)
    , m_payment(payment) {
    setObjectName(QStringLiteral("paymentRow_") + QString::number(payment.id));
    if (payment.isDue()) {
        m_pay = pushButton(QStringLiteral("paymentPay"), ButtonKind::Outlined, {}, {}, this);
        addTrailing(m_pay);
        connect(m_pay, &QPushButton::clicked, this, &PaymentRow::markPaid);
    } else {
        m_delete = closeButton(QStringLiteral("paymentDelete"), this);
        addTrailing(m_delete);
        connect(m_delete, &QAbstractButton::clicked, this, &PaymentRow::remove);
    }
    onLanguage(this, [this] { render(); });
}

void PaymentRow::show(const Occ &occ, const Payment &payment) {
    // Comes before the comparison, so a row with an unchanged payment still gets the newer
    // occasion for its next post.
    setOccasion(occ);
    if (payment == m_payment)
        return;
    m_payment = payment;
    render();
}

void PaymentRow::render() {
    const Payment &p = m_payment;
    const QString dot = QStringLiteral(" · ");
    Texts texts;
    texts.title = p.what;
    texts.figure = inr(p.amount);
    // Without a due date the line is the head alone, with no dot after it.
    if (p.isDue()) {
        QString line = t(p.head);
        if (p.dueDate)
            line += dot + dmy(*p.dueDate);
        texts.details << line;
        m_pay->setText(t(QStringLiteral("Mark paid")));
        // The visible text is the same on each due row; the accessible name adds what the payment
        // is for, so the buttons can be told apart.
        m_pay->setAccessibleName(t(QStringLiteral("Mark paid")) + QStringLiteral(": ") + p.what);
    } else {
        if (p.vendor)
            texts.title += QStringLiteral(" (") + *p.vendor + QLatin1Char(')');
        // Day, head, then payer and mode, with the mode in capitals: "cash" shows as "CASH". A
        // missing value counts as empty text.
        texts.details << dmy(p.paidDate.value_or(QString())) + dot + t(p.head) + dot +
                             p.paidBy.value_or(QString()) + QLatin1Char(' ') +
                             p.mode.value_or(QString()).toUpper();
        m_delete->setLabel(t(QStringLiteral("Delete")) + QStringLiteral(": ") + p.what);
    }
    setTexts(std::move(texts));
}

void PaymentRow::markPaid() {
    // The id is taken at the click, so a show() that arrives while the form is open does not
    // change which payment is meant.
    askThenPost(this, occasion(), t(QStringLiteral("Mark paid")), markPaidFields(occasion()), {}, kPath,
                {{QStringLiteral("act"), QStringLiteral("pay")},
                 {QStringLiteral("eid"), QString::number(m_payment.id)}});
}

void PaymentRow::remove() {
    confirmThenPost(this, occasion(), t(QStringLiteral("Delete this payment?")), kPath,
                    {{QStringLiteral("act"), QStringLiteral("delete")},
                     {QStringLiteral("eid"), QString::number(m_payment.id)}});
}
