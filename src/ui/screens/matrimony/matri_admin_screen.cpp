/*
 * Runs a desk where one list at a time is read from the server, drawn as cards and acted on.
 * load() asks for the list named by m_show, and draw() builds the page from the reader's document
 * according to m_shown. The two differ between a tap on a chip and the arrival of its list.
 * Actions, the fee and the request editor each end in another load(), so the page shows what the
 * server holds and not a local guess. The methods that wait are coroutines, which check that the
 * screen still exists before touching it again.
 */
#include "ui/screens/matrimony/matri_admin_screen.h"

#include "core/store/doc_reader.h"
#include "core/store/events_store.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/draw_when_shown.h"
#include "ui/nav/navigator.h"
#include "ui/nav/overlay.h"
#include "ui/screens/matrimony/desk_profile_card.h"
#include "ui/screens/matrimony/verification_card.h"
#include "ui/screens/matrimony/verify_edit.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Reading and posting use different roots: the read path carries "/api/v1", the path for actions
// does not. The fee is posted below kAct, at "/fee".
const QString kRead = QStringLiteral("/api/v1/occasions/admin/matrimony");
const QString kAct = QStringLiteral("/occasions/admin/matrimony");
const QString kVerifyAll = QStringLiteral("verify_all");

struct Segment {
    const char *value;
    QString label;
};

// The order matters: drawSegments() pairs these rows by index with its counts and with the chips
// made from them. The labels are kept untranslated here and translated at each drawing. A value
// serves as the "show" field of a read, as the end of the chip's object name and as the value of
// m_show.
const Segment kSegments[] = {
    {"pending", N_(QStringLiteral("Waiting for approval"))},
    {"reported", N_(QStringLiteral("Reported"))},
    {"all", N_(QStringLiteral("All"))},
    {"verify_all", N_(QStringLiteral("Verifications"))},
};

} // namespace

// The widgets are built before the drawer is set up, because draw() uses them without checking for
// null. The first load() comes last, when its result can be drawn.
MatriAdminScreen::MatriAdminScreen(EventsStore *store, DeskLinks links, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_links(std::move(links))
    , m_reader(new DocReader(store, {}, this)) {
    setObjectName(QStringLiteral("matriDesk"));
    build();
    m_drawer = drawOnReader(this, m_reader, [this] { draw(); });
    load();
}

// Defined here because the header only forward declares the two card types held through the unique
// pointers, while this file has them complete.
MatriAdminScreen::~MatriAdminScreen() = default;

void MatriAdminScreen::build() {
    m_body = buildLoadingBody(this, QStringLiteral("block"), QStringLiteral("deskOwnerOnly"),
                              QStringLiteral("deskList"));
    // Without a connection the desk says so, not that it is the owner's.
    m_offline = new EmptyState(QStringLiteral("cloud_off"), QString());
    m_offline->setObjectName(QStringLiteral("deskOffline"));
    // The offline text takes the place right after the owner-only text in the same layout. draw()
    // never shows both.
    if (auto *around = qobject_cast<QBoxLayout *>(m_body.empty->parentWidget()->layout()))
        around->insertWidget(around->indexOf(m_body.empty) + 1, m_offline);
    QVBoxLayout *col = m_body.column;

    m_intro = mutedLabel(QStringLiteral("deskIntro"));
    col->addWidget(m_intro);

    auto *strip = new QWidget;
    auto *chips = new QHBoxLayout(strip);
    chips->setContentsMargins(0, 0, 0, 0);
    for (const Segment &s : kSegments) {
        QPushButton *chip = chipButton(QStringLiteral("segment_") + QLatin1String(s.value), ChipKind::Choice);
        chips->addWidget(chip);
        m_segments.emplace_back(QString::fromLatin1(s.value), chip);
        // The value is captured as a copy for each chip. The immediate draw() puts the checked
        // mark back on the chip of the list still on the page; it moves once load() has brought
        // the new one.
        connect(chip, &QPushButton::clicked, this, [this, value = QString::fromLatin1(s.value)] {
            m_show = value;
            draw();
            load();
        });
    }
    chips->addStretch();
    auto *sideways = new QScrollArea;
    sideways->setWidget(strip);
    sideways->setWidgetResizable(true);
    sideways->setFrameShape(QFrame::NoFrame);
    sideways->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is taken after the chips are in the strip, since its size hint depends on them.
    sideways->setFixedHeight(strip->sizeHint().height() + 14);
    col->addWidget(sideways);

    m_feeRow = new QWidget;
    auto *feeLine = new QHBoxLayout(m_feeRow);
    feeLine->setContentsMargins(0, 0, 0, 0);
    m_fee = plainLabel(QStringLiteral("feeLine"));
    feeLine->addWidget(m_fee, 1);
    m_changeFee = new QPushButton;
    m_changeFee->setObjectName(QStringLiteral("changeFeeButton"));
    setHudRole(m_changeFee, QStringLiteral("text"));
    liveText(m_changeFee, QStringLiteral("Change"));
    feeLine->addWidget(m_changeFee);
    col->addWidget(m_feeRow);
    connect(m_changeFee, &QPushButton::clicked, this, [this] { changeFee(); });

    auto *profiles = new QVBoxLayout;
    profiles->setSpacing(8);
    col->addLayout(profiles);
    // Profiles and requests have layouts and keyed sets of their own, since their ids differ in
    // type: a number for a profile, a text for a request.
    m_profiles = std::make_unique<KeyedWidgets<qint64, DeskProfileCard>>(profiles);
    auto *requests = new QVBoxLayout;
    requests->setSpacing(8);
    col->addLayout(requests);
    m_requests = std::make_unique<KeyedWidgets<QString, VerificationCard>>(requests);
    m_nothing = mutedLabel(QStringLiteral("deskNothing"));
    col->addWidget(m_nothing);
    col->addStretch();
}

// Exactly one of four things shows: the spinner while there is neither document nor failure, the
// offline text, the owner-only text, or the list. A failure counts only while no document is held,
// so a failed reload does not replace a list that is still there.
void MatriAdminScreen::draw() {
    setTitle(QStringLiteral("🛡️ ") + t(QStringLiteral("Matrimony desk")));
    const std::optional<json::object> &doc = m_reader->doc();
    const bool failed = !doc && m_reader->failure();
    m_body.spinner->setVisible(!doc && !failed);
    m_body.empty->setVisible(failed && !m_reader->offline());
    m_body.empty->setText(t(QStringLiteral("This is for the platform owner only.")));
    m_offline->setVisible(failed && m_reader->offline());
    m_offline->setText(t(EventsStore::kOfflineText));
    m_body.scroll->setVisible(doc.has_value());
    if (!doc)
        return;
    m_intro->setText(t(QStringLiteral(
        "Check that the person is of legal age, the details look genuine and the photo is decent. Approve to "
        "show the profile; Verify after you have checked a document or spoken to the family.")));
    const DeskSection desk = readDeskSection(*doc);
    drawSegments(desk);
    // This asks m_shown, not m_show: the document on the page decides how it is drawn, even when
    // another list has been asked for.
    const bool requests = m_shown == kVerifyAll;
    m_feeRow->setVisible(requests);
    // Both lists are drawn every time, the one not in use with an empty vector, so that none of
    // its cards is taken up again after a switch.
    drawProfiles(requests ? std::vector<DeskProfile>() : desk.profiles);
    drawVerifications(requests ? desk.requests : std::vector<DeskVerification>());
    m_nothing->setText(t(QStringLiteral("Nothing here.")));
    // The emptiness is asked of the card sets, so this has to follow the drawing of both.
    m_nothing->setVisible(requests ? m_requests->empty() : m_profiles->empty());
    m_fee->setText(t(QStringLiteral("Verification fee (₹)")) + QStringLiteral(": ") +
                   (desk.fee.isEmpty() ? QStringLiteral("—") : desk.fee));
}

void MatriAdminScreen::drawSegments(const DeskSection &desk) {
    // One count per row of kSegments, in the same order. The empty text is a placeholder for
    // "all", which shows no count. With "4" pending, the first chip reads its label followed by "
    // (4)".
    const QString counts[] = {desk.pending, desk.reported, QString(), QString::number(desk.openRequests)};
    for (size_t i = 0; i < m_segments.size(); ++i) {
        const auto &[value, chip] = m_segments[i];
        const QString label = t(kSegments[i].label);
        chip->setText(value == QLatin1String("all")
                          ? label
                          : label + QStringLiteral(" (") + counts[i] + QLatin1Char(')'));
        chip->setChecked(value == m_shown);
    }
}

void MatriAdminScreen::drawProfiles(const std::vector<DeskProfile> &profiles) {
    m_profiles->begin();
    for (const DeskProfile &profile : profiles) {
        // The signals are connected where a card is made, not at each drawing, so a card that is
        // kept does not get a second connection. The slots ask the card for its id when they run.
        // A tap does nothing without a navigator or a profile link.
        DeskProfileCard *card = m_profiles->take(profile.id, [this] {
            auto *made = new DeskProfileCard;
            connect(made, &DeskProfileCard::clicked, this, [this, made] {
                if (Navigator *nav = Navigator::of(this); nav && m_links.profile)
                    nav->push(m_links.profile(made->id()));
            });
            connect(made, &DeskProfileCard::chosen, this,
                    [this, made](const DeskAction &a) { act(made->id(), a); });
            return made;
        });
        card->draw(profile);
    }
    m_profiles->finish();
}

void MatriAdminScreen::drawVerifications(const std::vector<DeskVerification> &requests) {
    m_requests->begin();
    for (const DeskVerification &record : requests) {
        VerificationCard *card = m_requests->take(record.id, [this] {
            auto *made = new VerificationCard;
            // The card hands over the record it holds at the tap, so the editor opens with what
            // was last drawn on it.
            connect(made, &VerificationCard::clicked, this, [this, made] { openRequest(made->record()); });
            return made;
        });
        card->draw(record);
    }
    m_requests->finish();
}

QCoro::Task<void> MatriAdminScreen::load() {
    QPointer<MatriAdminScreen> self(this);
    // Each load takes a number and only the newest may go on. If "pending" is load 1 and a tap on
    // "reported" starts load 2, then a late return of load 1 finds m_loads at 2 and stops.
    const quint64 load = ++m_loads;
    // Copied because m_show can change while the answer is awaited, and m_shown must name the list
    // this load asked for.
    const QString show = m_show;
    Fields query;
    query.emplace_back(QStringLiteral("show"), show);
    const ReadResult result = co_await m_reader->load(kRead, std::move(query));
    if (!self || load != m_loads || !result.doc)
        co_return;
    // m_shown moves only when a document came, and before the drawing is requested, because draw()
    // reads it.
    m_shown = show;
    m_drawer->request();
}

// The action is taken by value: the coroutine outlives the signal that passed it by reference.
QCoro::Task<void> MatriAdminScreen::act(qint64 id, DeskAction action) {
    QPointer<MatriAdminScreen> self(this);
    QString question = t(action.question);
    const bool yes = co_await confirmBox(this, std::move(question));
    // The store is held by a QPointer and can be gone by the time the question is answered, so it
    // is checked here and not before.
    if (!self || !yes || !m_store)
        co_return;
    Fields form;
    form.emplace_back(QStringLiteral("pid"), QString::number(id));
    form.emplace_back(QStringLiteral("act"), action.value);
    // m_show is read after the question was answered, so it names the list chosen by then.
    form.emplace_back(QStringLiteral("show"), m_show);
    const ActResult result = co_await m_store->act(kAct, std::move(form));
    if (!self)
        co_return;
    showResult(this, result, t(QStringLiteral("Done")));
    // The list is loaded again whatever the result was, also after a failure.
    co_await load();
}

// Without a document there is no current fee to put in the field, so the dialog does not open.
QCoro::Task<void> MatriAdminScreen::changeFee() {
    QPointer<MatriAdminScreen> self(this);
    Navigator *nav = Navigator::of(this);
    if (!nav || !m_reader->doc())
        co_return;
    auto *panel = new DialogPanel(t(QStringLiteral("Verification fee (₹)")));
    auto *field = new QLineEdit(readDeskSection(*m_reader->doc()).fee);
    field->setObjectName(QStringLiteral("feeField"));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    field->setAccessibleName(t(QStringLiteral("Verification fee (₹)")));
    panel->body()->addWidget(field);
    QLabel *note = mutedLabel(QString(), TextSize::Caption);
    note->setText(
        t(QStringLiteral("Empty = the fee is told on the phone before the work starts. Payment is taken "
                         "by your team and recorded here.")));
    panel->body()->addWidget(note);
    QPushButton *cancel = panel->addButton(t(QStringLiteral("Cancel")), QStringLiteral("feeCancel"), false);
    QPushButton *save = panel->addButton(t(QStringLiteral("Save")), QStringLiteral("feeSave"), true);
    // Cancel answers with an invalid QVariant, Save with a text that may be empty. The difference
    // matters: an emptied field is a real answer and posts an empty fee, while Cancel posts
    // nothing. Typing " 500 " posts "500".
    connect(cancel, &QPushButton::clicked, panel, [panel] { panel->finish(QVariant()); });
    connect(save, &QPushButton::clicked, panel, [panel, field] { panel->finish(field->text().trimmed()); });
    followLanguage(panel);
    const std::optional<QVariant> answer = co_await nav->open(panel);
    if (!self || !answer || !answer->isValid() || !m_store)
        co_return;
    Fields form;
    form.emplace_back(QStringLiteral("fee"), answer->toString());
    const ActResult result = co_await m_store->act(kAct + QStringLiteral("/fee"), std::move(form));
    if (!self)
        co_return;
    showResult(this, result, t(QStringLiteral("Done")));
    co_await load();
}

// The record is taken by value, so it does not depend on the card it came from while the editor is
// open.
QCoro::Task<void> MatriAdminScreen::openRequest(DeskVerification record) {
    QPointer<MatriAdminScreen> self(this);
    Navigator *nav = Navigator::of(this);
    if (!nav || !m_reader->doc())
        co_return;
    // Worked out before the push: a conditional inside the awaited expression dereferenced a
    // missing "options" (the compiler evaluated the branch not taken).
    json::object choices;
    // The options are copied out of the document, since a later load may replace it. When they are
    // missing or not an object, the editor gets an empty object.
    if (const json::value *options = m_reader->doc()->if_contains("options"); options && options->is_object())
        choices = options->get_object();
    co_await nav->push(new VerifyEdit(m_store, std::move(record), std::move(choices)));
    // Leaving the editor loads the list again whether or not something was saved there.
    if (self)
        co_await load();
}
