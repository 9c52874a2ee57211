#pragma once

#include "core/api/api.h"
#include "core/occ/occasion_vendor.h"
#include "ui/screens/occasion/occasion_row.h"

#include <QString>

#include <functional>
#include <optional>

class GlyphButton;
class Pill;
class QAction;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TonalButton;

// One vendor of the occasion: what and who, the quoted price, the status, the phone, what was
// agreed and the written agreement, and for a booked vendor the vendor's own portal link with
// its staff, material and safety plan, the hand-over of tasks and the rating to share.
class VendorCard : public OccasionRow {
    Q_OBJECT
public:
    // Opens the hand-over of tasks for a vendor, by its id.
    using Handover = std::function<void(qint64 vendorId)>;

    // statusLabels are the status codes with their labels in English (shown through t), in order.
    VendorCard(const Occ &occ, const OccasionVendor &vendor, const Fields &statusLabels, Handover onHandover,
               QWidget *parent = nullptr);

    void update(const Occ &occ, const OccasionVendor &vendor);
    using QWidget::update;
    void setStatusLabels(const Fields &statusLabels);
    // The occasion's title, named in the portal request.
    void setTitle(const QString &title) { m_title = title; }

    qint64 vendorId() const { return m_vendor.id; }
    // The text handed to the share facility with the portal link.
    QString portalRequest() const;

protected:
    bool event(QEvent *event) override;

private:
    void build();
    // The parts only some vendors show, made when a vendor first needs them.
    void makeContract();
    void makeBooked();
    void render();
    void renderBooked(const QString &head);
    void renderPlan();
    void onMenu(QAction *action);
    QCoro::Task<void> change();
    void rate();
    QString statusLabel() const;

    OccasionVendor m_vendor;
    QString m_title; // the occasion's title
    Fields m_statusLabels;
    Handover m_onHandover;
    QVBoxLayout *m_column;
    QLabel *m_head;
    QLabel *m_quote;
    Pill *m_status;
    GlyphButton *m_menuButton;
    QAction *m_change;
    QAction *m_delete;
    QPushButton *m_phone;
    QLabel *m_notes;
    QLabel *m_contract = nullptr;
    // A booked vendor's part: its portal link, plan, hand-over and rating.
    QWidget *m_booked = nullptr;
    TonalButton *m_givePortal = nullptr;
    QWidget *m_portal = nullptr;
    QPushButton *m_openPortal = nullptr;
    QPushButton *m_copyPortal = nullptr;
    QLabel *m_planSummary = nullptr;
    QLabel *m_notMet = nullptr;
    QLabel *m_resources = nullptr;
    QPushButton *m_handover = nullptr;
    QPushButton *m_rate = nullptr;
};
