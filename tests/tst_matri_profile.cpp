#include "support/screen_fixture.h"

#include "build_config.h"
#include "core/store/doc_reader.h"
#include "support/recording_url_opener.h"
#include "ui/platform/desktop_url_opener.h"
#include "ui/screens/matrimony/matri_profile_screen.h"
#include "ui/widgets/empty_state.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

using standin::Failure;
using standin::Reply;

namespace {

// Reads are recorded under this path with its /api/v1 prefix, while the actions are looked up
// under paths without it. That keeps the two apart when requests are counted, even for the same
// profile.
QString profilePath(qint64 id) {
    return QStringLiteral("/api/v1/occasions/matrimony/p/%1").arg(id);
}

// Keeps the order of the fields, so a comparison with the result also checks the order in which
// they were sent: act=end and then as=1, for example.
QStringList pairs(const standin::Request &req) {
    QStringList out;
    for (const auto &[name, value] : req.fields)
        out << name + QLatin1Char('=') + value;
    return out;
}

// A profile document of another family, with what a test sets on top.
json::object otherProfile(json::object extra = {}) {
    // The defaults describe a viewer with live profile 1 and no relation yet to profile 500, so a
    // test has to state only what differs from that.
    json::object doc{{"card", json::object{{"id", 500}, {"name", "Asha"}, {"age", 27}}},
                     {"rel", json::object()},
                     {"me_id", 1},
                     {"me_live", true},
                     {"own", false},
                     {"verifications", json::array()}};
    // Replaces a top-level key as a whole and merges nothing. A test that passes its own "card"
    // loses the id, name and age above and has to give the ones it needs.
    for (auto &[key, value] : extra)
        doc[key] = value;
    return doc;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the rows for the test of
// the same name, and init and cleanup run around every row.
class TestMatriProfile : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> f;
    // The screen stack may destroy the page while a test still runs, as after a block that is
    // answered ok. The guarded pointer then turns null and does not dangle.
    QPointer<MatriProfileScreen> screen;

    // Reaches through f, so it can be used only between init and the reset at the end of cleanup.
    standin::Service &service() { return f->net.service; }

    // Opens a profile above a first page, as the matrimony home does, and waits for it.
    void open(qint64 id, std::optional<qint64> acting = 1) {
        // The first page keeps the stack at depth 1 under the profile. Opening makes it 2, and the
        // block test tells a closed page by the return to 1.
        f->showRoot(new Page);
        screen = new MatriProfileScreen(f->store.get(), id, acting);
        f->nav->push(screen);
        // The document arrives asynchronously, so the lookup is repeated, with events running in
        // between, until the main part of the profile exists.
        QTRY_VERIFY(screen->findChild<QWidget *>(QStringLiteral("profileMain")));
    }
    // Opens a document the test made, as profile 500.
    void openDocument(const json::object &doc, std::optional<qint64> acting = 1) {
        // The answer goes in first because pushing the page in open() starts the read. The id 500
        // is also the card id that otherProfile gives.
        service().answer(profilePath(500), Reply::json(doc));
        open(500, acting);
    }

    // The first widget of that name on screen, once the page has shown what it drew.
    template <typename W = QPushButton>
    W *shown(const QString &name) {
        // Queued events run first, so that widgets just created have been laid out before the
        // search asks which of them are on screen.
        QCoreApplication::processEvents();
        const QList<W *> found = laidOut<W>(screen, name);
        // Null means that nothing of that name is on screen, which the tests use to check absence.
        // Where a test reads from the result directly, the widget must be there.
        return found.isEmpty() ? nullptr : found.first();
    }

    // Clicks a control, answers the question or dialog that it opens with the given button.
    void clickAndAnswer(const QString &control, const QString &answer = {}) {
        QPushButton *button = nullptr;
        // The search and the assignment are repeated at each try, so the button clicked below is
        // the one found by the last, successful try.
        QTRY_VERIFY((button = shown(control)));
        QTest::mouseClick(button, Qt::LeftButton);
        // Without an answer the work ends at the click: either the control acts at once, as the
        // shortlist does, or the test fills in the dialog itself, as for an interest or a report.
        if (answer.isEmpty())
            return;
        // The dialog must be on the stack before its button is looked up; the answer is that
        // button's object name, such as confirmYes.
        QTRY_COMPARE(f->nav->panels().size(), 1);
        QTest::mouseClick(f->panel()->findChild<QPushButton *>(answer), Qt::LeftButton);
    }

    // Returns every request to the path, reads included, which is how the tests count how often a
    // profile was read. It goes through f directly because service() is not const.
    QList<standin::Request> posts(const QString &path) const { return f->net.service.requestsTo(path); }

private Q_SLOTS:
    // A new fixture brings its own service, so request counts start from zero in every row.
    void init() { f = std::make_unique<ScreenFixture>(); }
    void cleanup() {
        // Set failures and held answers are let go before the wait below, which needs the reads
        // still under way to come to an end.
        service().clearFailures();
        service().release();
        // A reader still loading could finish into a fixture that is already gone, so each one
        // gets up to five seconds to stop.
        for (DocReader *reader : f->nav->findChildren<DocReader *>())
            QVERIFY(QTest::qWaitFor([reader] { return !reader->loading(); }, 5000));
        // A reader that has finished may have left events in the queue. This short turn of the
        // event loop handles them while their receivers still exist.
        QTest::qWait(50);
        f.reset();
        // contactActions installs an opener that lives on its own stack. Clearing the pointer
        // here, where it also happens after a failed check, keeps later tests from reaching a
        // destroyed object.
        setUrlOpener(nullptr);
    }

    // Opened without an acting profile (from the desk): the read sends no query, and actions
    // still carry the me_id the service put in the document.
    void actionsActAsTheDocumentSays() {
        // No document is set for 103, so the service answers with its own data, including the
        // me_id that the action below has to carry.
        open(103, std::nullopt);
        QCOMPARE(posts(profilePath(103)).first().query, QString());
        clickAndAnswer(QStringLiteral("shortlist"));
        QTRY_COMPARE(posts(QStringLiteral("/occasions/matrimony/p/103/short")).size(), 1);
        QCOMPARE(pairs(posts(QStringLiteral("/occasions/matrimony/p/103/short")).first()),
                 QStringList{"as=1"});
        QTRY_COMPARE(posts(profilePath(103)).size(), 2); // read again
        // The lambda is called anew at each try. A button that is gone for a moment while the page
        // redraws counts as "not yet" and is not read through a null pointer.
        QTRY_VERIFY([this] {
            const QPushButton *button = shown(QStringLiteral("shortlist")); // one look per try
            return button && button->text() == QStringLiteral("Shortlisted");
        }());
    }

    // A read again after an action updates the page in place: it stays where it was scrolled to,
    // the focus stays on the control that had it, and what changed shows.
    void readAgainKeepsScrollAndFocus() {
        // Forty tips make the page much taller than its view; the scroll bar needs a range of more
        // than 200 for the position check to mean something.
        json::array tips;
        for (int i = 0; i < 40; ++i)
            tips.push_back(json::string("Meet in a public place " + std::to_string(i)));
        json::object doc = otherProfile({{"tips", tips}});
        doc["card"].as_object()["about"] = "Loves music";
        openDocument(doc);
        auto *bar = screen->findChild<QScrollArea *>(QStringLiteral("profileScroll"))->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 200);
        // The middle of the range leaves room both ways: with a maximum of 900 the bar stands at
        // 450, and a jump to the top or the bottom would show.
        bar->setValue(bar->maximum() / 2);
        const int at = bar->value();
        // These guarded pointers also prove that the page is updated in place. If the second read
        // rebuilt the buttons, they would be null at the checks below.
        QPointer<QPushButton> focused = shown(QStringLiteral("reportProfile"));
        QPointer<QPushButton> shortlist = shown(QStringLiteral("shortlist"));
        QVERIFY(focused && shortlist);
        // The focus goes to the report button and not to the shortlist button, so it has to
        // survive an action started from another control.
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        doc["card"].as_object()["about"] = "Loves music and hills";
        doc["rel"] = json::object{{"short", true}};
        // Set only now, so the first read saw the old document and the read after the action sees
        // both changes, the new text and the shortlist mark.
        service().answer(profilePath(500), Reply::json(doc));
        // click() triggers the button without a mouse press, so the test itself does not move the
        // focus or the scroll position.
        shortlist->click();
        // The first of the two reads came from opening the page, the second follows the action.
        QTRY_COMPARE(posts(profilePath(500)).size(), 2);
        QTRY_VERIFY([this] {
            const QLabel *about = shown<QLabel>(QStringLiteral("profileAbout")); // one look per try
            return about && about->text() == QStringLiteral("Loves music and hills");
        }());
        QTRY_VERIFY(shortlist && shortlist->text() == QStringLiteral("Shortlisted"));
        QVERIFY(focused && focused->hasFocus());
        QCOMPARE(bar->value(), at);
    }

    void endThisMatch_data() {
        QTest::addColumn<QString>("rel");
        QTest::addColumn<QString>("path");
        QTest::newRow("the accepted interest sent")
            << R"({"mutual":true,"sent":{"id":502,"status":"accepted"},"got":{"id":77,"status":"accepted"}})"
            << "/occasions/matrimony/interest/502";
        QTest::newRow("else the one received")
            << R"({"mutual":true,"sent":null,"got":{"id":77,"status":"accepted"}})"
            << "/occasions/matrimony/interest/77";
        // An id is one segment of the path, whatever it holds.
        QTest::newRow("an id with path signs")
            << R"({"mutual":true,"sent":null,"got":{"id":"7/../9?x","status":"accepted"}})"
            << "/occasions/matrimony/interest/7%2F..%2F9%3Fx";
    }
    // The interest to end is named by the path and the deed by the act field. The request goes out
    // only after confirmYes, and as=1 comes from the document's me_id.
    void endThisMatch() {
        QFETCH(QString, rel);
        QFETCH(QString, path);
        // The parsed text is dereferenced unchecked, so the rel column must hold a well-formed
        // JSON object.
        openDocument(otherProfile({{"rel", *jsontext::parseObject(rel.toUtf8())}}));
        clickAndAnswer(QStringLiteral("endMatch"), QStringLiteral("confirmYes"));
        QTRY_COMPARE(posts(path).size(), 1);
        QCOMPARE(pairs(posts(path).first()), (QStringList{"act=end", "as=1"}));
    }

    // "Accept" and "Decline" show, not the waiting row, when both sides sent one.
    void receivedBeforeWaiting() {
        // Both interests have the status "sent", so the status alone cannot settle which row
        // shows; the received one has to win.
        openDocument(otherProfile(
            {{"rel", json::object{{"got", json::object{{"id", 31}, {"status", "sent"}, {"note", "Namaste"}}},
                                  {"sent", json::object{{"id", 32}, {"status", "sent"}}}}}}));
        QVERIFY(shown(QStringLiteral("acceptInterest")));
        QVERIFY(!shown(QStringLiteral("withdrawInterest")));
        QCOMPARE(shown<QLabel>(QStringLiteral("receivedInterest"))->text(),
                 QStringLiteral("💌 They sent you an interest. “Namaste”"));
    }

    // Without a profile of one's own: only "Publish your profile first.", no shortlist,
    // block or report.
    void withoutOwnProfile() {
        // The page is still opened with acting profile 1. The null me_id in the document decides,
        // and it takes the actions away.
        openDocument(otherProfile({{"me_id", nullptr}}));
        QVERIFY(shown<QLabel>(QStringLiteral("publishFirst")));
        for (const char *name : {"shortlist", "blockProfile", "reportProfile", "sendInterest"})
            QVERIFY2(!shown(QLatin1String(name)), name);
    }

    // A profile that is not live cannot send interests, and says why.
    void notLiveCannotSend() {
        openDocument(otherProfile({{"me_live", false}}));
        // The button stays on screen but disabled, with the reason beside it, unlike the case
        // without a profile, where it is not shown.
        QVERIFY(!shown(QStringLiteral("sendInterest"))->isEnabled());
        QCOMPARE(shown<QLabel>(QStringLiteral("notLive"))->text(),
                 QStringLiteral("Your profile must be live (approved) before you can send interests."));
    }

    // The note is trimmed, and input beyond 300 characters is refused.
    void sendInterestWithNote() {
        open(110);
        // No answer is passed, because the note has to be written before the dialog is sent.
        clickAndAnswer(QStringLiteral("sendInterest"));
        QTRY_COMPARE(f->nav->panels().size(), 1);
        auto *note = f->panel()->findChild<QPlainTextEdit *>(QStringLiteral("interestNote"));
        // Ten characters over the limit: the text is cut to 300 and not dropped as a whole.
        note->setPlainText(QString(310, QLatin1Char('x')));
        QCOMPARE(note->toPlainText().size(), 300);
        // Replaces the long text. The two blanks at each end must be gone from the posted note.
        note->setPlainText(QStringLiteral("  We liked the profile.  "));
        QTest::mouseClick(f->panel()->findChild<QPushButton *>(QStringLiteral("interestSend")),
                          Qt::LeftButton);
        const QString path = QStringLiteral("/occasions/matrimony/interest");
        QTRY_COMPARE(posts(path).size(), 1);
        QCOMPARE(pairs(posts(path).first()), (QStringList{"to=110", "note=We liked the profile.", "as=1"}));
        // The waiting row shows that the page took up the new state after the interest was sent.
        QTRY_VERIFY(shown<QLabel>(QStringLiteral("interestWaiting")));
    }

    // The columns say whether the document offers reasons, which radio button to choose by object
    // name (empty keeps the one already set), and the exact fields expected.
    void report_data() {
        QTest::addColumn<bool>("reasons");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("a chosen reason")
            << true << "reason_money" << QStringList{"reason=money", "note=Asked for fees"};
        QTest::newRow("the first reason to start with")
            << true << "" << QStringList{"reason=fake", "note=Asked for fees"};
        QTest::newRow("no reasons: other")
            << false << "" << QStringList{"reason=other", "note=Asked for fees"};
    }
    // A report names no acting profile and the page does not read again.
    void report() {
        QFETCH(bool, reasons);
        QFETCH(QString, choose);
        QFETCH(QStringList, fields);
        json::object options;
        // Each reason is a pair of value and label. The value is what gets posted, and it also
        // forms the object name of the radio button: "money" gives reason_money.
        if (reasons)
            options["report_reasons"] = json::array{json::array{"fake", "Fake profile or photo"},
                                                    json::array{"money", "Asked for money"}};
        openDocument(otherProfile({{"options", options}}));
        clickAndAnswer(QStringLiteral("reportProfile"));
        QTRY_COMPARE(f->nav->panels().size(), 1);
        QWidget *dialog = f->panel();
        QCOMPARE(dialog->findChildren<QRadioButton *>().size(), reasons ? 2 : 0);
        if (!choose.isEmpty())
            dialog->findChild<QRadioButton *>(choose)->setChecked(true);
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("reportNote"))
            ->setPlainText(QStringLiteral(" Asked for fees "));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("reportSend")), Qt::LeftButton);
        const QString path = QStringLiteral("/occasions/matrimony/p/500/report");
        QTRY_COMPARE(posts(path).size(), 1);
        // The whole field list is compared, so an "as" field would fail the test, as would blanks
        // left around the note.
        QCOMPARE(pairs(posts(path).first()), fields);
        QTRY_VERIFY(f->nav->snackBar());
        // The snack bar shows that the report was handled. A second read would start about then,
        // so it gets 200 ms to appear before the count is taken; the single read is the one from
        // opening.
        QTest::qWait(200);
        QCOMPARE(posts(profilePath(500)).size(), 1);
    }

    // A block asks first; answered ok it closes the page, refused it keeps it and reads again.
    void block_data() {
        QTest::addColumn<bool>("refused");
        QTest::newRow("ok closes the page") << false;
        QTest::newRow("refused keeps it") << true;
    }
    void block() {
        QFETCH(bool, refused);
        const QString path = QStringLiteral("/occasions/matrimony/p/104/block");
        // The refusal is an ordinary JSON answer with ok set to false, not a failed connection.
        if (refused)
            service().answer(path, Reply::json(json::object{{"ok", false}, {"error", "Try again later."}}));
        open(104);
        clickAndAnswer(QStringLiteral("blockProfile"), QStringLiteral("confirmYes"));
        QTRY_COMPARE(posts(path).size(), 1);
        QCOMPARE(pairs(posts(path).first()), QStringList{"as=1"});
        if (refused) {
            // After a refusal the profile is read a second time and the stack still holds the
            // first page and the profile.
            QTRY_COMPARE(posts(profilePath(104)).size(), 2);
            QCOMPARE(f->nav->depth(), 2);
        } else {
            QTRY_COMPARE(f->nav->depth(), 1);
        }
    }

    // The latest request decides whether another may be asked for; only a request still
    // unpaid and not started can be cancelled, at once.
    void verificationRequests_data() {
        QTest::addColumn<QString>("records");
        QTest::addColumn<QString>("fee"); // as sent
        QTest::addColumn<bool>("ask");
        QTest::addColumn<int>("cancels");
        // Records and fee are kept as JSON text, so that one column can hold the number 1500 as
        // well as null.
        const QString fee = QStringLiteral("1500");
        QTest::newRow("none") << "[]" << fee << true << 0;
        QTest::newRow("none, the fee not fixed") << "[]"
                                                 << "null" << true << 0;
        // The latest record comes first in the array. Request 2 is in progress, so no other can be
        // asked for, although request 1 is done.
        QTest::newRow("latest in progress, older done")
            << R"([{"id":2,"status":"in_progress"},{"id":1,"status":"done"}])" << fee << false << 0;
        QTest::newRow("latest done") << R"([{"id":2,"status":"done","checks":[]}])" << fee << true << 0;
        QTest::newRow("requested, paid")
            << R"([{"id":2,"status":"requested","paid":true}])" << fee << false << 0;
        // The one row with a cancel button: the request has not started and paid is false. The row
        // before differs only in paid and has none.
        QTest::newRow("requested, unpaid")
            << R"([{"id":2,"status":"requested","paid":false}])" << fee << false << 1;
    }
    void verificationRequests() {
        QFETCH(QString, records);
        QFETCH(QString, fee);
        QFETCH(bool, ask);
        QFETCH(int, cancels);
        openDocument(otherProfile({{"own", true},
                                   {"fee", *jsontext::parse(fee.toUtf8())},
                                   {"verifications", *jsontext::parse(records.toUtf8())}}));
        // One's own profile shows its note and no interests card.
        QVERIFY(shown<QLabel>(QStringLiteral("ownNote")));
        QVERIFY(!shown<QWidget>(QStringLiteral("interestsCard")));
        QCOMPARE(bool(shown(QStringLiteral("askVerification"))), ask);
        // Counts the buttons on screen and does not just look for one, so a second cancel button
        // would fail too.
        QCOMPARE(laidOut<QPushButton>(screen, QStringLiteral("cancelVerification")).size(), cancels);
        const QString call = QStringLiteral("Our team or a verification partner will call you.");
        // The fee line belongs to the offer to ask, so it is checked only where that offer shows.
        if (ask)
            QCOMPARE(shown<QLabel>(QStringLiteral("verificationFee"))->text(),
                     fee == QLatin1String("null")
                         ? QStringLiteral("Our team will tell you the fee before the work starts. ") + call
                         : QStringLiteral("Fee: ₹1500. ") + call);
        // Cancelling opens no dialog, hence no answer is given. The 2 in the path is the id of the
        // record in that row.
        if (cancels) {
            clickAndAnswer(QStringLiteral("cancelVerification"));
            const QString path = QStringLiteral("/occasions/matrimony/verify/2/cancel");
            QTRY_COMPARE(posts(path).size(), 1);
            QCOMPARE(pairs(posts(path).first()), QStringList{"as=1"});
        }
    }

    // Past and medical history: what is hidden until both sides accept says so, except for a
    // never-married profile with nothing declared; once opened, the details show.
    void historyNotes_data() {
        QTest::addColumn<QString>("card"); // the card's keys besides id and name
        QTest::addColumn<bool>("history"); // the past-history note shows
        QTest::addColumn<bool>("medical"); // the medical note shows
        QTest::addColumn<QString>("earlier");
        QTest::addColumn<QString>("health");
        // The past-history note needs a marital status other than never, or clean given as false.
        // The medical note needs health_declared. An opened card turns both off and shows the
        // details in their place.
        QTest::newRow("never married, clean")
            << R"({"marital": "never", "clean": true})" << false << false << ""
            << "";
        // A missing clean counts like true here; only an explicit false is taken as something
        // declared.
        QTest::newRow("never married, clean not said") << R"({"marital": "never"})" << false << false << ""
                                                       << "";
        QTest::newRow("never married, a case declared")
            << R"({"marital": "never", "clean": false, "court_case": "one_open"})" << true << false << ""
            << "";
        QTest::newRow("divorced") << R"({"marital": "divorced", "clean": true})" << true << false << ""
                                  << "";
        QTest::newRow("a condition declared")
            << R"({"marital": "never", "clean": true, "health_declared": true})" << false << true << ""
            << "";
        QTest::newRow("opened") << R"({"marital": "divorced", "clean": true, "opened": true,
                                      "health_declared": true, "prev_marriage": "2015 to 2018, ended by mutual consent",
                                      "health_note": "Mild asthma, well controlled"})"
                                << false << false << "2015 to 2018, ended by mutual consent"
                                << "Mild asthma, well controlled";
    }
    void historyNotes() {
        QFETCH(QString, card);
        QFETCH(bool, history);
        QFETCH(bool, medical);
        QFETCH(QString, earlier);
        QFETCH(QString, health);
        // The card passed to otherProfile replaces the default one, so the id and name have to be
        // put back here.
        json::object fields = jsontext::parse(card.toUtf8())->as_object();
        fields["id"] = 500;
        fields["name"] = "Asha";
        openDocument(otherProfile({{"card", fields}}));
        const QString hidden = QStringLiteral("Details are shown after both sides accept.");
        QLabel *historyNote = shown<QLabel>(QStringLiteral("historyHidden"));
        // Presence is compared before the text is read, so a label that is rightly absent is not
        // dereferenced.
        QCOMPARE(bool(historyNote), history);
        if (historyNote)
            QCOMPARE(historyNote->text(), hidden);
        QLabel *medicalNote = shown<QLabel>(QStringLiteral("healthHidden"));
        QCOMPARE(bool(medicalNote), medical);
        if (medicalNote)
            QCOMPARE(medicalNote->text(), hidden);
        QLabel *earlierLine = shown<QLabel>(QStringLiteral("profileEarlier"));
        // An absent label stands for empty text, which lets the same two lines check the rows with
        // details and the rows without.
        QCOMPARE(earlierLine ? earlierLine->text() : QString(), earlier);
        QLabel *healthLine = shown<QLabel>(QStringLiteral("profileHealth"));
        QCOMPARE(healthLine ? healthLine->text() : QString(), health);
        QVERIFY(!shown<QWidget>(QStringLiteral("milanCard"))); // none sent
    }

    // The Kundli Milan of both, when the service sends one (none sent shows no card, above).
    void kundliCard() {
        // A koota comes as name, maximum, score: ["Nadi", 8, 0] is shown as "Nadi: 0 / 8", with
        // the score first.
        openDocument(otherProfile({{"milan", *jsontext::parse(R"({"total": 28.5, "max": 36,
            "verdict": "Very good match", "kootas": [["Varna", 1, 1], ["Nadi", 8, 0]],
            "nadi_dosha": true, "bhakoot_dosha": false, "manglik_match": "Both non-manglik"})")}}));
        QVERIFY(shown<QWidget>(QStringLiteral("milanCard")));
        QCOMPARE(shown<QLabel>(QStringLiteral("milanTotal"))->text(),
                 QStringLiteral("28.5 / 36 · Very good match"));
        QStringList kootas;
        for (const QLabel *line : laidOut<QLabel>(screen, QStringLiteral("milanKoota")))
            kootas << line->text();
        QCOMPARE(kootas, (QStringList{"Varna: 1 / 1", "Nadi: 0 / 8"}));
        // Only a dosha that is true gets a line. Nadi is true and shows, bhakoot is false and does
        // not.
        QCOMPARE(shown<QLabel>(QStringLiteral("milanNadi"))->text(), QStringLiteral("⚠️ Nadi dosha"));
        QVERIFY(!shown<QLabel>(QStringLiteral("milanBhakoot")));
        QCOMPARE(shown<QLabel>(QStringLiteral("milanManglik"))->text(),
                 QStringLiteral("Manglik: Both non-manglik"));
        QCOMPARE(shown<QLabel>(QStringLiteral("milanNote"))->text(),
                 QStringLiteral(
                     "Uses both birth dates, times and places. A place not on the list is taken as Delhi."));
    }

    void contactActions_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("opened");
        const QString chat = QString::fromUtf8(buildconfig::chatOrigin);
        // Both links keep the blanks, encoded as %20. The tel link keeps the leading plus, and the
        // chat link begins with 91.
        QTest::newRow("a phone number")
            << "+91 98765 43105" << QStringList{"tel:+91%2098765%2043105", chat + "91%2098765%2043105"};
        QTest::newRow("an extension")
            << "+91 98765 43105 ext. 7"
            << QStringList{"tel:+91%2098765%2043105%20ext.%207", chat + "91%2098765%2043105%20ext.%207"};
    }
    // "Call" opens the number as written; "WhatsApp" the number without its "+".
    void contactActions() {
        QFETCH(QString, phone);
        QFETCH(QStringList, opened);
        // Collects the links so that no phone or chat program is started. It must exist until both
        // clicks are done.
        RecordingUrlOpener opener;
        setUrlOpener(&opener);
        // The card is opened and the relation is mutual, as after both sides have accepted, so the
        // contact can be offered.
        json::object card{{"id", 500},
                          {"name", "Asha"},
                          {"opened", true},
                          {"contact_name", "Mr. Rao"},
                          {"contact_phone", phone.toStdString()}};
        openDocument(otherProfile({{"card", card}, {"rel", json::object{{"mutual", true}}}}));
        QPushButton *call = shown(QStringLiteral("callContact"));
        QPushButton *chat = shown(QStringLiteral("chatContact"));
        // A mouse click on a disabled button does nothing, so this check tells a disabled button
        // from a link that was not opened.
        QVERIFY(call->isEnabled());
        QVERIFY(chat->isEnabled());
        QTest::mouseClick(call, Qt::LeftButton);
        QTest::mouseClick(chat, Qt::LeftButton);
        QStringList urls;
        // Compared fully encoded, since a more readable form of the URL could turn %20 back into a
        // blank.
        for (const QUrl &url : opener.opened())
            urls << url.toString(QUrl::FullyEncoded);
        QCOMPARE(urls, opened);
    }

    // A profile that cannot be read says so under the section's title.
    void unavailable() {
        // open() is not used here, because it waits for the main part of the profile, and this
        // page shows its empty state instead.
        f->showRoot(new Page);
        screen = new MatriProfileScreen(f->store.get(), 999, 1);
        f->nav->push(screen);
        // The empty state exists as soon as the page does, so the test waits for it to become
        // visible and not for it to be created.
        auto *state = screen->findChild<EmptyState *>(QStringLiteral("profileUnavailable"));
        QTRY_VERIFY(state->isVisible());
        QCOMPARE(state->text(), QStringLiteral("This profile is not available."));
        QCOMPARE(screen->title(), QStringLiteral("KELDRA Matrimony"));
    }
};

// Widgets need a full QApplication, which this macro creates. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMatriProfile)
#include "tst_matri_profile.moc"
