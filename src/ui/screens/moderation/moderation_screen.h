#pragma once

#include "core/moderation/moderation_list.h"
#include "ui/nav/page.h"
#include "ui/screens/moderation/moderation_row.h"
#include "ui/widgets/keyed_widgets.h"

#include <QCoroTask>
#include <QPointer>

class DocReader;
class EmptyState;
class EventsStore;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class SectionCard;
class Spinner;

// The platform owner's page for the vendor directory that families share: the reviews (the
// reported ones, or all) and the directory's vendors, with the decisions to keep, hide, show or
// delete them. The service decides who is an owner; anyone else is told the page is not theirs.
class ModerationScreen : public Page {
    Q_OBJECT
public:
    explicit ModerationScreen(EventsStore *store, QWidget *parent = nullptr);

    bool showsAll() const { return m_showAll; }
    std::vector<ModerationRow *> reviewRows() const { return m_reviews.rows(); }
    std::vector<ModerationRow *> vendorRows() const { return m_vendors.rows(); }

private:
    void build();
    QCoro::Task<void> load();
    void setShowAll(bool all);
    void render();
    void renderSwitch();
    void renderReviews(const std::vector<ModeratedReview> &reviews);
    void renderVendors(const std::vector<ModeratedVendor> &vendors);
    QCoro::Task<void> act(QString what, QString id, QString act, QString question);
    QString showValue() const;

    QPointer<EventsStore> m_store;
    DocReader *m_reader;
    bool m_showAll = false;
    bool m_failed = false;
    qint64 m_pending = 0;
    Spinner *m_spinner;
    EmptyState *m_empty;
    QScrollArea *m_scroll;
    QLabel *m_intro;
    QPushButton *m_reported;
    QPushButton *m_all;
    SectionCard *m_reviewCard;
    QLabel *m_nothing;
    QVBoxLayout *m_reviewColumn;
    KeyedWidgets<QString, ModerationRow> m_reviews;
    SectionCard *m_vendorCard;
    QVBoxLayout *m_vendorColumn;
    KeyedWidgets<QString, ModerationRow> m_vendors;
};
