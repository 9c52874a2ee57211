/*
 * Shows the store's home document as one scrolling list and opens other pages from it. The
 * constructor builds the fixed widgets once, and draw then fills them from the document, matching
 * rows by key. Store and language signals lead back to draw, while a change of the busy state only
 * switches the spinners and the empty notice. Taps and menu entries end in open, which hands a new
 * page to the navigator. Parts holds the list's widgets, shared by the build and draw methods, so
 * the build methods must run before the first draw.
 */
#include "ui/screens/home/home_screen.h"

#include "core/i18n/i18n.h"
#include "core/occ/home_section.h"
#include "core/store/events_store.h"
#include "core/store/session.h"
#include "ui/i18n/lang_menu.h"
#include "ui/i18n/live_text.h"
#include "ui/link/apps/mivo_apps_button.h"
#include "ui/nav/draw_when_shown.h"
#include "ui/nav/navigator.h"
#include "ui/screens/home/expand_tile.h"
#include "ui/screens/home/home_banner.h"
#include "ui/screens/home/home_tiles.h"
#include "ui/screens/home/way_section.h"
#include "ui/screens/occasion/occasion_screen.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/keyed_widgets.h"
#include "ui/widgets/offline_strip.h"
#include "ui/widgets/readable_rows.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_buttons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <set>

namespace {

// The row key of an occasion in both the planning and the finished list; a row is matched to its
// occasion by this id, not by its place.
qint64 idOf(const HomeOccasion &occasion) {
    return occasion.id;
}

// A new tile that runs onTap when tapped, while context lives.
template <typename Tile>
Tile *tapping(QObject *context, std::function<void()> onTap) {
    auto *tile = new Tile;
    QObject::connect(tile, &Tile::clicked, context, std::move(onTap));
    return tile;
}

// Answers a widget without a parent and hands its layout back through the second argument. The
// caller must add the widget to a layout, which then gives it a parent.
QWidget *column(const QString &objectName, QVBoxLayout **layout, int spacing) {
    auto *widget = new QWidget;
    widget->setObjectName(objectName);
    *layout = new QVBoxLayout(widget);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    (*layout)->setSpacing(spacing);
    return widget;
}

} // namespace

// The widgets of the list, in the order shown, with the keyed rows of each part.
class HomeScreen::Parts {
public:
    QScrollArea *scroll = nullptr;
    QVBoxLayout *list = nullptr;
    Spinner *spinner = nullptr;
    EmptyState *empty = nullptr;
    QLabel *myHead = nullptr;
    QVBoxLayout *cardsLayout = nullptr;
    QLabel *festivalsHead = nullptr;
    QScrollArea *festivals = nullptr;
    QHBoxLayout *festivalsLayout = nullptr;
    QLabel *waysHead = nullptr;
    QVBoxLayout *sectionsLayout = nullptr;
    QPushButton *changeWays = nullptr;
    ExpandTile *finished = nullptr;
    // These four need a finished layout, so they stay empty until the matching build method calls
    // emplace. The draw methods dereference them without a check.
    std::optional<KeyedWidgets<qint64, OccasionCard>> cards;
    std::optional<KeyedWidgets<QString, FestivalTile>> festivalTiles;
    std::optional<KeyedWidgets<QString, WaySection>> sections;
    std::optional<KeyedWidgets<qint64, FinishedRow>> finishedRows;
};

// Uses the standard links; the other constructor lets the caller choose which pages can be
// reached.
HomeScreen::HomeScreen(EventsStore *store, QWidget *parent)
    : HomeScreen(store, homeLinks(store), parent) {}

HomeScreen::HomeScreen(EventsStore *store, HomeLinks links, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_links(std::move(links))
    , m_parts(std::make_unique<Parts>())
    , m_refresh(iconButton(QStringLiteral("refresh"), QString()))
    , m_menuButton(iconButton(QStringLiteral("more_vert"), QString()))
    , m_busy(new Spinner(nullptr, 20))
    , m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("homeScreen"));
    // Each build method below buildList appends to the list it creates, so buildList must come
    // before them, and the order of the calls is the order on screen.
    buildBar();
    buildList();
    buildOccasions();
    buildFestivals();
    buildWays();
    buildFinished();
    // The stretch takes the height left over, so a short list stays at the top of the page.
    m_parts->list->addStretch(1);

    // Changes of the document or the language ask m_drawer for a full draw. The busy signal goes
    // straight to drawBusy, which only switches visibility.
    m_drawer = new DrawWhenShown(this, [this] { draw(); });
    connect(store, &EventsStore::homeChanged, m_drawer, &DrawWhenShown::request);
    connect(store, &EventsStore::busyChanged, this, &HomeScreen::drawBusy);
    connect(&appLang(), &AppLang::changed, m_drawer, &DrawWhenShown::request);
    // Fills the screen from what the store already holds, without waiting for a signal.
    draw();
}

// Defined here because the unique_ptr needs the complete Parts type to delete it, and the header
// only declares that type.
HomeScreen::~HomeScreen() = default;

void HomeScreen::buildBar() {
    // App bar, in order: the help and apps buttons, the language menu, refresh and the menu.
    addBarWidget(new MivoAppsButton(m_links.help));
    addBarWidget(new LangMenu);
    m_refresh->setObjectName(QStringLiteral("homeRefresh"));
    // The button shows only an icon, so the tool tip and the accessible name carry its meaning.
    liveText(m_refresh, QStringLiteral("Refresh"), &QToolButton::setToolTip);
    liveText(m_refresh, QStringLiteral("Refresh"), &QToolButton::setAccessibleName);
    connect(m_refresh, &QToolButton::clicked, this, &HomeScreen::refresh);
    // Shown in the bar while a load runs, so a slow service is seen to be working.
    m_busy->setObjectName(QStringLiteral("homeBusy"));
    liveText(m_busy, QStringLiteral("Refreshing"), &QWidget::setAccessibleName);
    liveText(m_busy, QStringLiteral("Refreshing"), &QWidget::setToolTip);
    // Hidden until drawBusy finds a load running while a document is on screen.
    m_busy->hide();
    addBarWidget(m_busy);
    addBarWidget(m_refresh);
    m_menuButton->setObjectName(QStringLiteral("homeMenu"));
    liveText(m_menuButton, QStringLiteral("Menu"), &QToolButton::setToolTip);
    liveText(m_menuButton, QStringLiteral("Menu"), &QToolButton::setAccessibleName);
    // A press opens the menu at once; the button has no action of its own.
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    m_menuButton->setMenu(m_menu);
    m_menu->setObjectName(QStringLiteral("homeMenuList"));
    // Filled as it opens: its entries follow the user, the language and the document, and a menu
    // with entries measures them all whenever it is laid out, shown or not.
    connect(m_menu, &QMenu::aboutToShow, this, &HomeScreen::fillMenu);
    addBarWidget(m_menuButton);
    // The page is hidden while another page is on top, and its shortcut with it.
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, &HomeScreen::refresh);
}

// Sets up the scrolling column and the widgets at its top. The spinner and the empty notice both
// stand below the banner, and drawBusy shows at most one of them.
void HomeScreen::buildList() {
    Parts &p = *m_parts;
    ScrollColumn *scroll =
        ScrollColumn::fill(this, QStringLiteral("homeScroll"), ScrollColumn::Backdrop::None);
    scroll->content()->setObjectName(QStringLiteral("homeList"));
    scroll->column()->setSpacing(10);
    p.scroll = scroll;
    p.list = scroll->column();

    p.list->addWidget(new OfflineStrip(m_store));
    p.list->addWidget(new HomeBanner);
    p.spinner = new Spinner;
    p.spinner->setObjectName(QStringLiteral("homeSpinner"));
    p.list->addWidget(p.spinner, 0, Qt::AlignHCenter);
    p.empty = new EmptyState(QStringLiteral("cloud_off"), QString());
    p.empty->setObjectName(QStringLiteral("homeEmpty"));
    p.list->addWidget(p.empty);
}

void HomeScreen::buildOccasions() {
    Parts &p = *m_parts;
    p.myHead = homeHeading(QStringLiteral("myOccasionsHead"));
    p.list->addWidget(p.myHead);
    p.list->addWidget(column(QStringLiteral("occasionCards"), &p.cardsLayout, 10));
    p.cards.emplace(p.cardsLayout);
}

// Festivals lie side by side in a scroll area of their own, so a long row moves sideways without
// moving the page's list.
void HomeScreen::buildFestivals() {
    Parts &p = *m_parts;
    p.festivalsHead = homeHeading(QStringLiteral("festivalsHead"));
    p.list->addWidget(p.festivalsHead);
    p.festivals = new QScrollArea;
    p.festivals->setObjectName(QStringLiteral("festivals"));
    p.festivals->setWidgetResizable(true);
    p.festivals->setFrameShape(QFrame::NoFrame);
    // There is nothing to scroll vertically, as drawFestivals fixes the area's height to that of
    // the row.
    p.festivals->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    p.festivals->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *festivalRow = new QWidget;
    p.festivalsLayout = new QHBoxLayout(festivalRow);
    p.festivalsLayout->setContentsMargins(0, 4, 0, 4);
    p.festivalsLayout->setSpacing(10);
    // Takes the spare width, so that a few tiles are not spread over the whole row.
    p.festivalsLayout->addStretch(1);
    p.festivals->setWidget(festivalRow);
    p.list->addWidget(p.festivals);
    p.festivalTiles.emplace(p.festivalsLayout);
}

void HomeScreen::buildWays() {
    Parts &p = *m_parts;
    p.waysHead = homeHeading(QStringLiteral("waysHead"));
    p.list->addWidget(p.waysHead);
    p.list->addWidget(column(QStringLiteral("waySections"), &p.sectionsLayout, 10));
    p.sections.emplace(p.sectionsLayout);
    p.changeWays = textButton(QStringLiteral("changeWays"), QStringLiteral("edit"));
    // The link is tested at the click, because calling an empty std::function would throw.
    connect(p.changeWays, &QPushButton::clicked, this, [this] {
        if (m_links.ways)
            open(m_links.ways());
    });
    p.list->addWidget(p.changeWays, 0, Qt::AlignLeft);
}

void HomeScreen::buildFinished() {
    Parts &p = *m_parts;
    // Starts closed, so drawFinished only leaves its draw with the tile and the rows are made at
    // the first opening.
    p.finished = new ExpandTile(false);
    p.finished->setObjectName(QStringLiteral("finishedTile"));
    p.list->addWidget(p.finished);
    p.finishedRows.emplace(p.finished->body());
}

// Only starts the load. Nothing is drawn here: the spinners and the list follow the store's
// signals.
void HomeScreen::refresh() {
    m_store->loadHome();
}

// Sets the texts again as well as the rows, since a change of language also ends here. It may run
// any number of times: the widgets built by the constructor stay, and only their content and
// visibility change.
void HomeScreen::draw() {
    Parts &p = *m_parts;
    setTitle(QStringLiteral("🎊 ") + t(QStringLiteral("KELDRA Events")));
    p.myHead->setText(QStringLiteral("📌 ") + t(QStringLiteral("My occasions")));
    p.festivalsHead->setText(QStringLiteral("🗓️ ") + t(QStringLiteral("Festivals coming up")));
    p.waysHead->setText(QStringLiteral("➕ ") + t(QStringLiteral("Plan a new occasion")));
    p.changeWays->setText(t(QStringLiteral("Change a way or write your own")));

    const std::optional<json::object> &home = m_store->home();
    drawBusy();
    // The store's last error is preferred to the general text. The notice is only filled here;
    // drawBusy has already decided whether it shows.
    if (!home)
        p.empty->setText(
            m_store->lastError().value_or(t(QStringLiteral("Could not load. Pull down to try again."))));
    // Each part, and each row of a part, is drawn on its own: what does not read is left out.
    const HomeSection section = readHomeSection(home ? &*home : nullptr);
    drawOccasions(section.planning);
    drawFestivals(section.festivals);
    drawSections(section.groups, section.firstGroupOpens);
    drawFinished(section.finished);
}

// Picks one of four states. Without a document, a running load shows the large spinner and no load
// shows the empty notice. With a document, a running load shows the small spinner in the bar, and
// no load shows none of the three.
void HomeScreen::drawBusy() {
    Parts &p = *m_parts;
    const bool noHome = !m_store->home();
    p.spinner->setVisible(noHome && m_store->loading());
    p.empty->setVisible(noHome && !m_store->loading());
    // With a document on screen the list stays, and the bar shows that a load runs.
    m_busy->setVisible(!noHome && m_store->loading());
}

void HomeScreen::drawOccasions(const std::vector<HomeOccasion> &planning) {
    Parts &p = *m_parts;
    // The tap captures the id and not the occasion, because the card can outlive the list it was
    // drawn from. The function that makes a card is needed only for an id without one.
    drawRecords(*p.cards, planning, idOf,
                [this](qint64 id) { return tapping<OccasionCard>(this, [this, id] { openOccasion(id); }); });
    // A heading without cards below it is hidden.
    p.myHead->setVisible(!p.cards->empty());
}

void HomeScreen::drawFestivals(const std::vector<Festival> &festivals) {
    Parts &p = *m_parts;
    // Made anew for each draw, so keys seen in an earlier draw do not count as repeats in this
    // one.
    DistinctKeys keys;
    drawRecords(
        *p.festivalTiles, festivals, [&keys](const Festival &festival) { return keys(festival.key); },
        [this](const QString &key) {
            // The row's key has been through DistinctKeys, so plain turns it back into the
            // festival's own key before it goes to openNew.
            return tapping<FestivalTile>(this,
                                         [this, festival = DistinctKeys::plain(key)] { openNew(festival); });
        });
    const bool shown = !p.festivalTiles->empty();
    p.festivalsHead->setVisible(shown);
    p.festivals->setVisible(shown);
    // Measured after the tiles are drawn, since their texts and fonts decide how high the row must
    // be.
    p.festivals->setFixedHeight(p.festivals->widget()->sizeHint().height());
}

void HomeScreen::drawSections(const std::vector<WayGroup> &groups, bool firstOpens) {
    Parts &p = *m_parts;
    // Only the first section starts open, and only when the document's first section has ways.
    const WayGroup *drawing = nullptr;
    DistinctKeys keys;
    drawRecords(
        *p.sections, groups,
        [&](const WayGroup &group) {
            // The function that makes a section receives only the key, so the group is remembered
            // here for it. This relies on drawRecords making a section before it asks for the next
            // group's key.
            drawing = &group;
            return keys(group.label);
        },
        [&](const QString &) {
            // The open state is passed only when a section is made, so a later draw does not open
            // or close a section that is already there. Comparing addresses finds the first group
            // even when two groups have the same label.
            return new WaySection(firstOpens && drawing == groups.data(),
                                  [this](const QString &key) { openNew(key); });
        });
    const bool shown = !p.sections->empty();
    p.waysHead->setVisible(shown);
    // The button needs both a section to stand under and a page to open.
    p.changeWays->setVisible(shown && bool(m_links.ways));
}

void HomeScreen::drawFinished(const std::vector<HomeOccasion> &finished) {
    Parts &p = *m_parts;
    // The list is captured by value because a closed tile may run this long after draw has
    // returned and its section is gone.
    p.finished->drawBody([this, finished] {
        drawRecords(*m_parts->finishedRows, finished, idOf, [this](qint64 id) {
            return tapping<FinishedRow>(this, [this, id] { openOccasion(id); });
        });
    });
    // The count comes from the ids and not from the rows, as a closed tile may have no rows yet.
    // Ids 4, 7 and 4 give a count of 2, and the title ends in "(2)".
    std::set<qint64> ids; // an occasion listed twice has one row
    for (const HomeOccasion &occasion : finished)
        ids.insert(occasion.id);
    const size_t shown = ids.size();
    p.finished->setVisible(shown > 0);
    p.finished->setTitle(QStringLiteral("🗃️ ") + t(QStringLiteral("Finished and cancelled")) +
                         QStringLiteral(" (%1)").arg(shown));
}

// Builds the entries anew each time the menu opens. The owner flag is read from the document held
// at that moment, and an entry whose link is empty is left out. Signing out is offered in all
// cases.
void HomeScreen::fillMenu() {
    const std::optional<json::object> &home = m_store->home();
    const bool owner = readHomeSection(home ? &*home : nullptr).isOwner;
    // The value names the entry for onMenu and also ends the action's object name, so a change to
    // it must be made in onMenu too.
    struct Entry {
        QString text;
        QString value;
        bool shown;
    };
    const Entry entries[] = {
        {QStringLiteral("📖 ") + t(QStringLiteral("Our ways")), QStringLiteral("ways"), bool(m_links.ways)},
        {QStringLiteral("🗃️ ") + t(QStringLiteral("Programme library")), QStringLiteral("library"),
         bool(m_links.library)},
        {QStringLiteral("💌 ") + t(QStringLiteral("Marriage biodata")), QStringLiteral("biodata"),
         bool(m_links.biodata)},
        {QStringLiteral("💞 ") + t(QStringLiteral("KELDRA Matrimony")), QStringLiteral("matri"),
         bool(m_links.matrimony)},
        {QStringLiteral("⚖️ ") + t(QStringLiteral("Vendor reviews")), QStringLiteral("mod"),
         owner && bool(m_links.moderation)},
        {t(QStringLiteral("Sign out")) + QStringLiteral(" (") +
             m_store->session()->user().value_or(QString()) + QStringLiteral(")"),
         QStringLiteral("out"), true},
    };
    // Removes the entries of the last opening; without this they would pile up.
    m_menu->clear();
    for (const Entry &entry : entries) {
        if (!entry.shown)
            continue;
        QAction *action = m_menu->addAction(entry.text);
        action->setObjectName(QStringLiteral("menu_") + entry.value);
        action->setData(entry.value);
        // The value is copied into the lambda because the array of entries is gone by the time the
        // user picks one.
        connect(action, &QAction::triggered, this, [this, value = entry.value] { onMenu(value); });
    }
}

// Turns an entry's value into its link. "out" and unknown values give a null pointer, so "out" is
// tested separately and an unknown value does nothing.
void HomeScreen::onMenu(const QString &value) {
    const std::function<Page *()> *link = value == QLatin1String("ways")      ? &m_links.ways
                                          : value == QLatin1String("library") ? &m_links.library
                                          : value == QLatin1String("biodata") ? &m_links.biodata
                                          : value == QLatin1String("matri")   ? &m_links.matrimony
                                          : value == QLatin1String("mod")     ? &m_links.moderation
                                                                              : nullptr;
    // Two tests are needed: the pointer says that the value names a link, the function behind it
    // may still be empty.
    if (link && *link)
        open((*link)());
    else if (value == QLatin1String("out"))
        signOut();
}

void HomeScreen::openOccasion(qint64 id) {
    open(new OccasionScreen(m_store, id));
}

// Reached from festival tiles and way sections alike; the key tells the new page what to start
// from. Without a link the tap does nothing.
void HomeScreen::openNew(const QString &key) {
    if (m_links.newOccasion)
        open(m_links.newOccasion(key));
}

// Takes charge of the page it is given. A null page, as a link may answer, is ignored.
void HomeScreen::open(Page *page) {
    if (!page)
        return;
    Navigator *navigator = this->navigator();
    if (!navigator) {
        // With no navigator nobody else would take the page, so it is deleted here to avoid a
        // leak.
        delete page;
        return;
    }
    navigator->push(page);
}

QCoro::Task<void> HomeScreen::signOut() {
    // The screen can be destroyed while the question is open, and the coroutine would then resume
    // with a dangling this. The guard turns null in that case.
    const QPointer<HomeScreen> guard(this);
    // Fetched before the wait, so no member of the screen is read after it.
    Session *session = m_store->session();
    QString question = t(QStringLiteral("Sign out?"));
    const bool yes = co_await confirmBox(this, std::move(question));
    if (!yes || !guard)
        co_return;
    // Nothing of the screen is used after this wait, so it may go away during the logout.
    co_await session->logout();
}
