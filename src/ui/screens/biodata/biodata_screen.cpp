#include "ui/screens/biodata/biodata_screen.h"

#include "core/store/doc_reader.h"
#include "core/store/events_store.h"
#include "core/store/session.h"
#include "ui/nav/draw_when_shown.h"
#include "ui/nav/navigator.h"
#include "ui/screens/biodata/biodata_card.h"
#include "ui/screens/biodata/biodata_form.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kPath = QStringLiteral("/api/v1/occasions/biodata");
// Room under the last card, so that the add button never covers it.
constexpr int kRoomForAdd = 84;

} // namespace

BiodataScreen::BiodataScreen(EventsStore *store, BiodataLinks links, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_links(std::move(links))
    , m_reader(new DocReader(store, {}, this)) {
    setObjectName(QStringLiteral("biodataScreen"));
    build();
    m_drawer = drawOnReader(this, m_reader, [this] { draw(); });
    load();
}

BiodataScreen::~BiodataScreen() = default;

void BiodataScreen::build() {
    m_body = buildLoadingBody(this, QStringLiteral("cloud_off"), QStringLiteral("biodataOffline"),
                              QStringLiteral("biodataList"));
    QVBoxLayout *col = m_body.column;
    col->setContentsMargins(16, 12, 16, kRoomForAdd);

    m_intro = mutedLabel(QStringLiteral("biodataIntro"));
    col->addWidget(m_intro);

    auto *links = new QHBoxLayout;
    m_kundli = textButton(QStringLiteral("kundliButton"));
    m_matrimony = textButton(QStringLiteral("matrimonyButton"));
    links->addWidget(m_kundli);
    links->addWidget(m_matrimony);
    links->addStretch();
    col->addLayout(links);
    connect(m_kundli, &QPushButton::clicked, this, [this] {
        if (m_store)
            openUrl(m_store->session()->api()->base() + QStringLiteral("/astro/milan"));
    });
    connect(m_matrimony, &QPushButton::clicked, this, [this] {
        if (m_links.matrimony)
            open(m_links.matrimony());
    });

    m_cardsBox = new QWidget;
    auto *cards = new QVBoxLayout(m_cardsBox);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(8);
    col->addWidget(m_cardsBox);
    col->addStretch();
    m_cards = std::make_unique<KeyedWidgets<QString, BiodataCard>>(cards);

    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("addBiodataButton"));
    m_add->setIcon(icon(QStringLiteral("add"), colors::onPrimary));
    connect(m_add, &QPushButton::clicked, this, [this] { edit(std::nullopt); });
}

void BiodataScreen::draw() {
    setTitle(QStringLiteral("💌 ") + t(QStringLiteral("Marriage biodata")));
    const std::optional<json::object> &doc = m_reader->doc();
    const bool failed = !doc && m_reader->failure();
    m_body.spinner->setVisible(!doc && !failed);
    m_body.empty->setVisible(failed);
    m_body.empty->setText(t(EventsStore::kOfflineText));
    m_body.scroll->setVisible(doc.has_value());
    m_add->setVisible(doc.has_value());
    m_add->setText(t(QStringLiteral("Make a biodata")));
    placeAddButton();
    if (!doc)
        return;
    m_intro->setText(t(QStringLiteral("Make a neat biodata with photo, birth details for kundli matching, "
                                      "education, work and family — print it or save it as PDF to share.")));
    m_kundli->setText(QStringLiteral("💞 ") + t(QStringLiteral("Kundli Milan")) + QStringLiteral(" ↗"));
    m_matrimony->setText(QStringLiteral("💞 ") + t(QStringLiteral("KELDRA Matrimony")));
    m_matrimony->setVisible(bool(m_links.matrimony));
    drawCards(*doc);
}

void BiodataScreen::drawCards(const json::object &doc) {
    const bool canPublish = bool(m_links.publish);
    m_cards->begin();
    for (const BiodataRow &row : biodataRows(doc)) {
        BiodataCard *card = m_cards->take(row.id, [this, canPublish] {
            auto *made = new BiodataCard(canPublish);
            connect(made, &BiodataCard::clicked, this, [this, made] { edit(made->row()); });
            connect(made, &BiodataCard::publish, this, [this, made] {
                if (m_links.publish)
                    open(m_links.publish(made->row().id));
            });
            connect(made, &BiodataCard::print, this, [made] { openUrl(made->row().printUrl); });
            return made;
        });
        card->draw(row);
    }
    m_cards->finish();
}

void BiodataScreen::resizeEvent(QResizeEvent *event) {
    Page::resizeEvent(event);
    placeAddButton();
}

// The add button floats over the list's end corner.
void BiodataScreen::placeAddButton() {
    m_add->adjustSize();
    m_add->move(width() - m_add->width() - 16, height() - m_add->height() - 16);
    m_add->raise();
}

QCoro::Task<void> BiodataScreen::load() {
    co_await m_reader->load(kPath);
}

QCoro::Task<void> BiodataScreen::open(Page *page) {
    if (Navigator *nav = Navigator::of(this))
        co_await nav->push(page);
    else
        delete page;
}

QCoro::Task<void> BiodataScreen::edit(std::optional<BiodataRow> row) {
    const std::optional<json::object> &doc = m_reader->doc();
    Navigator *nav = Navigator::of(this);
    if (!doc || !nav || !m_store)
        co_return;
    std::optional<std::vector<BiodataSection>> layout = biodataLayout(*doc);
    if (!layout) {
        snack(this, t(QStringLiteral("Something went wrong.")), true);
        co_return;
    }
    QPointer<BiodataScreen> self(this);
    co_await nav->push(new BiodataForm(m_store, std::move(*layout), std::move(row)));
    if (self)
        co_await load();
}
