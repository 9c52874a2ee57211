#pragma once

#include "core/api/api.h"
#include "core/matri/desk_verification.h"
#include "ui/nav/page.h"

#include <QCoroTask>
#include <QPointer>

#include <vector>

class ChoiceDrop;
class EventsStore;
class QCheckBox;
class QPushButton;
class QVBoxLayout;
class TextField;

// The owner's editor of one verification request: fee, payment, who verified, state, overall
// result, one result per check and a summary for the family. It closes once the service took it.
class VerifyEdit : public Page {
    Q_OBJECT
public:
    VerifyEdit(EventsStore *store, DeskVerification record, json::object options, QWidget *parent = nullptr);
    ~VerifyEdit() override;

    // What the save posts, in order.
    Fields values() const;

private:
    void build();
    void buildChecks(QVBoxLayout *col);
    QCoro::Task<void> save();

    QPointer<EventsStore> m_store;
    DeskVerification m_record;
    json::object m_options;
    TextField *m_fee = nullptr;
    TextField *m_ref = nullptr;
    TextField *m_verifier = nullptr;
    TextField *m_summary = nullptr;
    QCheckBox *m_paid = nullptr;
    ChoiceDrop *m_status = nullptr;
    ChoiceDrop *m_result = nullptr;
    std::vector<std::pair<QString, ChoiceDrop *>> m_checks;
    QPushButton *m_save = nullptr;
    bool m_busy = false;
};
