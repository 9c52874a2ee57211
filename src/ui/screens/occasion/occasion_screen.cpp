/*
 * Shows one occasion from the copy that the store holds: a waiting page while there is no copy,
 * otherwise a row of pills above a stack of tabs. Store notices, language changes and the end of a
 * load ask m_drawer for a drawing, which leads to draw(); that reads the store afresh, fills the
 * head, marks the tabs stale and draws just the selected one. Selecting another tab draws it then,
 * if it is still stale. Loading is a coroutine that passes no data to the drawing: the two meet in
 * the store and in m_loads, the number of loads under way.
 */
#include "ui/screens/occasion/occasion_screen.h"

#include "core/i18n/i18n.h"
#include "core/occ/money_section.h"
#include "core/occ/next_up.h"
#include "core/occ/occ.h"
#include "core/occ/occasion_details.h"
#include "core/store/events_store.h"
#include "core/util/data.h"
#include "core/util/format.h"
#include "core/util/log.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/draw_when_shown.h"
#include "ui/nav/navigator.h"
#include "ui/screens/occasion/occasion_tabs.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/widgets/days_pill.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/fitted_tab_bar.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/offline_strip.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/screen_order.h"
#include "ui/widgets/spinner.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The pill starts without text, since drawHead() fills it once there is a copy to read.
Pill *namedPill(const QString &objectName, std::optional<QColor> color) {
    auto *pill = new Pill(QString(), color);
    pill->setObjectName(objectName);
    return pill;
}

// A bar widget that keeps its place in the app bar while its content comes and goes.
QWidget *barSlot(QWidget *content, const QString &objectName) {
    auto *slot = new QWidget;
    slot->setObjectName(objectName);
    auto *layout = new QHBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    return slot;
}

} // namespace

// Uses the links that occasionLinks() makes for this store and id. The constructor below takes
// them from the caller instead; links with an empty runDay hide the "Run the day" button.
OccasionScreen::OccasionScreen(EventsStore *store, qint64 id, bool fresh, QWidget *parent)
    : OccasionScreen(store, id, fresh, occasionLinks(store, id), parent) {}

OccasionScreen::OccasionScreen(EventsStore *store, qint64 id, bool fresh, OccasionLinks links,
                               QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_id(id)
    , m_fresh(fresh)
    , m_links(std::move(links))
    , m_actions(new QWidget)
    , m_run(iconButton(QStringLiteral("play_arrow"), QString(), nullptr, 22, colors::accent))
    , m_print(iconButton(QStringLiteral("print"), QString()))
    , m_refresh(iconButton(QStringLiteral("refresh"), QString()))
    , m_tabBar(new FittedTabBar)
    , m_body(new QStackedWidget)
    , m_spinner(new Spinner)
    , m_empty(new EmptyState(QStringLiteral("cloud_off"), QString()))
    , m_date(namedPill(QStringLiteral("occDate"), std::nullopt))
    , m_days(namedPill(QStringLiteral("occDays"), std::nullopt))
    , m_done(namedPill(QStringLiteral("occDone"), colors::green))
    , m_money(namedPill(QStringLiteral("occMoney"), colors::gold))
    , m_pages(new QStackedWidget) {
    setObjectName(QStringLiteral("occasionScreen"));

    // App bar: "Run the day", "Print the plan" and refresh, shown only over a held copy.
    m_actions->setObjectName(QStringLiteral("occasionActions"));
    auto *actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(2);
    m_run->setObjectName(QStringLiteral("runDay"));
    m_print->setObjectName(QStringLiteral("printPlan"));
    m_refresh->setObjectName(QStringLiteral("occasionRefresh"));
    liveText(m_run, QStringLiteral("Run the day"), &QToolButton::setToolTip);
    liveText(m_run, QStringLiteral("Run the day"), &QToolButton::setAccessibleName);
    liveText(m_print, QStringLiteral("Print the plan"), &QToolButton::setToolTip);
    liveText(m_print, QStringLiteral("Print the plan"), &QToolButton::setAccessibleName);
    liveText(m_refresh, QStringLiteral("Refresh"), &QToolButton::setToolTip);
    liveText(m_refresh, QStringLiteral("Refresh"), &QToolButton::setAccessibleName);
    for (QToolButton *button : {m_run, m_print, m_refresh})
        actions->addWidget(button);
    connect(m_run, &QToolButton::clicked, this, &OccasionScreen::runDay);
    connect(m_print, &QToolButton::clicked, this, &OccasionScreen::printPlan);
    connect(m_refresh, &QToolButton::clicked, this, &OccasionScreen::refresh);
    addBarWidget(barSlot(m_actions, QStringLiteral("occasionBarActions")));
    // The page is hidden while another page is on top, and its shortcut with it.
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, &OccasionScreen::refresh);

    m_tabBar->setObjectName(QStringLiteral("occasionTabs"));
    m_tabBar->setDrawBase(false);
    setBarBottom(barSlot(m_tabBar, QStringLiteral("occasionTabSlot")));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_body);

    // This is page 0 of m_body and the content below is page 1. drawWaiting() and draw() pick them
    // by these numbers, so the order of the two addWidget() calls matters.
    auto *waiting = new QWidget;
    auto *waitingColumn = new QVBoxLayout(waiting);
    m_spinner->setObjectName(QStringLiteral("occasionSpinner"));
    m_empty->setObjectName(QStringLiteral("occasionEmpty"));
    waitingColumn->addWidget(m_spinner, 0, Qt::AlignHCenter);
    waitingColumn->addWidget(m_empty);
    waitingColumn->addStretch(1);
    m_body->addWidget(waiting);

    auto *content = new QWidget;
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(12, 8, 12, 0);
    contentColumn->setSpacing(8);
    contentColumn->addWidget(new OfflineStrip(store, id));
    auto *pills = new QWidget;
    pills->setObjectName(QStringLiteral("occasionPills"));
    auto *flow = new FlowLayout(pills);
    for (Pill *pill : {m_date, m_days, m_done, m_money})
        flow->addWidget(pill);
    contentColumn->addWidget(pills);
    contentColumn->addWidget(m_pages, 1);
    m_body->addWidget(content);

    // Tab bar, page stack and m_tabs are filled in step, so one index means the same tab in the
    // three of them. Adding the first tab makes it current and emits currentChanged; the handler
    // is connected after the loop, when m_tabs and m_stale have their full size.
    for (const OccasionTabSpec &spec : occasionTabs()) {
        m_tabBar->addTab(QString());
        OccasionTab *tab = spec.make();
        m_pages->addWidget(tab);
        m_tabs.push_back(tab);
    }
    m_stale.assign(m_tabs.size(), true);
    // A tab already drawn from the current copy is just brought to the front, because drawTab()
    // returns at once when its stale mark is cleared.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        m_pages->setCurrentIndex(index);
        drawTab(index);
    });

    // Has to exist before load() is called below: a load that ends without suspending reaches
    // m_drawer->request() while the constructor is still running.
    m_drawer = new DrawWhenShown(this, [this] { draw(); });
    // The notice carries the id of the occasion that changed, so this screen skips those about
    // others. With m_drawer as the context object, the connection ends when the drawer is
    // destroyed.
    connect(store, &EventsStore::occasionChanged, m_drawer, [this](qint64 changed) {
        if (changed == m_id)
            m_drawer->request();
    });
    // Without a copy the page tells why: offline, refused or still loading.
    connect(store, &EventsStore::queueChanged, m_drawer, [this] {
        if (!m_store->occasion(m_id))
            m_drawer->request();
    });
    connect(&appLang(), &AppLang::changed, m_drawer, &DrawWhenShown::request);
    // The coroutine starts at once and runs to its first suspension, and it goes on although the
    // returned task is dropped. While it is suspended m_loads is 1, so the draw() that follows
    // shows the spinner and not an error the store still holds from before.
    load();
    draw();
}

// Gives null for an index outside the tabs, including -1, which QTabBar uses for no current tab.
OccasionTab *OccasionScreen::tab(int index) const {
    return index >= 0 && index < int(m_tabs.size()) ? m_tabs[size_t(index)] : nullptr;
}

// Loading comes first so that the new load is counted before the drawing: after a refusal, the old
// reason gives way to the spinner. When a copy is held, it stays on screen during the load.
void OccasionScreen::refresh() {
    load();
    draw();
}

QCoro::Task<void> OccasionScreen::load() {
    const QPointer<OccasionScreen> guard(this);
    EventsStore *store = m_store;
    const qint64 id = m_id;
    // A count and not a flag, because a refresh can start while an earlier load is under way. With
    // two loads running, the first to end leaves 1, and drawWaiting() holds back the store's error
    // until the second ends too.
    ++m_loads;
    try {
        // A std::exception from the load is caught so that it takes the same way out as a success:
        // the count goes down, a drawing is requested and loadEnded() is sent.
        co_await store->loadOccasion(id);
    } catch (const std::exception &) {
        qCDebug(lcStore) << "the occasion did not load:" << caughtText();
        // The store reports its own failures; the drawing below shows what it holds.
    }
    // The screen may have been destroyed during the wait, so no member may be touched before this
    // test.
    if (!guard)
        co_return;
    --m_loads;
    // Asked for even if the store sent no notice: m_loads may just have reached 0, and only then
    // can the waiting page show the reason for a refusal.
    m_drawer->request();
    Q_EMIT loadEnded();
}

void OccasionScreen::showEvent(QShowEvent *event) {
    Page::showEvent(event);
    if (!m_fresh || m_toldFresh)
        return;
    // Set before the timer is started, so hiding and showing the page again cannot queue a second
    // message.
    m_toldFresh = true;
    // Puts the message off until control is back in the event loop, after this show event. Since
    // the screen is the timer's context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] {
        snack(this,
              t(QStringLiteral("Your full plan is ready. Start with what is due now — tick tasks as they get "
                               "done, skip what your family does not follow, and add your own.")));
    });
}

void OccasionScreen::draw() {
    for (auto [button, tip] :
         {std::pair{m_run, N_("Run the day")}, {m_print, N_("Print the plan")}, {m_refresh, N_("Refresh")}}) {
        button->setToolTip(t(QString::fromUtf8(tip)));
        button->setAccessibleName(button->toolTip());
    }
    // The pointer is asked for again in each drawing and not kept in a member, so the drawing
    // follows whatever copy the store holds at that moment.
    const json::object *doc = m_store->occasion(m_id);
    if (!doc) {
        drawWaiting();
        return;
    }
    m_body->setCurrentIndex(1);
    m_actions->show();
    m_run->setVisible(bool(m_links.runDay));
    m_tabBar->show();
    const Occ occ(*doc, m_id, m_store);
    drawHead(occ);
    // A new drawing makes what the tabs show out of date, but only the selected one is paid for
    // now. The others wait until currentChanged leads to drawTab().
    m_stale.assign(m_tabs.size(), true);
    drawTab(m_tabBar->currentIndex());
}

void OccasionScreen::drawWaiting() {
    setTitle(QString());
    m_actions->hide();
    m_tabBar->hide();
    m_body->setCurrentIndex(0);
    // Offline: nothing to show. Refused by the service once the load is over: its reason. Else
    // the load is still on its way.
    std::optional<QString> text;
    // Tested before the load count, so the offline text shows even while a load is under way.
    if (m_store->offline())
        text = t(EventsStore::kOfflineText);
    else if (m_loads == 0 && m_store->lastError())
        text = *m_store->lastError();
    // An empty optional means still waiting. Spinner and message depend on the same value, so
    // exactly one of them is shown.
    m_spinner->setVisible(!text);
    m_empty->setVisible(bool(text));
    m_empty->setText(text.value_or(QString()));
}

void OccasionScreen::drawHead(const Occ &occ) {
    const OccasionDetails details = readOccasionDetails(occ.doc());
    const NextUp next = readNextUp(occ.doc());
    setTitle(details.emoji.value_or(QStringLiteral("🎉")) + QStringLiteral(" ") + details.title);
    const std::vector<OccasionTabSpec> &specs = occasionTabs();
    const qsizetype late = qsizetype(next.late.size());
    for (size_t i = 0; i < specs.size(); ++i) {
        // With 3 late tasks the Plan tab, the one entry with countsLate set, gets " · 3" after its
        // label; with none it gets no suffix. "Men & material" is set as "Men && material" and
        // shows a single "&". The comparison comes after this doubling because tabText() returns
        // the text as it was set.
        QString text = specs[i].emoji + QStringLiteral(" ") + t(specs[i].label);
        if (specs[i].countsLate && late > 0)
            text += QStringLiteral(" · %1").arg(late);
        // A tab text is not markup, but "&" would still mark a shortcut letter.
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // Each new text lays the bar out and shapes its emoji again: only a changed one is set.
        if (m_tabBar->tabText(int(i)) != text)
            m_tabBar->setTabText(int(i), text);
    }
    // The first four characters of the stored day are added after the dmy() form, so a day held as
    // 2031-05-09 ends in 2031 on the pill.
    const std::optional<QString> &day = details.mainDate;
    m_date->setText(QStringLiteral("📅 ") + (day ? dmy(*day) + QStringLiteral(" ") + day->left(4)
                                                : t(QStringLiteral("Not fixed yet"))));
    showDays(m_days, details.daysToGo);
    m_done->setText(QStringLiteral("✓ %1/%2").arg(next.done).arg(next.total));
    // Money that does not read leaves the pill as it was; the rest still shows.
    if (const std::optional<MoneyTotals> money = readMoneyTotals(occ.doc()))
        m_money->setText(QStringLiteral("💰 ") + inr(money->paid + money->due) + QStringLiteral(" / ") +
                         inr(money->planned));
}

// Draws a tab once per copy at most. An index out of range or a tab that is not stale returns
// early; without a copy the stale mark is kept, so the tab is still drawn later.
void OccasionScreen::drawTab(int index) {
    if (index < 0 || index >= int(m_tabs.size()) || !m_stale[size_t(index)])
        return;
    const json::object *doc = m_store->occasion(m_id);
    if (!doc)
        return;
    // Cleared before the drawing, so a tab that stops at a DocError keeps what it has drawn so far
    // and is not tried again until the next draw() marks it stale.
    m_stale[size_t(index)] = false;
    const Occ occ(*doc, m_id, m_store);
    try {
        m_tabs[size_t(index)]->draw(occ);
    } catch (const DocError &e) {
        // A part of the document that does not read is left out; the rest still shows.
        qCDebug(lcDoc) << "left out a part of the occasion that does not read:" << e.what();
    }
    // Rows made in this drawing stand last among their siblings: read and tab as on screen.
    followScreenOrder(m_tabs[size_t(index)]);
}

// Works from the copy the store holds at the click, which may be newer than the one last drawn.
// Nothing opens without a copy or when printUrl() gives no value.
void OccasionScreen::printPlan() {
    const json::object *doc = m_store->occasion(m_id);
    if (!doc)
        return;
    try {
        if (const std::optional<QString> url = Occ(*doc, m_id, m_store).printUrl())
            openUrl(*url);
    } catch (const DocError &e) {
        // A part of the document that does not read is left out; the rest still shows.
        qCDebug(lcDoc) << "left out a part of the occasion that does not read:" << e.what();
    }
}

void OccasionScreen::runDay() {
    Navigator *navigator = this->navigator();
    if (!navigator || !m_links.runDay)
        return;
    // The link may return null, in which case the user stays on this screen.
    if (Page *page = m_links.runDay(std::nullopt))
        navigator->push(page);
}
