#include "ui/screens/ways/ways_screen.h"

#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "core/ways/new_way.h"
#include "core/ways/way_paths.h"
#include "core/ways/ways_reader.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/floating_button.h"
#include "ui/nav/navigator.h"
#include "ui/screens/ways/read_failure_text.h"
#include "ui/screens/ways/way_card.h"
#include "ui/screens/ways/way_edit_screen.h"
#include "ui/screens/ways/ways_group.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/loading_body.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/readable_rows.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_labels.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Room under the last way, so that the floating button covers none.
constexpr int kRoomForWriteButton = 96;

} // namespace

WaysScreen::WaysScreen(EventsStore *store, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_reader(new WaysReader(store, this)) {
    setObjectName(QStringLiteral("waysScreen"));
    build();
    onLanguage(this, [this] {
        setTitle(QStringLiteral("📖 ") + t(QStringLiteral("Our ways")));
        draw();
    });
    connect(m_reader, &DocReader::changed, this, &WaysScreen::draw);
    load();
}

WaysScreen::~WaysScreen() = default;

void WaysScreen::build() {
    m_body = std::make_unique<LoadingBody>(buildLoadingBody(
        this, QStringLiteral("cloud_off"), QStringLiteral("waysError"), QStringLiteral("waysList")));
    QVBoxLayout *column = m_body->column;
    column->setContentsMargins(16, 12, 16, kRoomForWriteButton);
    QLabel *intro = mutedLabel(QStringLiteral("waysIntro"));
    liveText(intro, QStringLiteral(
                        "Every family, region and community does things its own way. Change any occasion "
                        "to match yours — its stages, tasks, functions, rites, samagri and budget split — "
                        "or write a new one. Your way is used every time you plan that occasion."));
    column->addWidget(intro);
    m_groups = std::make_unique<KeyedWidgets<QString, WaysGroup>>(column, 1);
    column->addStretch(1);

    m_write = new QPushButton(this);
    m_write->setObjectName(QStringLiteral("writeWay"));
    setHudRole(m_write, QStringLiteral("fab"));
    m_write->setIcon(icon(QStringLiteral("edit_note"), colors::onPrimary));
    liveText(m_write, QStringLiteral("Write a new way"));
    connect(m_write, &QPushButton::clicked, this, [this] { open(kNewWayKey); });
    m_writePlace = new FloatingButton(m_write);
    connect(&appLang(), &AppLang::changed, m_writePlace, &FloatingButton::place);
}

void WaysScreen::draw() {
    const std::optional<json::object> &doc = m_reader->doc();
    const bool failed = !doc && m_reader->failure();
    m_body->spinner->setVisible(!doc && !failed);
    m_body->empty->setVisible(failed);
    if (failed)
        m_body->empty->setText(readFailureText(*m_reader->failure()));
    m_body->scroll->setVisible(doc.has_value());
    if (doc)
        drawSections();
}

void WaysScreen::drawSections() {
    DistinctKeys keys;
    m_groups->begin();
    for (const WaysSection &section : readWaysSections(*m_reader->doc()))
        m_groups
            ->take(keys(section.emoji + section.label),
                   [this] {
                       auto *group = new WaysGroup;
                       connect(group, &WaysGroup::openRequested, this,
                               [this](const QString &key) { open(key); });
                       connect(group, &WaysGroup::toggleRequested, this,
                               [this](WayCard *card) { toggle(QPointer<WayCard>(card)); });
                       return group;
                   })
            ->draw(section);
    m_groups->finish();
}

QCoro::Task<void> WaysScreen::load() {
    co_await m_reader->load();
}

QCoro::Task<void> WaysScreen::open(QString key) {
    const QPointer<WaysScreen> self(this);
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !m_store)
        co_return;
    co_await navigator->push(new WayEditScreen(m_store, std::move(key)));
    if (self)
        co_await load();
}

QCoro::Task<void> WaysScreen::toggle(QPointer<WayCard> card) {
    const QPointer<WaysScreen> self(this);
    const QPointer<EventsStore> store = m_store;
    if (!card || !store)
        co_return;
    const QString act = card->hidden() ? QStringLiteral("show") : QStringLiteral("hide");
    card->setPosting(true);
    Fields form;
    form.emplace_back(QStringLiteral("act"), act);
    const ActResult result = co_await store->act(wayActionPath(card->key()), std::move(form));
    if (card)
        card->setPosting(false);
    if (!self)
        co_return;
    showResult(this, result);
    co_await load();
}
