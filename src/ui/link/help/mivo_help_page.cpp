/*
 * Answers questions, lists help topics and sends support tickets, all from one scrolling column.
 * The loaded topics, the search text and the topic chosen from an answer's source chip are kept as
 * members, and drawTopics builds the cards from these three whenever one of them changes. The
 * requests run in coroutines that hold a QPointer to the page and stop after the wait if the page
 * is gone. While a request is out, m_asking holds back a second question and m_sending keeps the
 * support dialog from being opened.
 */
#include "ui/link/help/mivo_help_page.h"

#include "core/i18n/i18n.h"
#include "core/link/common/mivo_net.h"
#include "core/link/help/mivo_help_outcome.h"
#include "core/link/help/mivo_help_search.h"
#include "core/link/text/mivo_link_text.h"
#include "core/util/data.h"
#include "core/util/log.h"
#include "ui/link/help/mivo_help_chat.h"
#include "ui/link/help/mivo_help_contact.h"
#include "ui/link/help/mivo_help_topic.h"
#include "ui/nav/navigator.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/field_icon.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/readable_rows.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_buttons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Goes as "app" into the body of both requests, the question and the ticket.
const QString kAppId = QStringLiteral("events");

} // namespace

MivoHelpPage::MivoHelpPage(QWidget *parent)
    : Page(parent) {
    setObjectName(QStringLiteral("helpPage"));
    // The widgets have to exist before the next steps: drawTexts and load write to them without a
    // null check.
    build();
    connect(&appLang(), &AppLang::changed, this, &MivoHelpPage::drawTexts);
    drawTexts();
    load();
}

// Defined here because the header only forward-declares MivoHelpTopic, and the card list is
// destroyed where that type is complete.
MivoHelpPage::~MivoHelpPage() = default;

void MivoHelpPage::build() {
    QVBoxLayout *col =
        ScrollColumn::fill(this, QStringLiteral("helpScroll"), ScrollColumn::Backdrop::Page)->column();

    col->addWidget(buildAsk());
    m_offlineLine = plainLabel(QStringLiteral("helpOffline"));
    setTextColor(m_offlineLine, colors::danger);
    m_offlineLine->setFont(textFont(TextSize::Small));
    m_offlineLine->hide();
    col->addWidget(m_offlineLine);
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("mivo-help-search"));
    m_search->setClearButtonEnabled(true);
    addFieldIcon(m_search, QStringLiteral("search"));
    // Typing filters the topics already held in m_topics; it starts no request.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_query = text;
        drawTopics();
    });
    col->addWidget(m_search);
    auto *topics = new QWidget;
    topics->setObjectName(QStringLiteral("helpTopics"));
    m_topicsLayout = new QVBoxLayout(topics);
    m_topicsLayout->setContentsMargins(0, 0, 0, 0);
    m_topicsLayout->setSpacing(8);
    // The card list needs its layout when it is made, so it is an optional that stays empty until
    // this point. drawTopics must not run earlier.
    m_topicCards.emplace(m_topicsLayout);
    col->addWidget(topics);
    col->addWidget(buildButtons());
    col->addStretch(1);
}

// The card with the question row and the questions asked, newest first.
QWidget *MivoHelpPage::buildAsk() {
    auto *card = new HudPanel(0.35);
    card->setObjectName(QStringLiteral("helpAskCard"));
    auto *col = new QVBoxLayout(card);
    col->setContentsMargins(14, 12, 14, 12);
    auto *row = new QHBoxLayout;
    m_ask = new QLineEdit;
    m_ask->setObjectName(QStringLiteral("mivo-help-ask"));
    connect(m_ask, &QLineEdit::returnPressed, this, &MivoHelpPage::sendQuestion);
    row->addWidget(m_ask, 1);
    m_askButton = new QPushButton;
    m_askButton->setObjectName(QStringLiteral("helpAskButton"));
    connect(m_askButton, &QPushButton::clicked, this, &MivoHelpPage::sendQuestion);
    // The spinner is a child of the button and sits in no layout, so setAsking has to place it by
    // hand.
    m_askSpinner = new Spinner(m_askButton, 18);
    m_askSpinner->setObjectName(QStringLiteral("helpAskSpinner"));
    m_askSpinner->hide();
    row->addWidget(m_askButton);
    col->addLayout(row);
    m_chats = new QVBoxLayout;
    m_chats->setSpacing(4);
    col->addLayout(m_chats);
    return card;
}

QWidget *MivoHelpPage::buildButtons() {
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_contact = pushButton(QStringLiteral("helpContactButton"), ButtonKind::Outlined);
    connect(m_contact, &QPushButton::clicked, this, &MivoHelpPage::contact);
    m_helpCentre = textButton(QStringLiteral("helpCentreButton"));
    connect(m_helpCentre, &QPushButton::clicked, this,
            [] { openUrl(mivoServiceUrl(QStringLiteral("/help/")).toString()); });
    row->addWidget(m_contact);
    row->addWidget(m_helpCentre);
    row->addStretch(1);
    return buttons;
}

// Runs once at the start and again on each language change, so the page's translated texts are set
// here and not while the widgets are built.
void MivoHelpPage::drawTexts() {
    setTitle(QStringLiteral("🛟 ") + mt(QStringLiteral("Help & support")));
    m_ask->setPlaceholderText(mt(QStringLiteral("Ask a question about this app")));
    m_ask->setAccessibleName(mt(QStringLiteral("Ask a question about this app")));
    // A language change while a question is out must not put the word back under the spinner.
    m_askButton->setText(m_asking ? QString() : mt(QStringLiteral("Ask")));
    m_askButton->setAccessibleName(mt(QStringLiteral("Ask")));
    m_offlineLine->setText(mt(QStringLiteral("No internet — showing the help saved on this device.")));
    m_search->setPlaceholderText(mt(QStringLiteral("Search help")));
    m_search->setAccessibleName(mt(QStringLiteral("Search help")));
    nameFieldButtons(m_search, mt(QStringLiteral("Search help")), mt(QStringLiteral("Clear")));
    m_contact->setText(QStringLiteral("🎫 ") + mt(QStringLiteral("Contact support")));
    m_helpCentre->setText(QStringLiteral("📚 ") + mt(QStringLiteral("Open the full Help Center")));
}

// Shows the saved topics at once, so the page is not empty during the wait, then swaps in the
// refreshed ones if they come.
QCoro::Task<void> MivoHelpPage::load() {
    const QPointer<MivoHelpPage> guard(this);
    m_topics = mivoHelpSaved();
    drawTopics();
    std::optional<MivoHelpTopics> fresh;
    try {
        fresh = co_await mivoHelpRefresh();
    } catch (...) {
        qCDebug(lcApi) << "the help topics did not refresh:" << caughtText();
        fresh.reset(); // a refresh that breaks counts as none
    }
    // The page may have been closed during the wait, so no member is touched before this check.
    if (!guard)
        co_return;
    if (fresh)
        m_topics = std::move(*fresh);
    // An empty result and an exception end the same way: the saved topics stay and the offline
    // line appears.
    m_offline = !fresh;
    m_offlineLine->setVisible(m_offline);
    drawTopics();
}

// The topics of the search; the topic chosen from a source chip first and open.
void MivoHelpPage::drawTopics() {
    std::vector<HelpTopic> shown;
    for (const json::object *topic : mivoHelpShown(m_topics, m_query))
        shown.push_back(readHelpTopic(*topic));
    // The chosen topic moves to the front and the others keep their order: A, B, C with C chosen
    // becomes C, A, B. A chosen topic that the search leaves out is not brought back.
    if (m_selected)
        std::stable_partition(shown.begin(), shown.end(),
                              [this](const HelpTopic &topic) { return topic.id == *m_selected; });
    DistinctKeys keys;
    m_topicCards->begin();
    for (const HelpTopic &topic : shown) {
        // The open state is part of the key because a card takes it only in its constructor.
        // Choosing the topic "pay" changes its key from "help-pay-false" to "help-pay-true", so it
        // gets a card that is made open.
        const bool selected = m_selected && topic.id == *m_selected;
        const QString key = keys(QStringLiteral("help-") + topic.id +
                                 (selected ? QStringLiteral("-true") : QStringLiteral("-false")));
        MivoHelpTopic *card = m_topicCards->take(key, [selected] { return new MivoHelpTopic(selected); });
        card->setObjectName(DistinctKeys::plain(key));
        card->draw(topic);
    }
    m_topicCards->finish();
}

// The search is emptied first, since a leftover filter could hide the very topic that was chosen.
void MivoHelpPage::chooseSource(const QString &id) {
    m_selected = id;
    m_query.clear();
    // m_query is already empty; without the blocker, clearing the field would fire textChanged and
    // draw the cards one extra time.
    const QSignalBlocker quiet(m_search);
    m_search->clear();
    drawTopics();
}

void MivoHelpPage::setAsking(bool asking) {
    m_asking = asking;
    m_askButton->setEnabled(!asking);
    m_askButton->setText(asking ? QString() : mt(QStringLiteral("Ask")));
    // Centred anew each time, as the button's size may have changed: a button 80 wide and a
    // spinner 18 wide give x = 31.
    m_askSpinner->move((m_askButton->width() - m_askSpinner->width()) / 2,
                       (m_askButton->height() - m_askSpinner->height()) / 2);
    m_askSpinner->setVisible(asking);
}

QCoro::Task<void> MivoHelpPage::sendQuestion() {
    const QString question = m_ask->text().trimmed();
    // The Return key gets here even while the button is disabled, so a running question has to be
    // checked for as well as a blank one.
    if (question.isEmpty() || m_asking)
        co_return;
    const QPointer<MivoHelpPage> guard(this);
    auto *chat = new MivoHelpChat(question);
    connect(chat, &MivoHelpChat::sourceChosen, this, &MivoHelpPage::chooseSource);
    m_chats->insertWidget(0, chat);
    // The button is about to lose its text; holding its present width keeps it from shrinking
    // around the spinner.
    m_askButton->setMinimumWidth(m_askButton->width());
    setAsking(true);
    // The question is already copied, so the field can be emptied for the next one while this one
    // is out.
    m_ask->clear();
    json::object body{{"app", jsontext::jstr(kAppId)},
                      {"question", jsontext::jstr(question)},
                      {"lang", jsontext::jstr(appLang().code())}};
    std::optional<MivoHelpReply> reply;
    try {
        reply = co_await mivoHelpPost(QStringLiteral("ask"), std::move(body));
    } catch (...) {
        qCDebug(lcApi) << "a question to help got no reply:" << caughtText();
        reply.reset(); // answered as no reply: the spinner stops all the same
    }
    // This check covers the chat too: it belongs to the page's widgets and is not removed while
    // the page lives.
    if (!guard)
        co_return;
    setAsking(false);
    chat->setAnswer(mivoHelpAnswer(reply));
}

// Asks for the form in a dialog, then hands the trimmed texts to sendTicket. Without a navigator
// there is nowhere to show the dialog, so nothing happens.
QCoro::Task<void> MivoHelpPage::contact() {
    Navigator *navigator = this->navigator();
    if (!navigator || m_sending)
        co_return;
    const QPointer<MivoHelpPage> guard(this);
    const std::optional<MivoContactForm> form = co_await navigator->ask<MivoContactForm>(new MivoHelpContact);
    // No form means the dialog was cancelled; the page may also have gone while it was open.
    if (!form || !guard)
        co_return;
    co_await sendTicket(form->name.trimmed(), form->contact.trimmed(), form->message.trimmed());
}

// The texts are taken by value so that they live in the coroutine's own frame; references could
// dangle once it is suspended.
QCoro::Task<void> MivoHelpPage::sendTicket(QString name, QString contact, QString message) {
    // Only the contact and the message are required; an empty name is sent as it is. Since the
    // caller has trimmed the texts, one of nothing but spaces counts as empty.
    if (contact.isEmpty() || message.isEmpty()) {
        snack(this, mt(QStringLiteral("Please write your message and a phone number or email.")));
        co_return;
    }
    const QPointer<MivoHelpPage> guard(this);
    m_sending = true;
    m_contact->setEnabled(false);
    json::object body{{"app", jsontext::jstr(kAppId)},
                      {"name", jsontext::jstr(name)},
                      {"contact", jsontext::jstr(contact)},
                      {"message", jsontext::jstr(message)}};
    std::optional<MivoHelpReply> reply;
    try {
        reply = co_await mivoHelpPost(QStringLiteral("ticket"), std::move(body));
    } catch (...) {
        qCDebug(lcApi) << "a support ticket got no reply:" << caughtText();
        // No reply is carried on as a normal outcome, so the button is enabled again and the user
        // is told either way.
        reply.reset();
    }
    if (!guard)
        co_return;
    m_sending = false;
    m_contact->setEnabled(true);
    snack(this, mivoTicketOutcome(reply).text);
}
