/*
 * Reads one moderation document through m_reader, turns it into rows keyed by id and posts the
 * decisions made on them. load() fetches and ends in render(), which picks spinner, message or
 * lists and redraws the rows. A row's choice goes to act(), which asks, posts and then loads
 * again, so a decision reaches the lists only through a newly read document. m_showAll selects the
 * reviews in both the query and the posted form. The coroutines hold a QPointer to the page, since
 * it can be closed while they wait.
 */
#include "ui/screens/moderation/moderation_screen.h"

#include "core/i18n/i18n.h"
#include "core/store/doc_reader.h"
#include "core/store/events_store.h"
#include "core/util/log.h"
#include "ui/i18n/live_text.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/loading_body.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_labels.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kReadPath = QStringLiteral("/api/v1/occasions/admin/directory");
const QString kActPath = QStringLiteral("/occasions/admin/directory");
const QString kOwnerOnly = N_(QStringLiteral("This is for the platform owner only."));

QString stars(qint64 rating) {
    // A rating outside 0 to 5 is pulled to the nearer end: 7 gives five stars, -2 gives an empty
    // string. After the clamp the cast to int loses nothing.
    return QString(int(std::clamp<qint64>(rating, 0, 5)), QChar(0x2605));
}

QVBoxLayout *listColumn() {
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    return column;
}

} // namespace

// Members are initialised in the order the class declares them, so each column must stay declared
// before the KeyedWidgets that takes it. build() must come before the language hook and load(), as
// both lead to render(), which uses the widgets made there.
ModerationScreen::ModerationScreen(EventsStore *store, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_reader(new DocReader(store, {}, this))
    , m_reviewColumn(listColumn())
    , m_reviews(m_reviewColumn, 1)
    , m_vendorColumn(listColumn())
    , m_vendors(m_vendorColumn) {
    setObjectName(QStringLiteral("moderationScreen"));
    build();
    onLanguage(this, [this] {
        setTitle(QStringLiteral("⚖️ ") + t(QStringLiteral("Vendor reviews")));
        render();
    });
    load();
}

void ModerationScreen::build() {
    const LoadingBody body = buildLoadingBody(
        this, QStringLiteral("block"), QStringLiteral("moderationEmpty"), QStringLiteral("moderationScroll"));
    m_spinner = body.spinner;
    m_empty = body.empty;
    m_scroll = body.scroll;
    QWidget *content = body.content;
    m_intro = textLabel(QStringLiteral("moderationIntro"), TextSize::Caption, 300, content);
    liveText(m_intro,
             QStringLiteral("Families share vendors and review them after their occasions. A review reported "
                            "three times is hidden until you decide. Keep it (it shows again), hide it, or "
                            "delete it. You can also hide a vendor from the directory or delete it with its "
                            "reviews. Every decision is written to the activity log."));
    body.column->addWidget(m_intro);

    auto *segments = new QHBoxLayout;
    segments->setSpacing(0);
    auto *group = new QButtonGroup(this);
    m_reported = new QPushButton(content);
    m_reported->setObjectName(QStringLiteral("moderationReported"));
    m_all = new QPushButton(content);
    m_all->setObjectName(QStringLiteral("moderationAll"));
    for (QPushButton *segment : {m_reported, m_all}) {
        setHudRole(segment, QStringLiteral("segment"));
        segment->setCheckable(true);
        group->addButton(segment);
        segments->addWidget(segment);
    }
    m_reported->setChecked(true);
    segments->addStretch(1);
    body.column->addLayout(segments);
    // setChecked() does not emit clicked, so renderSwitch() can set the segments without starting
    // a load.
    connect(m_reported, &QPushButton::clicked, this, [this] { setShowAll(false); });
    connect(m_all, &QPushButton::clicked, this, [this] { setShowAll(true); });

    auto *reviews = new QWidget;
    reviews->setLayout(m_reviewColumn);
    m_nothing = mutedLabel(QStringLiteral("moderationNothing"), TextSize::Body, reviews);
    liveText(m_nothing, QStringLiteral("Nothing to look at."));
    m_reviewColumn->addWidget(m_nothing);
    m_reviewCard = new SectionCard(QString(), reviews);
    m_reviewCard->setObjectName(QStringLiteral("moderationReviews"));
    body.column->addWidget(m_reviewCard);

    auto *vendors = new QWidget;
    vendors->setLayout(m_vendorColumn);
    m_vendorCard = new SectionCard(QString(), vendors);
    m_vendorCard->setObjectName(QStringLiteral("moderationVendors"));
    body.column->addWidget(m_vendorCard);
    body.column->addStretch(1);
}

QString ModerationScreen::showValue() const {
    return m_showAll ? QStringLiteral("all") : QStringLiteral("reported");
}

// m_failed counts only while there is no document: render() looks for the document first, so a
// failed reload leaves the lists on screen as long as m_reader still holds one.
QCoro::Task<void> ModerationScreen::load() {
    const QPointer<ModerationScreen> guard(this);
    Fields query{{QStringLiteral("show"), showValue()}};
    const ReadResult result = co_await m_reader->load(kReadPath, std::move(query));
    if (!guard)
        co_return; // the page was closed meanwhile
    if (!result.ok())
        m_failed = true;
    render();
}

// m_showAll must change before load(), which takes its query from showValue() at once. The switch
// is redrawn without waiting for the answer, and a click on the segment already chosen ends here
// with no request.
void ModerationScreen::setShowAll(bool all) {
    if (all == m_showAll)
        return;
    m_showAll = all;
    renderSwitch();
    load(); // the lists on screen stay until the new document comes
}

// Exactly one of the three is visible: the lists once there is a document, otherwise the message
// after a failure, otherwise the spinner.
void ModerationScreen::render() {
    const std::optional<json::object> &doc = m_reader->doc();
    m_spinner->setVisible(!doc && !m_failed);
    m_empty->setVisible(!doc && m_failed);
    m_scroll->setVisible(doc.has_value());
    if (!doc) {
        // Only an owner who could not reach the service is told so; anyone else is turned away.
        m_empty->setText(t(m_reader->offline() ? EventsStore::kOfflineText : kOwnerOnly));
        return;
    }
    const ModerationList list = readModerationList(*doc);
    // Kept in a member because setShowAll() redraws the switch with no list at hand; until the
    // first document the count reads 0.
    m_pending = list.pending;
    renderSwitch();
    m_reviewCard->setTitle(QStringLiteral("💬 ") + t(QStringLiteral("Reviews")));
    m_vendorCard->setTitle(QStringLiteral("🏪 ") + t(QStringLiteral("Vendors in the directory")));
    renderReviews(list.reviews);
    renderVendors(list.vendors);
}

void ModerationScreen::renderSwitch() {
    m_reported->setText(t(QStringLiteral("Reported")) + QStringLiteral(" (") + QString::number(m_pending) +
                        QLatin1Char(')'));
    m_all->setText(t(QStringLiteral("All reviews")));
    m_reported->setChecked(!m_showAll);
    m_all->setChecked(m_showAll);
}

// Rows are taken by review id between begin() and finish(). The maker passed to take() sets only
// what hangs on the id, the object name and the callback; whatever can differ between documents
// goes through draw().
void ModerationScreen::renderReviews(const std::vector<ModeratedReview> &reviews) {
    m_reviews.begin();
    for (const ModeratedReview &review : reviews) {
        const QString &id = review.id;
        const bool hidden = review.hidden;
        // Vendor X with a rating of 4 gives "X · ★★★★". Below it come the review's text and, on
        // the next line, "shownAs (reviewer) · ⚑ 3" for three reports.
        const QString title = review.vendor + QStringLiteral(" · ") + stars(review.rating);
        QString lines = review.text + QLatin1Char('\n') + review.shownAs + QStringLiteral(" (") +
                        review.reviewer + QStringLiteral(") · ⚑ ") + review.reports;
        if (hidden)
            lines += QStringLiteral(" · ") + t(QStringLiteral("hidden"));
        // A hidden review is offered Keep and Delete, a visible one Keep, Hide and Delete.
        std::vector<ModerationRow::Entry> entries{{t(QStringLiteral("Keep")), QStringLiteral("keep")}};
        if (!hidden)
            entries.push_back({t(QStringLiteral("Hide")), QStringLiteral("hide")});
        entries.push_back({t(QStringLiteral("Delete")), QStringLiteral("delete")});
        ModerationRow *row = m_reviews.take(id, [this, id] {
            auto *made = new ModerationRow([this, id](const QString &act) {
                // An act other than keep or hide gets the delete question. It is translated when
                // the choice is made, so a row made under another language still asks in the
                // current one.
                const QString question = act == QLatin1String("keep") ? t(QStringLiteral("Keep"))
                                         : act == QLatin1String("hide")
                                             ? t(QStringLiteral("Hide"))
                                             : t(QStringLiteral("Delete this review?"));
                // The lambda's own parameter act hides the method, hence this->.
                this->act(QStringLiteral("review"), id, act, question);
            });
            made->setObjectName(QStringLiteral("moderationReview_") + id);
            return made;
        });
        row->draw(title, lines, false, entries);
    }
    m_reviews.finish();
    m_nothing->setVisible(m_reviews.empty());
}

void ModerationScreen::renderVendors(const std::vector<ModeratedVendor> &vendors) {
    m_vendors.begin();
    for (const ModeratedVendor &vendor : vendors) {
        const QString &id = vendor.id;
        const bool hidden = vendor.hidden;
        const QString title = vendor.name + QStringLiteral(" · ") + t(vendor.kind);
        // City Pune, average 4.5 from 12 reviews and 2 reports give "Pune · ★ 4.5 (12) · ⚑ 2"; an
        // empty average or report count leaves its part out.
        QString lines = vendor.city + QLatin1Char(' ');
        if (!vendor.avg.isEmpty())
            lines += QStringLiteral("· ★ ") + vendor.avg + QStringLiteral(" (") + vendor.reviews +
                     QLatin1Char(')');
        if (!vendor.reported.isEmpty())
            lines += QStringLiteral(" · ⚑ ") + vendor.reported;
        // Vendors have no Keep: Show takes the place of Hide while one is hidden. The hidden state
        // also mutes the title, where a review says it in words.
        const std::vector<ModerationRow::Entry> entries{
            hidden ? ModerationRow::Entry{t(QStringLiteral("Show")), QStringLiteral("show")}
                   : ModerationRow::Entry{t(QStringLiteral("Hide")), QStringLiteral("hide")},
            {t(QStringLiteral("Delete")), QStringLiteral("delete"), true}};
        ModerationRow *row = m_vendors.take(id, [this, id] {
            auto *made = new ModerationRow([this, id](const QString &act) {
                const QString question = act == QLatin1String("show") ? t(QStringLiteral("Show"))
                                         : act == QLatin1String("hide")
                                             ? t(QStringLiteral("Hide"))
                                             : t(QStringLiteral("Delete this vendor and all its reviews?"));
                this->act(QStringLiteral("vendor"), id, act, question);
            });
            made->setObjectName(QStringLiteral("moderationVendor_") + id);
            return made;
        });
        row->draw(title, lines, hidden, entries);
    }
    m_vendors.finish();
}

// The arguments are taken by value so that they live in the coroutine: the question and the post
// may outlast the row whose lambda held the originals.
QCoro::Task<void> ModerationScreen::act(QString what, QString id, QString act, QString question) {
    const QPointer<ModerationScreen> guard(this);
    bool yes = false;
    try {
        yes = co_await confirmBox(this, std::move(question));
    } catch (...) {
        qCDebug(lcApp) << "the question before an act closed without an answer:" << caughtText();
        co_return;
    }
    // guard is tested before m_store, a member that cannot be read once the page is gone.
    if (!yes || !guard || !m_store)
        co_return;
    Fields form{{QStringLiteral("what"), what},
                {QStringLiteral("rid"), id},
                {QStringLiteral("act"), act},
                {QStringLiteral("show"), showValue()}};
    const ActResult result = co_await m_store->act(kActPath, std::move(form));
    if (!guard)
        co_return;
    showResult(this, result, t(QStringLiteral("Done")));
    // Runs after a failed post as well, so the rows show what the service holds and not what was
    // asked for.
    co_await load();
}
