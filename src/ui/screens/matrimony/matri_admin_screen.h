#pragma once

#include "core/matri/desk_section.h"
#include "ui/nav/page.h"
#include "ui/screens/screen_links.h"
#include "ui/widgets/keyed_widgets.h"
#include "ui/widgets/loading_body.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>

class DeskProfileCard;
class DocReader;
class DrawWhenShown;
class EmptyState;
class EventsStore;
class QLabel;
class QPushButton;
class VerificationCard;

// The platform owner's matrimony desk: the profiles waiting for approval, the reported ones, all
// profiles, and the verification requests with the verification fee. Each profile's menu approves,
// restores, verifies, removes or deletes it; a request opens the verification editor.
class MatriAdminScreen : public Page {
    Q_OBJECT
public:
    MatriAdminScreen(EventsStore *store, DeskLinks links = {}, QWidget *parent = nullptr);
    ~MatriAdminScreen() override;

    // The list asked for: "pending", "reported", "all" or "verify_all".
    const QString &show() const { return m_show; }

private:
    QCoro::Task<void> load();
    QCoro::Task<void> act(qint64 id, DeskAction action);
    QCoro::Task<void> changeFee();
    QCoro::Task<void> openRequest(DeskVerification record);
    void build();
    void draw();
    void drawSegments(const DeskSection &desk);
    void drawProfiles(const std::vector<DeskProfile> &profiles);
    void drawVerifications(const std::vector<DeskVerification> &requests);

    QPointer<EventsStore> m_store;
    DeskLinks m_links;
    DocReader *m_reader;
    DrawWhenShown *m_drawer = nullptr;
    QString m_show = QStringLiteral("pending");
    QString m_shown = QStringLiteral("pending"); // the list of the document on the page
    quint64 m_loads = 0;
    LoadingBody m_body{};
    EmptyState *m_offline = nullptr;
    QLabel *m_intro = nullptr;
    std::vector<std::pair<QString, QPushButton *>> m_segments;
    QWidget *m_feeRow = nullptr;
    QLabel *m_fee = nullptr;
    QPushButton *m_changeFee = nullptr;
    QLabel *m_nothing = nullptr;
    std::unique_ptr<KeyedWidgets<qint64, DeskProfileCard>> m_profiles;
    std::unique_ptr<KeyedWidgets<QString, VerificationCard>> m_requests;
};
