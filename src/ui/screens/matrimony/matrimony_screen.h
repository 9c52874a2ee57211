#pragma once

#include "core/api/api.h"
#include "core/matri/own_profile.h"
#include "ui/nav/page.h"
#include "ui/screens/screen_links.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>
#include <vector>

class DocReader;
struct MatriHome;
class EventsStore;
class QAbstractButton;

// The home of the matrimony section: search results with filters, interests, the shortlist and
// the user's own profiles, over one document the service makes for the acting profile. Every
// action is posted as the acting profile, its outcome shown, and the document read again.
class MatrimonyScreen : public Page {
    Q_OBJECT
public:
    explicit MatrimonyScreen(EventsStore *store, MatrimonyLinks links = {}, QWidget *parent = nullptr);
    ~MatrimonyScreen() override;

    // The own profile on whose behalf the lists are made and actions sent; none to start with.
    std::optional<qint64> actingProfileId() const { return m_acting; }
    // The search filters in force, in their order.
    const Fields &filters() const { return m_filters; }

    static inline const QString kPath = QStringLiteral("/api/v1/occasions/matrimony");

private:
    struct View;

    void build();
    void buildBar();
    void buildTabs();
    QCoro::Task<void> load();
    QCoro::Task<void> act(QString path, Fields form, QString question, QPointer<QAbstractButton> button);
    QCoro::Task<void> openPage(Page *page);
    QCoro::Task<void> editFilters();
    void openProfile(qint64 profileId, std::optional<qint64> acting);
    void searchAs(qint64 profileId);
    void draw();
    void drawTexts();
    void drawActing(const std::vector<OwnProfile> &mine);
    void drawSearch(const json::object &doc, const MatriHome &home, bool hasOwn);
    void drawShortlist(const MatriHome &home);
    void drawDesk(const MatriHome &home);

    QPointer<EventsStore> m_store;
    MatrimonyLinks m_links;
    DocReader *m_reader;
    std::unique_ptr<View> m_view;
    std::optional<qint64> m_acting;
    Fields m_filters;
    bool m_failed = false;
    quint64 m_loads = 0; // grows with every load
};
