#pragma once

#include "core/occ/payment.h"
#include "ui/screens/occasion/line_row.h"

#include <QString>

class GlyphButton;
class QPushButton;

// One payment of the Money tab. A payment still to make shows what it is for, its head and due
// day, its sum and "Mark paid"; a payment made shows its vendor, day, head, who paid and how,
// its sum and a × that deletes it after asking.
class PaymentRow : public LineRow {
    Q_OBJECT
public:
    PaymentRow(const Occ &occ, const Payment &payment, QWidget *parent = nullptr);
    // Shows a newer copy of the payment; an unchanged one leaves the row as it is.
    void show(const Occ &occ, const Payment &payment);
    using QWidget::show;

    qint64 paymentId() const { return m_payment.id; }

private:
    void render();
    void markPaid();
    void remove();

    Payment m_payment;
    QPushButton *m_pay = nullptr;
    GlyphButton *m_delete = nullptr;
};
