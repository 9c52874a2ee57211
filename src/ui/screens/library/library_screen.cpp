/*
 * Shows the document held by a DocReader as two lists of tiles, filtered by the search text. The
 * constructor builds the widgets, ties drawing to the reader and then starts the first read;
 * draw() sets the texts and leaves the choice of spinner, message or list to drawState() and the
 * tiles to drawRows(). Typing changes m_query and redraws the rows from the document already held,
 * without a new read. Opening an editor suspends until the navigator's push is over and then reads
 * again, so that a change made there appears in the list.
 */
#include "ui/screens/library/library_screen.h"

#include "core/i18n/i18n.h"
#include "core/library/programme_library.h"
#include "core/store/doc_reader.h"
#include "core/store/events_store.h"
#include "ui/nav/draw_when_shown.h"
#include "ui/nav/floating_button.h"
#include "ui/nav/navigator.h"
#include "ui/screens/library/programme_edit.h"
#include "ui/screens/library/programme_tile.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/field_icon.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/readable_rows.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_labels.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Why the library did not come: the offline text only for a network failure.
QString failureText(const ReadFailure &failure) {
    if (failure.kind == ReadFailure::Kind::Offline)
        return t(EventsStore::kOfflineText);
    // A refusal's own message is shown as it came, unless it is blank: a message of spaces alone
    // falls through to the general text below.
    if (failure.kind == ReadFailure::Kind::Refused && !failure.message.trimmed().isEmpty())
        return failure.message;
    return t(QStringLiteral("Something went wrong."));
}

} // namespace

LibraryScreen::LibraryScreen(EventsStore *store, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_reader(new DocReader(store, {}, this)) {
    setObjectName(QStringLiteral("libraryScreen"));
    build();
    // build() has to come first, because draw() writes to the widgets it makes, and load() comes
    // last so that the drawing is already tied to the reader when the read begins.
    drawOnReader(this, m_reader, [this] { draw(); });
    load();
}

LibraryScreen::~LibraryScreen() = default;

void LibraryScreen::build() {
    m_body = buildLoadingBody(this, QStringLiteral("cloud_off"), QStringLiteral("libraryEmpty"),
                              QStringLiteral("libraryList"));
    m_body.spinner->setObjectName(QStringLiteral("librarySpinner"));
    QVBoxLayout *col = m_body.column;
    col->setContentsMargins(16, 12, 16, 96); // room for the floating button
    m_intro = mutedLabel(QStringLiteral("libraryIntro"));
    col->addWidget(m_intro);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("librarySearch"));
    m_search->setClearButtonEnabled(true);
    addFieldIcon(m_search, QStringLiteral("search"));
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The query is kept in a member because drawRows() also runs after a reload, which must
        // filter by the text still standing in the field.
        m_query = library::query(text);
        drawRows();
    });
    col->addWidget(m_search);
    buildSection(m_own, QStringLiteral("ownProgrammes"), colors::green);
    buildSection(m_ways, QStringLiteral("wayProgrammes"), colors::gold);
    col->addStretch(1);

    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("newProgramme"));
    setHudRole(m_add, QStringLiteral("fab"));
    setLeadingIcon(m_add, QStringLiteral("add"), colors::onPrimary);
    connect(m_add, &QPushButton::clicked, this, [this] { open(std::nullopt); });
    m_addPlace = new FloatingButton(m_add);
}

void LibraryScreen::buildSection(Section &section, const QString &name, const QColor &color) {
    section.head = textLabel(name + QStringLiteral("Head"), TextSize::Body, 700);
    setTextColor(section.head, color);
    m_body.column->addWidget(section.head);
    section.card = new HudPanel(0.3);
    section.card->setObjectName(name);
    auto *list = new QVBoxLayout(section.card);
    list->setContentsMargins(4, 4, 4, 4);
    list->setSpacing(0);
    m_body.column->addWidget(section.card);
    // The tile list needs the card's layout, which exists only from here on; that is why it is an
    // optional. drawSection() dereferences it unchecked, so both sections must be built before the
    // first draw.
    section.tiles.emplace(list);
}

QCoro::Task<void> LibraryScreen::load() {
    co_await m_reader->load(library::kReadPath);
}

QCoro::Task<void> LibraryScreen::open(std::optional<Programme> programme) {
    // Without a navigator there is nowhere to show the editor, so this ends before one is created.
    Navigator *navigator = this->navigator();
    if (!navigator)
        co_return;
    // The screen may be destroyed while the editor is open. The guard is then null, and the
    // reload, which would use the dead screen, is skipped.
    const QPointer<LibraryScreen> guard(this);
    co_await navigator->push(new ProgrammeEdit(m_store, std::move(programme)));
    if (guard)
        co_await guard->load();
}

void LibraryScreen::draw() {
    setTitle(QStringLiteral("🗃️ ") + t(QStringLiteral("Programme library")));
    m_intro->setText(t(QStringLiteral(
        "Every programme, sub-event or function you add or change in a plan is kept here with its "
        "rites, timings, who does what, samagri and preparation tasks — pick it from the list "
        "when you plan the next occasion. You can change any of them or write a new one.")));
    m_search->setAccessibleName(t(QStringLiteral("Search")));
    m_search->setPlaceholderText(t(QStringLiteral("Search")));
    nameFieldButtons(m_search, t(QStringLiteral("Search")), t(QStringLiteral("Clear")));
    m_own.head->setText(t(QStringLiteral("My programmes")));
    m_ways.head->setText(t(QStringLiteral("From the ways")));
    m_add->setText(t(QStringLiteral("New programme")));
    m_addPlace->place();
    drawState();
    drawRows();
}

void LibraryScreen::drawState() {
    // A document that is already there wins over a failure. If a reload fails after a good first
    // read, hasRows is true and the list stays; the spinner and the failure text are for the time
    // before any document has come.
    const bool hasRows = m_reader->doc().has_value();
    const std::optional<ReadFailure> &failure = m_reader->failure();
    m_body.spinner->setVisible(!hasRows && !failure);
    m_body.empty->setVisible(!hasRows && failure);
    m_body.scroll->setVisible(hasRows);
    if (!hasRows && failure)
        m_body.empty->setText(failureText(*failure));
}

void LibraryScreen::drawRows() {
    const std::optional<json::object> &doc = m_reader->doc();
    std::vector<Programme> own;
    std::vector<Programme> ways;
    // Each programme that passes the query goes to exactly one list, in the order it came: own,
    // way, own gives two in the first list and one in the second. Without a document both lists
    // stay empty.
    if (doc)
        for (Programme &p : library::shown(library::programmes(*doc), m_query))
            (p.own ? own : ways).push_back(std::move(p));
    drawSection(m_own, own);
    drawSection(m_ways, ways);
    // The heading of the user's own programmes shows only when one of them is shown.
    m_own.head->setVisible(!m_own.tiles->empty());
    m_own.card->setVisible(!m_own.tiles->empty());
}

void LibraryScreen::drawSection(Section &section, const std::vector<Programme> &programmes) {
    // Two programmes can share a name, so the name alone cannot serve as the key; the key maker
    // lives for one pass and tells the repeats apart.
    DistinctKeys keys;
    section.tiles->begin();
    for (const Programme &programme : programmes)
        section.tiles
            ->take(keys(programme.name),
                   [this] {
                       auto *tile = new ProgrammeTile;
                       // The click asks the tile for its programme at that moment. Tiles are drawn
                       // again in place, so a programme captured here could be older than the one
                       // on show.
                       connect(tile, &ProgrammeTile::clicked, this,
                               [this, tile] { open(tile->programme()); });
                       return tile;
                   })
            ->draw(programme);
    section.tiles->finish();
}
