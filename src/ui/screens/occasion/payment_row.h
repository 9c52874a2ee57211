#pragma once

#include "core/util/data.h"
#include "ui/screens/occasion/line_row.h"

#include <QString>

#include <optional>
#include <unordered_map>

class GlyphButton;
class QPushButton;

// One payment of the Money tab. A payment still to make shows what it is for, its head and due
// day, its sum and "Mark paid"; a payment made shows its vendor, day, head, who paid and how,
// its sum and a × that deletes it after asking.
class PaymentRow : public LineRow {
    Q_OBJECT
public:
    struct Payment {
        qint64 id = 0;
        QString what;
        QString head;
        QString amount; // in rupees, as shown
        bool due = false;
        std::optional<QString> dueDate;
        std::optional<QString> paidDate;
        std::optional<QString> paidBy;
        std::optional<QString> mode;
        std::optional<QString> vendor; // the vendor's name or kind
        bool operator==(const Payment &) const = default;
    };
    // Reads a payment row (throws DocError for a value of the wrong type).
    static Payment read(const json::object &row, const std::unordered_map<qint64, QString> &vendors);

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
