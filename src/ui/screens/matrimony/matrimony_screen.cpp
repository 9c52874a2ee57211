/*
 * Runs the matrimony home: four tabs drawn from one document that the service fills for the
 * current filters and acting profile. The constructor sets up the actions, builds the widgets
 * once, draws the waiting state and starts load; each later change goes back through load, and
 * draw then spreads the new document over the tabs. Posts, pages opened on top and new filters all
 * end in such a reload. m_acting and m_filters shape the request, and the answer in turn sets
 * m_acting. Coroutines hold a QPointer to the screen, since it may be destroyed while they wait.
 */
#include "ui/screens/matrimony/matrimony_screen.h"

#include "core/i18n/i18n.h"
#include "core/matri/matri_filters.h"
#include "core/matri/matri_home.h"
#include "core/matri/own_profile.h"
#include "core/store/doc_reader.h"
#include "core/store/events_store.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "core/util/log.h"
#include "core/util/read_rows.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/screens/matrimony/card_list.h"
#include "ui/screens/matrimony/doc_part.h"
#include "ui/screens/matrimony/filter_sheet.h"
#include "ui/screens/matrimony/home_actions.h"
#include "ui/screens/matrimony/interests_tab.h"
#include "ui/screens/matrimony/matri_card.h"
#include "ui/screens/matrimony/matri_post.h"
#include "ui/screens/matrimony/matri_profile_screen.h"
#include "ui/screens/matrimony/matri_sections.h"
#include "ui/screens/matrimony/matri_terms_screen.h"
#include "ui/screens/matrimony/my_profiles_tab.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/fitted_tab_bar.h"
#include "ui/widgets/loading_body.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The places of the tabs.
enum TabAt { SearchAt, InterestsAt, ShortlistAt, MineAt };

// A padded scrolling column, the page of one tab.
QScrollArea *tabPage(const QString &objectName, QVBoxLayout **column) {
    // Gives the page to return and, through the pointer, the column to fill, which belongs to the
    // scroll area.
    auto *scroll = new ScrollColumn(objectName);
    *column = scroll->column();
    return scroll;
}

// A part of a column, named, made again only when what it shows changed.
DocPart *partIn(QVBoxLayout *column, const QString &objectName) {
    auto *part = new DocPart;
    part->setObjectName(objectName);
    column->addWidget(part);
    return part;
}

} // namespace

// The widgets the draw methods write to, kept out of the header. The pointers do not own: the
// widgets are freed by their Qt parents.
struct MatrimonyScreen::View {
    FittedTabBar *tabBar = nullptr;
    // Holds the desk button and its badge, so that hiding it hides both.
    QWidget *desk = nullptr;
    QToolButton *deskButton = nullptr;
    Pill *deskBadge = nullptr;
    QToolButton *refresh = nullptr;
    Spinner *spinner = nullptr;
    EmptyState *offline = nullptr;
    QWidget *data = nullptr;
    QWidget *acting = nullptr;
    QLabel *actingLabel = nullptr;
    QComboBox *actingChoice = nullptr;
    QLabel *pendingLine = nullptr;
    QStackedWidget *pages = nullptr;
    // Search
    QScrollArea *searchScroll = nullptr;
    DocPart *join = nullptr;
    QPushButton *filtersButton = nullptr;
    CardList *results = nullptr;
    EmptyState *noResults = nullptr;
    DocPart *tips = nullptr;
    // Interests, My profiles
    InterestsTab *interests = nullptr;
    MyProfilesTab *mine = nullptr;
    // Shortlist
    CardList *shortlist = nullptr;
    EmptyState *noShortlist = nullptr;
    // Filled in the constructor before build, which passes it to the tabs; the cards made in
    // drawSearch use it too.
    HomeActions actions;
};

MatrimonyScreen::MatrimonyScreen(EventsStore *store, MatrimonyLinks links, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_links(std::move(links))
    , m_reader(new DocReader(store, {}, this))
    , m_view(std::make_unique<View>()) {
    setObjectName(QStringLiteral("matrimonyScreen"));
    HomeActions &actions = m_view->actions;
    // A caller without an acting profile of its own gets m_acting as it is at the time of the tap,
    // not as it was when the row was drawn.
    actions.openProfile = [this](qint64 id, std::optional<qint64> acting) {
        openProfile(id, acting ? acting : m_acting);
    };
    actions.act = [this](QString path, Fields form, QString question, QAbstractButton *button) {
        act(std::move(path), std::move(form), std::move(question), button);
    };
    // Left empty when there is no link to follow; joinCard then disables its buttons.
    if (m_links.publish)
        actions.publish = [this](const QString &key) { openPage(m_links.publish(key)); };
    // The terms are read from the held document at the tap. Before the first document the page
    // opens with an empty list.
    actions.terms = [this] {
        std::vector<TermsSection> terms;
        if (const std::optional<json::object> &doc = m_reader->doc())
            terms = readMatriHome(*doc).terms;
        openPage(new MatriTermsScreen(std::move(terms)));
    };
    actions.searchAs = [this](qint64 id) { searchAs(id); };
    build();
    // These parts are remade when their data changes, and a new language leaves the data as it
    // was. They have to forget what they showed, or draw would keep their old texts.
    connect(&appLang(), &AppLang::changed, this, [this] {
        View &v = *m_view;
        v.join->forget();
        v.tips->forget();
        v.interests->forget();
        v.mine->forget();
        draw();
    });
    // Drawn before loading, so the spinner and the bar's texts are in place while the first answer
    // is awaited.
    draw();
    load();
}

// Defined here because the header knows View just by name, and the unique_ptr needs the full type
// to delete it.
MatrimonyScreen::~MatrimonyScreen() = default;

// Makes the widgets once, without texts; drawTexts and draw fill those in. The bar comes first and
// the tabs last, as buildTabs needs both v.tabBar and v.pages.
void MatrimonyScreen::build() {
    View &v = *m_view;
    buildBar();
    QVBoxLayout *column = backgroundColumn(this);
    column->setContentsMargins(0, 0, 0, 0);

    v.spinner = new Spinner;
    v.spinner->setObjectName(QStringLiteral("matriSpinner"));
    column->addWidget(v.spinner, 0, Qt::AlignCenter);
    v.offline = new EmptyState(QStringLiteral("cloud_off"), QString());
    v.offline->setObjectName(QStringLiteral("matriOffline"));
    column->addWidget(v.offline, 1);

    v.data = new QWidget;
    v.data->setObjectName(QStringLiteral("matriData"));
    auto *dataColumn = new QVBoxLayout(v.data);
    dataColumn->setContentsMargins(0, 8, 0, 0);
    dataColumn->setSpacing(6);
    v.acting = new QWidget;
    auto *actingRow = new QHBoxLayout(v.acting);
    actingRow->setContentsMargins(16, 0, 16, 0);
    v.actingLabel = mutedLabel(QStringLiteral("actingLabel"), TextSize::Title);
    v.actingChoice = new QComboBox;
    v.actingChoice->setObjectName(QStringLiteral("actingAs"));
    v.actingLabel->setBuddy(v.actingChoice);
    actingRow->addWidget(v.actingLabel);
    actingRow->addWidget(v.actingChoice, 1);
    // activated comes from a choice by the user and not from changes made in code. drawActing
    // refills the box on each draw, so a signal that also reports those changes would start a load
    // from every draw.
    connect(v.actingChoice, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_view->actingChoice->itemData(index);
        if (!id.isValid())
            return;
        m_acting = id.toLongLong();
        load();
    });
    dataColumn->addWidget(v.acting);
    v.pendingLine = textLabel(QStringLiteral("actingPending"), TextSize::Title);
    setTextColor(v.pendingLine, colors::amber);
    v.pendingLine->setContentsMargins(16, 0, 16, 0);
    dataColumn->addWidget(v.pendingLine);
    v.pages = new QStackedWidget;
    dataColumn->addWidget(v.pages, 1);
    column->addWidget(v.data, 1);
    buildTabs();
}

void MatrimonyScreen::buildBar() {
    View &v = *m_view;
    v.desk = new QWidget;
    v.desk->setObjectName(QStringLiteral("matriDeskSlot"));
    auto *deskRow = new QHBoxLayout(v.desk);
    deskRow->setContentsMargins(0, 0, 0, 0);
    deskRow->setSpacing(0);
    v.deskButton = iconButton(QStringLiteral("shield"), QString());
    v.deskButton->setObjectName(QStringLiteral("matriDesk"));
    v.deskBadge = new Pill(QString(), colors::danger);
    v.deskBadge->setObjectName(QStringLiteral("matriDeskBadge"));
    deskRow->addWidget(v.deskButton);
    deskRow->addWidget(v.deskBadge);
    connect(v.deskButton, &QToolButton::clicked, this, [this] {
        // The link is optional, so it is checked here as well as in drawDesk, which hides the
        // button without it.
        if (m_links.desk)
            openPage(m_links.desk());
    });
    // Stays hidden until drawDesk finds both a link and an owner.
    v.desk->hide();
    addBarWidget(v.desk);
    v.refresh = iconButton(QStringLiteral("refresh"), QString());
    v.refresh->setObjectName(QStringLiteral("matriRefresh"));
    connect(v.refresh, &QToolButton::clicked, this, [this] { load(); });
    addBarWidget(v.refresh);
    // The page is hidden while another page is on top, and its shortcut with it.
    auto *reload = new QShortcut(QKeySequence::Refresh, this);
    connect(reload, &QShortcut::activated, this, [this] { load(); });

    v.tabBar = new FittedTabBar;
    v.tabBar->setObjectName(QStringLiteral("matriTabs"));
    v.tabBar->setDrawBase(false);
    // One blank tab for each place in TabAt; the labels come later, so a language change can
    // rewrite them without touching the tabs.
    for (int i = 0; i < 4; ++i)
        v.tabBar->addTab(QString());
    auto *slot = new QWidget;
    slot->setObjectName(QStringLiteral("matriTabSlot"));
    auto *slotRow = new QHBoxLayout(slot);
    slotRow->setContentsMargins(0, 0, 0, 0);
    slotRow->addWidget(v.tabBar);
    setBarBottom(slot);
}

void MatrimonyScreen::buildTabs() {
    View &v = *m_view;
    QVBoxLayout *search = nullptr;
    v.searchScroll = tabPage(QStringLiteral("matriSearch"), &search);
    v.join = partIn(search, QStringLiteral("searchJoin"));
    v.filtersButton = pushButton(QStringLiteral("openFilters"), ButtonKind::Outlined);
    setLeadingIcon(v.filtersButton, QStringLiteral("tune"), colors::accent);
    connect(v.filtersButton, &QPushButton::clicked, this, [this] { editFilters(); });
    search->addWidget(v.filtersButton, 0, Qt::AlignLeft);
    v.results = new CardList(v.searchScroll, [this](qint64 id) { openProfile(id, m_acting); });
    v.results->setObjectName(QStringLiteral("matriResults"));
    search->addWidget(v.results);
    v.noResults = new EmptyState(QStringLiteral("search_off"), QString());
    v.noResults->setObjectName(QStringLiteral("matriNoResults"));
    search->addWidget(v.noResults);
    v.tips = partIn(search, QStringLiteral("searchTips"));
    search->addStretch(1);
    // Pages must be added in the order of TabAt: search 0, interests 1, shortlist 2, own profiles
    // 3. Another order would show the wrong page under a tab.
    v.pages->addWidget(v.searchScroll);

    QVBoxLayout *interests = nullptr;
    v.pages->addWidget(tabPage(QStringLiteral("matriInterests"), &interests));
    v.interests = new InterestsTab(v.actions);
    v.interests->setObjectName(QStringLiteral("interestsBody"));
    interests->addWidget(v.interests);
    interests->addStretch(1);

    QVBoxLayout *shortlist = nullptr;
    QScrollArea *shortScroll = tabPage(QStringLiteral("matriShortlist"), &shortlist);
    // m_acting is read when a card is tapped, so a card opens for the profile chosen by then.
    v.shortlist = new CardList(shortScroll, [this](qint64 id) { openProfile(id, m_acting); });
    v.shortlist->setObjectName(QStringLiteral("matriShortlistCards"));
    shortlist->addWidget(v.shortlist);
    v.noShortlist = new EmptyState(QStringLiteral("star_border"), QString());
    v.noShortlist->setObjectName(QStringLiteral("matriNoShortlist"));
    shortlist->addWidget(v.noShortlist);
    shortlist->addStretch(1);
    v.pages->addWidget(shortScroll);

    QVBoxLayout *mine = nullptr;
    v.pages->addWidget(tabPage(QStringLiteral("matriMine"), &mine));
    v.mine = new MyProfilesTab(v.actions);
    v.mine->setObjectName(QStringLiteral("mineBody"));
    mine->addWidget(v.mine);
    mine->addStretch(1);

    // The tab's index is used directly as the page's index. Connected after all pages are in; both
    // sides start at 0, so they agree from the beginning.
    connect(v.tabBar, &QTabBar::currentChanged, v.pages, &QStackedWidget::setCurrentIndex);
}

// Asks for the document with the present filters and acting profile, then redraws. Callers that do
// not await it may start several loads at once, and the last one started decides what is shown.
QCoro::Task<void> MatrimonyScreen::load() {
    // Each load takes the next number. If load 1 is still waiting when load 2 starts, m_loads is
    // 2, so the answer to 1 finds its number outdated and leaves m_acting, m_failed and the
    // widgets alone.
    const quint64 generation = ++m_loads;
    const QPointer<MatrimonyScreen> guard(this);
    const ReadResult result = co_await m_reader->load(kPath, matriQuery(m_filters, m_acting));
    // An answer overtaken by a newer load changes nothing.
    if (!guard || generation != m_loads)
        co_return;
    // The service has the last word on who is acting: its meId replaces the profile that was asked
    // for, and may leave none.
    if (result.doc)
        m_acting = readMatriHome(*result.doc).meId;
    else
        m_failed = true;
    draw();
}

// Sends one action of a row or card through postFromPage and reloads after a result, so that the
// tabs show its effect. Without a result nothing is reloaded.
QCoro::Task<void> MatrimonyScreen::act(QString path, Fields form, QString question,
                                       QPointer<QAbstractButton> button) {
    const QPointer<MatrimonyScreen> guard(this);
    // The acting id is given as a function, so it is looked up when asked for rather than now. It
    // answers nothing once the screen is gone or when no profile is acting.
    MatriPost post{std::move(path), std::move(form), std::move(question), t(QStringLiteral("Done")),
                   [guard]() -> std::optional<QString> {
                       if (!guard || !guard->m_acting)
                           return std::nullopt;
                       return QString::number(*guard->m_acting);
                   }};
    const std::optional<ActResult> result = co_await postFromPage(this, m_store, std::move(post), button);
    if (guard && result)
        co_await load();
}

// Takes over the page: it goes to the navigator, or is deleted when there is none. A null page is
// ignored. Once the awaited push is done the home reloads, as the page may have changed what it
// shows.
QCoro::Task<void> MatrimonyScreen::openPage(Page *page) {
    Navigator *navigator = this->navigator();
    if (!page)
        co_return;
    if (!navigator) {
        delete page;
        co_return;
    }
    const QPointer<MatrimonyScreen> guard(this);
    co_await navigator->push(page);
    if (guard)
        co_await load();
}

QCoro::Task<void> MatrimonyScreen::editFilters() {
    Navigator *navigator = this->navigator();
    if (!navigator)
        co_return;
    const QPointer<MatrimonyScreen> guard(this);
    // The options are copied out of the document, so a reload while the sheet is open cannot
    // change them under it. Without a document, or with options that are not an object, the sheet
    // gets an empty set.
    json::object opts;
    if (m_reader->doc())
        if (const json::value *o = m_reader->doc()->if_contains("options"); o && o->is_object())
            opts = o->get_object();
    const std::optional<QVariant> answer = co_await navigator->open(new FilterSheet(m_filters, opts));
    // No answer means the sheet gave no new filters, so the old ones stay and nothing is loaded.
    if (!guard || !answer)
        co_return;
    m_filters = answer->value<Fields>();
    // Puts the new number of filters on the button at once, before the answer arrives.
    drawTexts();
    co_await load();
}

void MatrimonyScreen::openProfile(qint64 profileId, std::optional<qint64> acting) {
    openPage(new MatriProfileScreen(m_store, profileId, acting));
}

// Makes the given profile the acting one and shows the search for it. m_acting has to be set
// before load, which builds the query from it.
void MatrimonyScreen::searchAs(qint64 profileId) {
    m_acting = profileId;
    m_view->tabBar->setCurrentIndex(SearchAt);
    load();
}

// Sets the texts that need no document, so it can run before the first load and right after a
// filter change. The label of the interests tab is missing here because it carries a count from
// the document; draw sets it.
void MatrimonyScreen::drawTexts() {
    View &v = *m_view;
    setTitle(QStringLiteral("💞 ") + t(QStringLiteral("KELDRA Matrimony")));
    v.tabBar->setTabText(SearchAt, t(QStringLiteral("Search")));
    v.tabBar->setTabText(ShortlistAt, t(QStringLiteral("Shortlist")));
    v.tabBar->setTabText(MineAt, t(QStringLiteral("My profiles")));
    v.refresh->setToolTip(t(QStringLiteral("Refresh")));
    v.refresh->setAccessibleName(t(QStringLiteral("Refresh")));
    v.deskButton->setToolTip(t(QStringLiteral("Matrimony desk")));
    v.deskButton->setAccessibleName(t(QStringLiteral("Matrimony desk")));
    v.actingLabel->setText(t(QStringLiteral("Acting as")));
    v.actingChoice->setAccessibleName(t(QStringLiteral("Acting as")));
    v.offline->setText(t(EventsStore::kOfflineText));
    v.noResults->setText(t(QStringLiteral(
        "No profiles match yet. Try fewer filters, or come back later — new families join every day.")));
    v.noShortlist->setText(t(QStringLiteral("Profiles you shortlist appear here.")));
    // With three filters set the button reads "Filters (3)", with none just "Filters".
    v.filtersButton->setText(m_filters.empty() ? t(QStringLiteral("Filters"))
                                               : t(QStringLiteral("Filters")) +
                                                     QStringLiteral(" (%1)").arg(m_filters.size()));
}

void MatrimonyScreen::draw() {
    View &v = *m_view;
    drawTexts();
    const std::optional<json::object> &doc = m_reader->doc();
    // One of three states shows: no document and no failure gives the spinner, no document after a
    // failure gives the offline text, and a held document gives the data, whatever m_failed says.
    v.spinner->setVisible(!doc && !m_failed);
    v.offline->setVisible(!doc && m_failed);
    v.data->setVisible(doc.has_value());
    // Before the first document an empty home stands in, so the interests label and the desk can
    // be drawn in every state.
    const MatriHome home = doc ? readMatriHome(*doc) : MatriHome();
    const int received = home.receivedInterests;
    // Two received interests give "Interests (2)"; zero leaves the plain word.
    v.tabBar->setTabText(InterestsAt,
                         received > 0 ? t(QStringLiteral("Interests")) + QStringLiteral(" (%1)").arg(received)
                                      : t(QStringLiteral("Interests")));
    drawDesk(home);
    if (!doc)
        return;
    const std::vector<OwnProfile> mine = readRowsOf(*doc, "my", readOwnProfile, "own profile");
    drawActing(mine);
    drawSearch(*doc, home, !mine.empty());
    // False when no profile is acting, since an empty m_acting equals no id.
    const bool actingOwn =
        std::any_of(mine.begin(), mine.end(), [this](const OwnProfile &p) { return m_acting == p.id; });
    v.interests->draw(*doc, actingOwn);
    drawShortlist(home);
    v.mine->draw(*doc);
}

void MatrimonyScreen::drawDesk(const MatriHome &home) {
    View &v = *m_view;
    // Needs both a link to open and a user the document marks as owner.
    v.desk->setVisible(bool(m_links.desk) && home.isOwner);
    v.deskBadge->setText(QString::number(home.pending));
    v.deskBadge->setVisible(home.pending > 0);
}

// Refills the choice of acting profile and the line that warns when that profile is not live. It
// runs on each draw, so the list follows the document and the language.
void MatrimonyScreen::drawActing(const std::vector<OwnProfile> &mine) {
    View &v = *m_view;
    v.actingChoice->clear();
    const OwnProfile *actingProfile = nullptr;
    for (const OwnProfile &profile : mine) {
        v.actingChoice->addItem(profile.name + QStringLiteral(" · ") + t(profile.statusLabel), profile.id);
        // The first row with the id wins, which is also the one findData selects below.
        if (!actingProfile && m_acting == profile.id)
            actingProfile = &profile;
    }
    // Index -1 selects nothing, both when no profile is acting and when the acting one is not in
    // the list.
    v.actingChoice->setCurrentIndex(m_acting ? v.actingChoice->findData(*m_acting) : -1);
    // With fewer than two own profiles there is nothing to choose, so the row is hidden; the
    // warning line below is separate and can still show.
    v.acting->setVisible(mine.size() >= 2);
    QString pending;
    if (actingProfile && actingProfile->status != QLatin1String("live"))
        pending = QStringLiteral("⏳ ") + actingProfile->name + QStringLiteral(": ") +
                  t(actingProfile->statusLabel) + QStringLiteral(". ") +
                  t(QStringLiteral(
                      "You can look at profiles, but interests can be sent only from a live profile."));
    v.pendingLine->setText(pending);
    v.pendingLine->setVisible(!pending.isEmpty());
}

void MatrimonyScreen::drawSearch(const json::object &doc, const MatriHome &home, bool hasOwn) {
    View &v = *m_view;
    // The first argument is what the part compares to decide whether to build again. hasOwn
    // belongs in it because a first own profile must take the card away even when the biodata stay
    // the same.
    v.join->draw(json::array{valuesOf(doc, {"biodata"}), hasOwn}, [&]() -> QWidget * {
        // A null widget leaves the part empty: the search tab offers publishing just to users
        // without an own profile.
        return hasOwn ? nullptr : joinCard(readRowsOf(doc, "biodata", readProfileLink, "biodata"), v.actions);
    });
    v.results->show(home.results);
    v.noResults->setVisible(home.results.empty());
    v.tips->draw(valuesOf(doc, {"options"}), [&] { return tipsCard(home.tips, v.actions); });
}

void MatrimonyScreen::drawShortlist(const MatriHome &home) {
    View &v = *m_view;
    v.shortlist->show(home.shortlist);
    v.noShortlist->setVisible(home.shortlist.empty());
}
