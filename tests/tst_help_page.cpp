#include "core/i18n/i18n.h"
#include "core/link/common/mivo_link_config.h"
#include "core/link/help/mivo_help.h"
#include "ui/link/help/mivo_help_chat.h"
#include "ui/link/help/mivo_help_page.h"
#include "ui/link/help/mivo_help_topic.h"
#include "ui/nav/navigator.h"
#include "ui/platform/desktop_url_opener.h"
#include "ui/screens/screen_links.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/expand_head.h"
#include "ui/widgets/spinner.h"

#include "support/recording_url_opener.h"
#include "support/screen_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using standin::Failure;

namespace {

const QString kTopics = QStringLiteral("/api/v1/help/app/events");
const QString kAsk = QStringLiteral("/api/v1/help/ask");
const QString kTicket = QStringLiteral("/api/v1/help/ticket");
const QString kNoInternet = QStringLiteral("No internet — showing the help saved on this device.");

QString snackText(const Navigator &nav) {
    QWidget *bar = nav.snackBar();
    return bar ? bar->findChild<QLabel *>(QStringLiteral("snackText"))->text() : QString();
}

Failure answering(int status, QByteArray body) {
    Failure failure;
    failure.status = status;
    failure.body = std::move(body);
    return failure;
}

} // namespace

class TestHelpPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }

    void init() {
        fx = std::make_unique<ScreenFixture>();
        setMivoLinkConfig({fx->net.service.origin(), fx->net.prefs.get(), {}});
        fx->showRoot(new Page);
    }
    void cleanup() {
        fx.reset();
        setMivoLinkConfig({});
    }

    void theHomeLinkOpensThePage() {
        const HomeLinks links = homeLinks(fx->store.get());
        QVERIFY(links.help);
        std::unique_ptr<Page> page(links.help());
        QVERIFY(qobject_cast<MivoHelpPage *>(page.get()));
        QCOMPARE(page->title(), QStringLiteral("🛟 Help & support"));
    }

    void freshTopicsReplaceTheBuiltIn() {
        MivoHelpPage *page = open();
        QTRY_COMPARE(topicIds(page), (QStringList{"start-plan", "library", "offline", "money"}));
        QVERIFY(!offlineLine(page)->isVisibleTo(page));
    }

    void withoutTopicsFromTheServiceTheSavedOnesShow_data() {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("first start offline") << false << int(Failure::Drop) << QByteArray();
        QTest::newRow("empty list, saved ones stay") << true << int(Failure::Answer) << QByteArray("[]");
    }
    void withoutTopicsFromTheServiceTheSavedOnesShow() {
        QFETCH(bool, saved);
        QFETCH(int, kind);
        QFETCH(QByteArray, body);
        if (saved)
            fx->net.prefs->setString(kMivoHelpTopicsKey,
                                     QStringLiteral(R"([{"id": "kept", "title": "Kept"}])"));
        Failure failure = answering(200, body);
        failure.kind = Failure::Kind(kind);
        fx->net.service.fail(kTopics, failure);
        MivoHelpPage *page = open();
        QTRY_VERIFY(offlineLine(page)->isVisibleTo(page));
        QCOMPARE(offlineLine(page)->text(), kNoInternet);
        const QStringList ids = topicIds(page);
        QCOMPARE(ids.size(), saved ? 1 : 8);
        QCOMPARE(ids.first(), saved ? QStringLiteral("kept") : QStringLiteral("home"));
    }

    void aQuestionIsAskedAndAnswered() {
        MivoHelpPage *page = open();
        QTRY_COMPARE(topicIds(page).size(), 4);
        fx->net.service.fail(kAsk, Failure{Failure::Hold});
        QTest::keyClicks(askField(page), QStringLiteral("  How do I keep a programme?  "));
        QTest::mouseClick(askButton(page), Qt::LeftButton);
        QTRY_COMPARE(fx->net.service.requestsTo(kAsk).size(), 1);
        // While it waits: the field is empty, the button is off and turns its spinner.
        QVERIFY(askField(page)->text().isEmpty());
        QVERIFY(!askButton(page)->isEnabled());
        QVERIFY(askButton(page)->text().isEmpty());
        QVERIFY(page->findChild<Spinner *>(QStringLiteral("helpAskSpinner"))->isVisible());
        // One question at a time.
        QTest::keyClicks(askField(page), QStringLiteral("Another"));
        QTest::keyClick(askField(page), Qt::Key_Return);
        fx->net.service.clearFailures();
        fx->net.service.release();
        QTRY_VERIFY(askButton(page)->isEnabled());
        QVERIFY(!page->findChild<Spinner *>(QStringLiteral("helpAskSpinner"))->isVisible());
        QCOMPARE(askButton(page)->text(), QStringLiteral("Ask"));

        const QList<standin::Request> asks = fx->net.service.requestsTo(kAsk);
        QCOMPARE(asks.size(), 1);
        QCOMPARE(asks[0].header("content-type"), QByteArray("application/json"));
        QCOMPARE(asks[0].body,
                 QByteArray(R"({"app":"events","question":"How do I keep a programme?","lang":"en"})"));
        QVERIFY(!asks[0].hasHeader("cookie"));
        const QList<MivoHelpChat *> chats = page->findChildren<MivoHelpChat *>();
        QCOMPARE(chats.size(), 1);
        QCOMPARE(chats[0]->findChild<QLabel *>(QStringLiteral("helpQuestion"))->text(),
                 QStringLiteral("❓ How do I keep a programme?"));
        QCOMPARE(
            chats[0]->findChild<QLabel *>(QStringLiteral("helpAnswer"))->text(),
            QStringLiteral("Programme library: Every programme you add or change in a plan is kept in your "
                           "library and offered again in the next plan."));
        QVERIFY(!chats[0]->findChildren<QPushButton *>(QStringLiteral("helpSource")).isEmpty());
    }

    void aRefusedQuestionShowsAnError_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("too many") << 429 << "Too many requests — please try again later.";
        QTest::newRow("server fault") << 500 << "Could not send — please try again.";
    }
    void aRefusedQuestionShowsAnError() {
        QFETCH(int, status);
        QFETCH(QString, shown);
        MivoHelpPage *page = open();
        fx->net.service.fail(kAsk, answering(status, R"({"sources": [{"id": "x", "title": "X"}]})"));
        ask(page, QStringLiteral("Why?"));
        QLabel *answer = page->findChild<QLabel *>(QStringLiteral("helpAnswer"));
        QTRY_VERIFY(answer->isVisibleTo(page));
        QCOMPARE(answer->text(), shown);
        QVERIFY(askButton(page)->isEnabled());
        QVERIFY(page->findChildren<QPushButton *>(QStringLiteral("helpSource")).isEmpty());
    }

    void aBlankQuestionSendsNothing() {
        MivoHelpPage *page = open();
        ask(page, QStringLiteral("   "));
        QTest::qWait(50);
        QCOMPARE(fx->net.service.requestsTo(kAsk).size(), 0);
        QVERIFY(page->findChildren<MivoHelpChat *>().isEmpty());
    }

    void aSourceChipOpensItsTopicFirst() {
        MivoHelpPage *page = open();
        QTRY_COMPARE(topicIds(page).size(), 4);
        ask(page, QStringLiteral("budget gift"));
        QPushButton *chip = nullptr;
        QTRY_VERIFY((chip = page->findChild<QPushButton *>(QStringLiteral("helpSource"))));
        QCOMPARE(chip->text(), QStringLiteral("📖 Budget and gift register"));
        QLineEdit *search = page->findChild<QLineEdit *>(QStringLiteral("mivo-help-search"));
        QTest::keyClicks(search, QStringLiteral("  OFFLINE   internet "));
        QCOMPARE(topicIds(page), QStringList{"offline"});
        QTest::mouseClick(chip, Qt::LeftButton);
        QVERIFY(search->text().isEmpty());
        QCOMPARE(topicIds(page), (QStringList{"money", "start-plan", "library", "offline"}));
        const auto *chosen = page->findChild<MivoHelpTopic *>(QStringLiteral("help-money-true"));
        QVERIFY(chosen && chosen->isExpanded());
        QVERIFY(!page->findChild<MivoHelpTopic *>(QStringLiteral("help-library-false"))->isExpanded());
    }

    void anOpenTopicShowsOnlyItsLists() {
        MivoHelpPage *page = open();
        QTRY_COMPARE(topicIds(page).size(), 4);
        auto *topic = page->findChild<MivoHelpTopic *>(QStringLiteral("help-offline-false"));
        QTest::mouseClick(topic->head(), Qt::LeftButton);
        QVERIFY(topic->isExpanded());
        QStringList lines;
        for (QLabel *label : laidOut<QLabel>(topic, QString()))
            if (label->objectName().startsWith(QLatin1String("helpTopic")) &&
                label->objectName() != QLatin1String("helpTopicIcon") &&
                label->objectName() != QLatin1String("helpTopicSummary"))
                lines << label->text();
        QCOMPARE(lines, (QStringList{"No internet on the day",
                                     "The app keeps the last copy of every occasion you opened, so the day's "
                                     "checklist works without internet.",
                                     "Steps", "1. Open the occasion once while online.",
                                     "2. Tick tasks as usual.", "3. Press Send now when you are back online.",
                                     "How it works", "• Changes are sent in the order you made them."}));
    }

    void supportRequests_data() {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status"); // 0: as the stand-in answers
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("taken") << " asha@example.in "
                               << "The tick does not stay.\n"
                               << 0 << true
                               << "Thank you — we will reply on your phone or email. Ticket no. 1001";
        QTest::newRow("no contact") << "   "
                                    << "Help" << 0 << false
                                    << "Please write your message and a phone number or email.";
        QTest::newRow("no message") << "98450 12345"
                                    << " " << 0 << false
                                    << "Please write your message and a phone number or email.";
        QTest::newRow("too many") << "98450 12345"
                                  << "Help" << 429 << true << "Too many requests — please try again later.";
        QTest::newRow("refused") << "98450 12345"
                                 << "Help" << 500 << true << "Could not send — please try again.";
    }
    void supportRequests() {
        QFETCH(QString, contact);
        QFETCH(QString, message);
        QFETCH(int, status);
        QFETCH(bool, posted);
        QFETCH(QString, shown);
        if (status)
            fx->net.service.fail(kTicket, answering(status, R"({"ok": true, "ticket_id": 9})"));
        MivoHelpPage *page = open();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("helpContactButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(fx->panel());
        QWidget *dialog = fx->panel();
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(),
                 QStringLiteral("Contact support"));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("contactName")),
                         QStringLiteral(" Asha "));
        QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("contactReach")), contact);
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("contactMessage"))->setPlainText(message);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("contactSend")), Qt::LeftButton);
        QTRY_COMPARE(snackText(*fx->nav), shown);
        const QList<standin::Request> tickets = fx->net.service.requestsTo(kTicket);
        QCOMPARE(tickets.size(), posted ? 1 : 0);
        if (posted && status == 0)
            QCOMPARE(tickets[0].body,
                     QByteArray(R"({"app":"events","name":"Asha","contact":"asha@example.in",)"
                                R"("message":"The tick does not stay."})"));
        QVERIFY(page->findChild<QPushButton *>(QStringLiteral("helpContactButton"))->isEnabled());
    }

    void aCancelledRequestSendsNothing() {
        MivoHelpPage *page = open();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("helpContactButton")),
                          Qt::LeftButton);
        QTRY_VERIFY(fx->panel());
        QTest::mouseClick(fx->panel()->findChild<QPushButton *>(QStringLiteral("contactCancel")),
                          Qt::LeftButton);
        QTRY_VERIFY(!fx->panel());
        QTest::qWait(50);
        QCOMPARE(fx->net.service.requestsTo(kTicket).size(), 0);
        QVERIFY(snackText(*fx->nav).isEmpty());
    }

    void aLongSummaryIsCutAfterTwoLines() {
        MivoHelpTopic topic(false);
        const QString summary =
            QStringLiteral("Every word of this summary goes on and on ").repeated(6).trimmed();
        topic.draw(
            readHelpTopic(json::object{{"id", "t"}, {"title", "T"}, {"summary", jsontext::jstr(summary)}}));
        topic.resize(320, 200);
        topic.show();
        QVERIFY(QTest::qWaitForWindowExposed(&topic));
        const auto *label = topic.findChild<QLabel *>(QStringLiteral("helpTopicSummary"));
        QVERIFY(label->text().endsWith(QStringLiteral("…")));
        QVERIFY(label->text().size() < summary.size());
        QCOMPARE(label->accessibleName(), summary);
        QVERIFY(label->height() <= 2 * label->fontMetrics().lineSpacing());
        // A topic without an icon shows the book.
        QCOMPARE(topic.findChild<QLabel *>(QStringLiteral("helpTopicIcon"))->text(), QStringLiteral("📘"));
    }

    void theHelpCentreOpensInTheBrowser() {
        RecordingUrlOpener opener;
        setUrlOpener(&opener);
        MivoHelpPage *page = open();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("helpCentreButton")), Qt::LeftButton);
        setUrlOpener(nullptr);
        QCOMPARE(opener.opened(), QList<QUrl>{QUrl(fx->net.service.origin() + QStringLiteral("/help/"))});
    }

    void fixedTextsFollowTheLanguage() {
        MivoHelpPage *page = open();
        setLang(QStringLiteral("hi"));
        QCOMPARE(page->title(), QStringLiteral("🛟 सहायता और समर्थन"));
        QCOMPARE(askButton(page)->text(), QStringLiteral("पूछें"));
        QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("mivo-help-search"))->placeholderText(),
                 QStringLiteral("सहायता खोजें"));
        setLang(QStringLiteral("en"));
        QCOMPARE(askButton(page)->text(), QStringLiteral("Ask"));
    }

private:
    MivoHelpPage *open() {
        auto *page = new MivoHelpPage;
        fx->nav->push(page);
        return page;
    }
    void ask(MivoHelpPage *page, const QString &question) {
        QTest::keyClicks(askField(page), question);
        QTest::mouseClick(askButton(page), Qt::LeftButton);
    }
    static QStringList topicIds(const MivoHelpPage *page) {
        QStringList ids;
        for (MivoHelpTopic *topic : laidOut<MivoHelpTopic>(page, QString()))
            ids << topic->objectName().section(QLatin1Char('-'), 1, -2);
        return ids;
    }
    static QLabel *offlineLine(const MivoHelpPage *page) {
        return page->findChild<QLabel *>(QStringLiteral("helpOffline"));
    }
    static QLineEdit *askField(const MivoHelpPage *page) {
        return page->findChild<QLineEdit *>(QStringLiteral("mivo-help-ask"));
    }
    static QPushButton *askButton(const MivoHelpPage *page) {
        return page->findChild<QPushButton *>(QStringLiteral("helpAskButton"));
    }

    std::unique_ptr<ScreenFixture> fx;
};

QTEST_MAIN(TestHelpPage)
#include "tst_help_page.moc"
