/*
 * Reads one profile from the service and shows it as a column of blocks, with a spinner or an
 * unavailable notice while there is no document. load() fetches the document, draw() reads it into
 * m_view, and the card makers build widgets from both, so m_view must be fresh before a block is
 * made. Buttons go through act() or report(); act() posts and then loads again or closes the page,
 * so what is shown after an action comes from the service and not from a local guess. Each
 * coroutine guards the screen, which can go away while a request or dialog is open.
 */
#include "ui/screens/matrimony/matri_profile_screen.h"

#include "build_config.h"
#include "core/i18n/i18n.h"
#include "core/matri/interest_block.h"
#include "core/matri/medical_history.h"
#include "core/matri/past_history.h"
#include "core/matri/phone_links.h"
#include "core/matri/profile_main.h"
#include "core/matri/profile_view.h"
#include "core/matri/shared_details.h"
#include "core/store/doc_reader.h"
#include "core/store/events_store.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "core/util/log.h"
#include "core/util/path_segment.h"
#include "core/util/read_rows.h"
#include "ui/nav/navigator.h"
#include "ui/screens/matrimony/matri_dialogs.h"
#include "ui/screens/matrimony/matri_post.h"
#include "ui/screens/matrimony/part_column.h"
#include "ui/screens/matrimony/profile_blocks.h"
#include "ui/screens/matrimony/verification_report.h"
#include "ui/theme/button_look.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/divider.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/loading_body.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kInterestPath = QStringLiteral("/occasions/matrimony/interest");

// The box has no parent, and its layout is handed back through column. Until the box is given to a
// card or layout the caller owns it, which is why the callers hold it in a unique_ptr and release
// it at the end.
QWidget *boxOf(QVBoxLayout **column, int spacing = 6) {
    auto *box = new QWidget;
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(spacing);
    return box;
}

// The block made from a record, or none when the record did not read.
template <class Record>
QWidget *drawn(const std::optional<Record> &record, QWidget *(*make)(const Record &)) {
    return record ? make(*record) : nullptr;
}

} // namespace

// m_column is taken from m_scroll, so m_scroll has to stay declared before it in the class:
// members are initialised in the order of declaration.
MatriProfileScreen::MatriProfileScreen(EventsStore *store, qint64 profileId, std::optional<qint64> actingId,
                                       QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_profileId(profileId)
    , m_actingId(actingId)
    , m_reader(new DocReader(store, {}, this))
    , m_spinner(new Spinner)
    , m_unavailableState(new EmptyState(QStringLiteral("person_off"), QString()))
    , m_scroll(new ScrollColumn(QStringLiteral("profileScroll")))
    , m_column(m_scroll->column()) {
    setObjectName(QStringLiteral("matriProfileScreen"));
    QVBoxLayout *column = backgroundColumn(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_spinner->setObjectName(QStringLiteral("profileSpinner"));
    column->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_unavailableState->setObjectName(QStringLiteral("profileUnavailable"));
    column->addWidget(m_unavailableState, 1);
    m_column->addStretch(1);
    m_parts = std::make_unique<PartColumn>(m_column);
    column->addWidget(m_scroll, 1);
    // The translated texts are not among the values that decide whether a block is made again.
    // Without forget() first, draw() would find nothing changed and leave the blocks in the old
    // language.
    connect(&appLang(), &AppLang::changed, this, [this] {
        m_parts->forget();
        draw();
    });
    // Drawn once before the request, so that the spinner stands on the page while the first answer
    // is on its way.
    draw();
    load();
}

// Defined here, where PartColumn is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
MatriProfileScreen::~MatriProfileScreen() = default;

// The address that actions are posted to, unlike the /api/v1 address load() reads from. Profile 42
// with the tail "/block" gives /occasions/matrimony/p/42/block.
QString MatriProfileScreen::profilePath(const QString &tail) const {
    return QStringLiteral("/occasions/matrimony/p/") + QString::number(m_profileId) + tail;
}

QCoro::Task<void> MatriProfileScreen::load() {
    // Each load remembers its own number. If load 2 starts while load 1 is waiting, the answer to
    // load 1 finds m_loads at 2 and is dropped, so an older document is not drawn over a newer
    // request.
    const quint64 generation = ++m_loads;
    const QPointer<MatriProfileScreen> guard(this);
    Fields query;
    if (m_actingId)
        query.emplace_back(QStringLiteral("as"), QString::number(*m_actingId));
    const ReadResult result = co_await m_reader->load(
        QStringLiteral("/api/v1/occasions/matrimony/p/") + QString::number(m_profileId), std::move(query));
    // An answer overtaken by a newer load changes nothing.
    if (!guard || generation != m_loads)
        co_return;
    // The flag is not cleared again, but draw() looks at it only while the reader holds no
    // document, so a later successful read still shows the profile.
    if (!result.doc)
        m_unavailable = true;
    draw();
}

// Posts one action and then brings the page up to date. With closeOnOk and a success the page
// closes; in the other cases, a refused action included, the profile is loaded again. The button
// is held weakly because a redraw may delete it while the request runs.
QCoro::Task<void> MatriProfileScreen::act(QString path, Fields form, QString question, bool closeOnOk,
                                          QPointer<QAbstractButton> button) {
    const QPointer<MatriProfileScreen> guard(this);
    // Sent as the acting profile the service named in the document.
    MatriPost post{std::move(path), std::move(form), std::move(question), t(QStringLiteral("Done")),
                   [guard]() -> std::optional<QString> {
                       // This runs later, after the question was answered, so the screen may be
                       // gone by then. Without a document m_view holds nothing read from the
                       // service, and no acting profile is sent.
                       if (!guard)
                           return std::nullopt;
                       if (!guard->m_reader->doc())
                           return std::nullopt;
                       return guard->m_view.meId;
                   }};
    const std::optional<ActResult> result = co_await postFromPage(this, m_store, std::move(post), button);
    if (!guard || !result)
        co_return;
    if (closeOnOk && result->ok) {
        // The user may have opened another page while the request ran. Popping only when this page
        // is on top keeps that other page from being closed in its place.
        if (Navigator *navigator = this->navigator(); navigator && navigator->top() == this)
            navigator->pop();
        co_return;
    }
    co_await load();
}

// Asks for the note before posting. An empty note is still sent, as only a cancelled dialog gives
// no value; "  Hello " goes out as "Hello". No further question is asked, since the dialog has
// already served as the confirmation.
QCoro::Task<void> MatriProfileScreen::sendInterest(QPointer<QAbstractButton> button) {
    const QPointer<MatriProfileScreen> guard(this);
    const std::optional<QString> note = co_await askInterestNote(this);
    if (!note || !guard)
        co_return;
    Fields form{{QString::fromLatin1("to"), QString::number(m_profileId)},
                {QString::fromLatin1("note"), note->trimmed()}};
    co_await act(kInterestPath, std::move(form), QString(), false, button);
}

// Goes to postFromPage() directly instead of through act(), because act() would add the acting
// profile to the form. The outcome is not used and the profile is not loaded again.
QCoro::Task<void> MatriProfileScreen::report(QPointer<QAbstractButton> button) {
    const QPointer<MatriProfileScreen> guard(this);
    Fields reasons;
    // m_view is filled from a document, so without one the list is left empty and the dialog falls
    // back to its own reason.
    if (m_reader->doc())
        reasons = m_view.reportReasons;
    const std::optional<ReportAnswer> answer = co_await askReport(this, std::move(reasons));
    if (!answer || !guard || !m_store)
        co_return;
    // A report names no acting profile: the person is not told who reported them.
    MatriPost post{profilePath(QString::fromLatin1("/report")),
                   {{QString::fromLatin1("reason"), answer->reason},
                    {QString::fromLatin1("note"), answer->note.trimmed()}},
                   {},
                   t(QStringLiteral("Thank you. Your report was sent and will be reviewed.")),
                   {}};
    co_await postFromPage(this, m_store, std::move(post), button);
}

// Decides which of three things is visible: the scroll area when there is a document, the notice
// when a read failed without one, and otherwise the spinner. It can be called at any time, and
// runs at the start, after a load and when the language changes.
void MatriProfileScreen::draw() {
    const std::optional<json::object> &doc = m_reader->doc();
    m_spinner->setVisible(!doc && !m_unavailable);
    m_unavailableState->setVisible(!doc && m_unavailable);
    m_unavailableState->setText(t(QStringLiteral("This profile is not available.")));
    m_scroll->setVisible(doc.has_value());
    if (!doc) {
        setTitle(t(QStringLiteral("KELDRA Matrimony")));
        return;
    }
    // Read before drawDocument(), because the makers of the blocks take own, relation, shared,
    // tips and fee from m_view and not from the document passed to them.
    m_view = readProfileView(*doc);
    setTitle(m_view.name.value_or(t(QStringLiteral("KELDRA Matrimony"))));
    drawDocument(*doc);
}

// Each block stands on its own: one that does not read is left out. A block is made again only
// when the values it shows changed, so the page keeps its scroll position and focus.
void MatriProfileScreen::drawDocument(const json::object &doc) {
    const bool own = m_view.own;
    PartColumn &parts = *m_parts;
    parts.begin(valuesOf(doc, {"options"}));
    // The second argument of each draw() is what is compared with the previous drawing. A block
    // that starts to use another value of the document must name it there, or it will keep showing
    // the old one.
    parts.draw(QStringLiteral("ownNote"), own, [own]() -> QWidget * {
        if (!own)
            return nullptr;
        QLabel *note = textLabel(QStringLiteral("ownNote"), TextSize::Title);
        setTextColor(note, colors::amber);
        note->setText(QStringLiteral("👁 ") +
                      t(QStringLiteral("This is your own profile. Other families see only "
                                       "the short card until both sides accept.")));
        return note;
    });
    parts.draw(QStringLiteral("main"), valuesOf(doc, {"card", "badge"}),
               [&] { return drawn(readRow(doc, readProfileMain, "profile"), profileMainCard); });
    parts.draw(QStringLiteral("past"), valuesOf(doc, {"card"}),
               [&] { return drawn(readRow(doc, readPastHistory, "past history"), pastHistoryCard); });
    // The card shows to the owner, and to others only once the relation is mutual. That is why
    // "own" and "rel" are in the key beside the records and the fee: a match that begins or ends
    // must make or remove the card even when the records stay the same.
    parts.draw(QStringLiteral("verification"), valuesOf(doc, {"own", "rel", "verifications", "fee"}),
               [&]() -> QWidget * {
                   return own || (m_view.relation && m_view.relation->mutual) ? verificationCard(doc)
                                                                              : nullptr;
               });
    parts.draw(QStringLiteral("medical"), valuesOf(doc, {"card"}),
               [&] { return drawn(readRow(doc, readMedicalHistory, "medical history"), medicalCard); });
    parts.draw(QStringLiteral("shared"), valuesOf(doc, {"card", "own"}),
               [&]() -> QWidget * { return m_view.shared ? sharedCard(*m_view.shared) : nullptr; });
    parts.draw(QStringLiteral("milan"), valuesOf(doc, {"milan"}), [&] { return milanCard(doc); });
    // Only own is in the key, so a new relation or shortlist mark does not make this card again.
    // Those changes reach it through drawInterests() below.
    parts.draw(QStringLiteral("interests"), own,
               [&]() -> QWidget * { return own ? nullptr : interestsCard(); });
    parts.draw(QStringLiteral("tips"), valuesOf(doc, {"tips"}),
               [this] { return profileTipsCard(m_view.tips); });
    parts.finish();
    // Has to follow the drawing of the blocks, since interestsCard() is what sets the pointers
    // this call works on.
    drawInterests(doc);
}

// One card for two readers: the owner and the other side of a match get different titles and
// introductions, but the same records and the same way to ask. The records come first, each with
// its own cancel action, then the offer to ask for a check.
QWidget *MatriProfileScreen::verificationCard(const json::object &doc) {
    const bool own = m_view.own;
    QVBoxLayout *column = nullptr;
    std::unique_ptr<QWidget> body(boxOf(&column, 8));
    addTextLine(column, QStringLiteral("verificationIntro"),
                t(QStringLiteral(
                    "KELDRA checks identity, age, marital status and any earlier marriage, education, work, "
                    "address and family, court cases and police records — by its own team or a "
                    "verification agency.")) +
                    QStringLiteral(" ") +
                    (own ? t(QStringLiteral("When it is cleared, the profile shows a verified badge."))
                         : t(QStringLiteral("You receive the result of each check and a short summary."))),
                TextSize::Title, colors::withOpacity(colors::onSurface, 0.7));
    const std::vector<Verification> records =
        readRowsOf(doc, "verifications", readVerification, "verification");
    for (const Verification &record : records) {
        const QString cancelPath = QStringLiteral("/occasions/matrimony/verify/") + pathSegment(record.id) +
                                   QStringLiteral("/cancel");
        column->addWidget(new VerificationReport(record, [this, cancelPath](QAbstractButton *cancel) {
            act(cancelPath, {}, QString(), false, cancel);
        }));
    }
    // Only the first record counts, so the list is taken to start with the newest. While it is
    // "requested" or "in_progress" the button and fee are left out; with another status, or with
    // no record and so an empty text, they are shown.
    const QString latest = records.empty() ? QString() : records.front().status;
    if (latest != QLatin1String("requested") && latest != QLatin1String("in_progress")) {
        column->addSpacing(6);
        QPushButton *ask = pushButton(QStringLiteral("askVerification"), ButtonKind::Filled);
        setLeadingIcon(ask, QStringLiteral("verified_user"), colors::onPrimary);
        ask->setText(t(QStringLiteral("Ask for verification")));
        connect(ask, &QPushButton::clicked, this, [this, ask] {
            act(QStringLiteral("/occasions/matrimony/verify"),
                {{QStringLiteral("pid"), QString::number(m_profileId)}}, QString(), false, ask);
        });
        column->addWidget(ask, 0, Qt::AlignLeft);
        const std::optional<QString> &fee = m_view.fee;
        // Both forms end in a space because another sentence is joined on. A fee of 500 gives
        // "Fee: ₹500. Our team or a verification partner will call you."
        const QString feeText =
            !fee ? t(QStringLiteral("Our team will tell you the fee before the work starts.")) +
                       QStringLiteral(" ")
                 : t(QStringLiteral("Fee")) + QStringLiteral(": ₹") + *fee + QStringLiteral(". ");
        QLabel *feeLine = mutedLabel(QStringLiteral("verificationFee"), TextSize::Title);
        feeLine->setText(feeText + t(QStringLiteral("Our team or a verification partner will call you.")));
        column->addWidget(feeLine);
    }
    auto *card = new SectionCard(QStringLiteral("🔍 ") + (own ? t(QStringLiteral("Get this profile verified"))
                                                             : t(QStringLiteral("Verification report"))),
                                 body.release());
    card->setObjectName(QStringLiteral("verificationCard"));
    return card;
}

QWidget *MatriProfileScreen::sharedCard(const SharedDetails &shared) {
    QVBoxLayout *column = nullptr;
    std::unique_ptr<QWidget> body(boxOf(&column, 8));
    const QString &phone = shared.contactPhone;
    column->addWidget(cellRows({
        profileCell(N_(QStringLiteral("Full name")), shared.fullName),
        profileCell(N_(QStringLiteral("Date of birth")), shared.birthDate),
        profileCell(N_(QStringLiteral("Time of birth")), shared.birthTime),
        profileCell(N_(QStringLiteral("Place of birth")), shared.birthPlace),
        profileCell(N_(QStringLiteral("Contact person")), shared.contactName),
        profileCell(N_(QStringLiteral("Contact phone")), phone),
        profileCell(N_(QStringLiteral("Contact email")), shared.contactEmail),
    }));
    if (!shared.family.isEmpty()) {
        QLabel *label = mutedLabel(QStringLiteral("familyLabel"), TextSize::Title);
        label->setText(t(QStringLiteral("Family")));
        column->addWidget(label);
        addTextLine(column, QStringLiteral("profileFamily"), shared.family);
    }
    // The owner needs no buttons to call their own number, and without a number there is nothing
    // to call.
    if (!m_view.own && !phone.isEmpty()) {
        // The number as the family wrote it, encoded into the address: it cannot open anything else.
        const std::optional<QString> tel = telAddress(phone);
        const std::optional<QString> chat = chatAddress(QString::fromUtf8(buildconfig::chatOrigin), phone);
        auto *row = new QHBoxLayout;
        QPushButton *call = pushButton(QStringLiteral("callContact"), ButtonKind::Filled);
        setLeadingIcon(call, QStringLiteral("call"), colors::onPrimary);
        call->setText(t(QStringLiteral("Call")));
        // Disabling the button when no address could be made from the number is also what lets the
        // click handler read *tel without a check. The chat button follows the same rule.
        call->setEnabled(tel.has_value());
        connect(call, &QPushButton::clicked, this, [tel] { openUrl(*tel); });
        QPushButton *whatsApp = pushButton(QStringLiteral("chatContact"), ButtonKind::Outlined);
        whatsApp->setText(QStringLiteral("💬 WhatsApp"));
        whatsApp->setEnabled(chat.has_value());
        connect(whatsApp, &QPushButton::clicked, this, [chat] { openUrl(*chat); });
        row->addWidget(call);
        row->addWidget(whatsApp);
        row->addStretch(1);
        column->addLayout(row);
    }
    auto *section = new SectionCard(
        QStringLiteral("🤝 ") + t(QStringLiteral("Shared after both sides accepted")), body.release());
    section->setObjectName(QStringLiteral("sharedCard"));
    return section;
}

// Shows the one state the relation is in, with the actions that state allows. The box is returned
// without a parent, for the part that asked for it. The actions do not change the box themselves:
// act() loads again, and a changed relation makes a new flow.
QWidget *MatriProfileScreen::interestFlow(const ProfileRelation &relation) {
    QVBoxLayout *column = nullptr;
    std::unique_ptr<QWidget> box(boxOf(&column, 6));
    // Makes a click handler that posts one named act. The handler runs long after this function
    // has returned, so path, name and question are captured by value. Accepting interest 12, for
    // example, posts act=accept to /occasions/matrimony/interest/12.
    const auto post = [this](const QString &path, const QString &actName, const QString &question = {}) {
        return [this, path, actName, question](QAbstractButton *button) {
            act(path, {{QStringLiteral("act"), actName}}, question, false, button);
        };
    };
    // The finished button is passed to its own handler, so that the request can disable exactly
    // the button that was pressed.
    const auto button = [](const QString &name, ButtonKind look, const QString &text, auto run,
                           const QString &icon = {}) {
        QPushButton *made = pushButton(name, look);
        if (!icon.isEmpty())
            setLeadingIcon(made, icon, look == ButtonKind::Filled ? colors::onPrimary : colors::accent);
        made->setText(text);
        QObject::connect(made, &QPushButton::clicked, made, [made, run] { run(made); });
        return made;
    };
    switch (relation.block) {
    case InterestBlock::PublishFirst:
        addTextLine(column, QStringLiteral("publishFirst"), t(QStringLiteral("Publish your profile first.")));
        break;
    case InterestBlock::Matched:
        // Ending a match is the one act in this flow that asks first, because it hides the contact
        // details again. Accept, decline and withdraw pass no question and are posted at once.
        column->addWidget(
            button(QStringLiteral("endMatch"), ButtonKind::Outlined, t(QStringLiteral("End this match")),
                   post(kInterestPath + QStringLiteral("/") + pathSegment(relation.endMatchId),
                        QStringLiteral("end"),
                        t(QStringLiteral("End this match? Contact details will be hidden again.")))),
            0, Qt::AlignLeft);
        break;
    case InterestBlock::Received: {
        QString text = QStringLiteral("💌 ") + t(QStringLiteral("They sent you an interest."));
        if (const QString &note = relation.receivedNote; !note.isEmpty())
            text += QStringLiteral(" “") + note + QStringLiteral("”");
        addTextLine(column, QStringLiteral("receivedInterest"), text);
        column->addSpacing(6);
        const QString path = kInterestPath + QStringLiteral("/") + pathSegment(relation.receivedId);
        auto *row = new QHBoxLayout;
        row->addWidget(button(QStringLiteral("acceptInterest"), ButtonKind::Filled,
                              t(QStringLiteral("Accept")), post(path, QStringLiteral("accept"))));
        row->addWidget(button(QStringLiteral("declineInterest"), ButtonKind::Outlined,
                              t(QStringLiteral("Decline")), post(path, QStringLiteral("decline"))));
        row->addStretch(1);
        column->addLayout(row);
        break;
    }
    case InterestBlock::Waiting: {
        auto *row = new QHBoxLayout;
        QLabel *waiting = textLabel(QStringLiteral("interestWaiting"), TextSize::Title);
        waiting->setText(QStringLiteral("⏳ ") +
                         t(QStringLiteral("Interest sent. Waiting for their answer.")));
        row->addWidget(waiting, 1);
        row->addWidget(button(QStringLiteral("withdrawInterest"), ButtonKind::Text,
                              t(QStringLiteral("Withdraw")),
                              post(kInterestPath + QStringLiteral("/") + pathSegment(relation.sentId),
                                   QStringLiteral("withdraw"))));
        column->addLayout(row);
        break;
    }
    case InterestBlock::Declined:
        addTextLine(column, QStringLiteral("interestDeclined"),
                    t(QStringLiteral("They declined your interest.")));
        break;
    case InterestBlock::CanSend: {
        const bool live = m_view.meLive;
        // Does not use post(): sendInterest() has to ask for the note first, and it posts to the
        // bare interest path with the profile's id, as there is no interest id yet.
        QPushButton *send = button(
            QStringLiteral("sendInterest"), ButtonKind::Filled, t(QStringLiteral("Send interest")),
            [this](QAbstractButton *b) { sendInterest(b); }, QStringLiteral("favorite"));
        // The button stays in view but disabled while the acting profile is not live, and the line
        // below tells the viewer why.
        send->setEnabled(live);
        column->addWidget(send, 0, Qt::AlignLeft);
        if (!live)
            addTextLine(
                column, QStringLiteral("notLive"),
                t(QStringLiteral("Your profile must be live (approved) before you can send interests.")),
                TextSize::Title, colors::amber);
        break;
    }
    }
    return box.release();
}

// The card is made once; its interest flow is made again when the relation changes, and its
// actions are updated in place.
QWidget *MatriProfileScreen::interestsCard() {
    QVBoxLayout *column = nullptr;
    std::unique_ptr<QWidget> body(boxOf(&column, 8));
    // This pointer, m_actions and m_shortButton are how drawInterests() finds the parts to update.
    // They are QPointers, so they turn null when the card is deleted.
    m_flow = new DocPart;
    column->addWidget(m_flow);
    m_actions = new QWidget;
    auto *actionsColumn = new QVBoxLayout(m_actions);
    actionsColumn->setContentsMargins(0, 0, 0, 0);
    actionsColumn->addWidget(new Divider);
    auto *actions = new QWidget;
    auto *flow = new FlowLayout(actions, 4, 4);
    // Made without text or icon, because both depend on the shortlist mark and are set by
    // drawInterests() in each drawing.
    m_shortButton = pushButton(QStringLiteral("shortlist"), ButtonKind::Text);
    QPushButton *shortButton = m_shortButton;
    connect(shortButton, &QPushButton::clicked, this, [this, shortButton] {
        act(profilePath(QStringLiteral("/short")), {}, QString(), false, shortButton);
    });
    QPushButton *block = pushButton(QStringLiteral("blockProfile"), ButtonKind::Text);
    block->setText(t(QStringLiteral("Block")));
    // The only action that passes true for closeOnOk: after a successful block the page closes
    // instead of loading a profile the viewer should no longer see.
    connect(block, &QPushButton::clicked, this, [this, block] {
        act(profilePath(QStringLiteral("/block")), {},
            t(QStringLiteral("Block this profile? You will stop seeing each other and open interests end.")),
            true, block);
    });
    QPushButton *reportButton = pushButton(QStringLiteral("reportProfile"), ButtonKind::Text);
    reportButton->setText(t(QStringLiteral("Report")));
    connect(reportButton, &QPushButton::clicked, this, [this, reportButton] { report(reportButton); });
    // Blocking and reporting are drawn in the danger colour.
    setLeadingIcon(block, QStringLiteral("block"), colors::danger);
    setLeadingIcon(reportButton, QStringLiteral("flag"), colors::danger);
    for (QPushButton *danger : {block, reportButton})
        setButtonColors(danger, {.text = colors::danger});
    for (QPushButton *b : {shortButton, block, reportButton})
        flow->addWidget(b);
    actionsColumn->addWidget(actions);
    column->addWidget(m_actions);
    auto *card = new SectionCard(QStringLiteral("💌 ") + t(QStringLiteral("Interests")), body.release());
    card->setObjectName(QStringLiteral("interestsCard"));
    return card;
}

void MatriProfileScreen::drawInterests(const json::object &doc) {
    // On the viewer's own profile no interests card is made, so the pointers are null and there is
    // nothing to update.
    if (!m_flow || !m_actions || !m_shortButton)
        return;
    // "me_live" is in the key because it enables or disables the send button, even when the
    // relation itself has not changed.
    m_flow->draw(valuesOf(doc, {"rel", "me_live", "own"}), [this]() -> QWidget * {
        return m_view.relation ? interestFlow(*m_view.relation) : nullptr;
    });
    // Without an acting profile the shortlist, block and report buttons are hidden together with
    // their divider.
    m_actions->setVisible(m_view.meId.has_value());
    const bool shortlisted = m_view.shortlisted;
    // The click posts the same path in both states. The label is not switched on the click but
    // follows the mark in the document that is loaded afterwards.
    m_shortButton->setText(shortlisted ? t(QStringLiteral("Shortlisted")) : t(QStringLiteral("Shortlist")));
    setLeadingIcon(m_shortButton, shortlisted ? QStringLiteral("star") : QStringLiteral("star_border"),
                   colors::accent);
}
