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

private:
    void build();
    void render();
    void renderPlan();
    void onMenu(QAction *action);
    QCoro::Task<void> change();
    void rate();
    QString statusLabel() const;

    OccasionVendor m_vendor;
    QString m_title; // the occasion's title
    Fields m_statusLabels;
    Handover m_onHandover;
    QLabel *m_head;
    QLabel *m_quote;
    Pill *m_status;
    GlyphButton *m_menuButton;
    QAction *m_change;
    QAction *m_delete;
    QPushButton *m_phone;
    QLabel *m_notes;
    QLabel *m_contract;
    QWidget *m_booked;
    TonalButton *m_givePortal;
    QWidget *m_portal;
    QPushButton *m_openPortal;
    QPushButton *m_copyPortal;
    QLabel *m_planSummary;
    QLabel *m_notMet;
    QLabel *m_resources;
    QPushButton *m_handover;
    QPushButton *m_rate;
};
