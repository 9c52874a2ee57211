#pragma once

#include "core/api/api.h"
#include "core/matri/profile_view.h"
#include "core/util/json_text.h"
#include "ui/nav/page.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>

class DocPart;
struct SharedDetails;
class DocReader;
class PartColumn;
class QPushButton;
class EventsStore;
class QAbstractButton;
class ScrollColumn;
class QVBoxLayout;
class Spinner;
class EmptyState;

// One matrimony profile as the service lets the viewer see it: the full card, past and medical
// history, verification requests, the details shared after both sides accepted, the Kundli
// Milan, and the interest flow with the viewer's acting profile. Actions are sent as the acting
// profile the service named in the document; the page closes after a block that succeeded.
class MatriProfileScreen : public Page {
    Q_OBJECT
public:
    // actingId: the acting profile sent with the read; none lets the service choose.
    MatriProfileScreen(EventsStore *store, qint64 profileId, std::optional<qint64> actingId = std::nullopt,
                       QWidget *parent = nullptr);
    ~MatriProfileScreen() override;

    qint64 profileId() const { return m_profileId; }

private:
    QCoro::Task<void> load();
    QCoro::Task<void> act(QString path, Fields form, QString question, bool closeOnOk,
                          QPointer<QAbstractButton> button);
    QCoro::Task<void> sendInterest(QPointer<QAbstractButton> button);
    QCoro::Task<void> report(QPointer<QAbstractButton> button);
    void draw();
    void drawDocument(const json::object &doc);
    void drawInterests(const json::object &doc);
    QWidget *verificationCard(const json::object &doc);
    QWidget *sharedCard(const SharedDetails &shared);
    QWidget *interestsCard();
    QWidget *interestFlow(const ProfileRelation &relation);
    QString profilePath(const QString &tail = {}) const;

    QPointer<EventsStore> m_store;
    qint64 m_profileId;
    std::optional<qint64> m_actingId;
    DocReader *m_reader;
    Spinner *m_spinner;
    EmptyState *m_unavailableState;
    ScrollColumn *m_scroll;
    QVBoxLayout *m_column;
    std::unique_ptr<PartColumn> m_parts; // the blocks of the profile, kept from one drawing to the next
    // The parts of the interests card, which update in place.
    QPointer<DocPart> m_flow;
    QPointer<QWidget> m_actions;
    QPointer<QPushButton> m_shortButton;
    ProfileView m_view; // read from the document at each drawing
    bool m_unavailable = false;
    quint64 m_loads = 0; // grows with every load
};
