#include "core/occ/occ.h"
#include "core/store/events_store.h"
#include "support/recording_url_opener.h"
#include "ui/nav/navigator.h"
#include "ui/platform/desktop_share.h"
#include "ui/platform/desktop_url_opener.h"
#include "ui/screens/occasion/directory_row.h"
#include "ui/screens/occasion/need_group.h"
#include "ui/screens/occasion/quote_row.h"
#include "ui/screens/occasion/vendor_card.h"
#include "ui/screens/occasion/vendors_tab.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/section_card.h"

#include "support/await.h"
#include "support/occasion_fixture.h"
#include "support/posted.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Keeps the order in which the service received the requests. Reads are left out so that the
// occasion being loaded again after an action does not count as something the control sent;
// controlsPost hands this function to the fixture as its filter.
QList<standin::Request> posts(const standin::Service &service) {
    QList<standin::Request> out;
    for (const standin::Request &r : service.requests())
        if (r.method == "POST")
            out << r;
    return out;
}

} // namespace

// The Vendors tab against the stand-in's demo wedding: what it shows and what each control sends.
class TestVendorsTab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first fixture exists, so every widget in the tests is made under the
    // theme.
    void initTestCase() { installHudTheme(*qApp); }
    // Qt Test calls this before each data row as well as before each plain test, so a row never
    // works on a fixture that another row has changed.
    void init() { f = std::make_unique<OccasionFixture>(); }
    // Runs after each row, also after one that failed or returned early, so no test has to undo
    // its own setup.
    void cleanup() {
        f.reset();
        // The recorders that tests install are locals of the test function and are gone by now.
        // Clearing both pointers keeps the next row from reaching a destroyed one.
        setUrlOpener(nullptr);
        setShareFacility(nullptr);
    }

    // Each row is one use of one control. An empty answer means that no dialog is expected after
    // the tap, and an empty done skips the check of the message. The expected fields name the
    // blank ones too, such as "phone=", since a form sends what was left empty.
    void controlsPost_data() {
        QTest::addColumn<QString>("control");   // object names from the tab down, "/" between
        QTest::addColumn<QStringList>("edits"); // "objectName=value" in the dialog
        QTest::addColumn<QString>("answer");    // the dialog's button, or empty
        QTest::addColumn<QString>("path");      // empty: nothing is posted
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("done"); // the text shown once the service took it

        const QString quote = QStringLiteral("/occasions/101/quote");
        const QString vendor = QStringLiteral("/occasions/101/vendor");
        // The kind is typed with a space on either side and expected as "kind=Tent", so this row
        // also covers the trimming of text.
        QTest::newRow("add a quote") << "quotesAdd"
                                     << QStringList{"formField_kind= Tent ",
                                                    "formField_vendor=Shamiana House",
                                                    "formField_amount=42000", "formField_covers=Two tents"}
                                     << "formSave" << quote
                                     << QStringList{"act=add", "kind=Tent",    "vendor=Shamiana House",
                                                    "phone=",  "amount=42000", "covers=Two tents"}
                                     << QString();
        // Something is typed before cancelling, so the row shows that a filled form is dropped as
        // well.
        QTest::newRow("add a quote, cancelled")
            << "quotesAdd" << QStringList{"formField_kind=Tent"} << "formCancel"
            << "" << QStringList() << QString();
        // The menu entry is named with "finalise" while the service is sent "act=finalize"; the
        // two spellings are separate names and have to stay as they are. The two due dates are
        // left untouched and still go, as empty values.
        QTest::newRow("finalise a quote")
            << "quoteRow_4103/quoteMenu_finalise"
            << QStringList{"formField_advance=50000", "formField_terms=Flowers fresh on the day"}
            << "formSave" << quote
            << QStringList{"act=finalize", "qid=4103",     "advance=50000",
                           "advance_due=", "balance_due=", "terms=Flowers fresh on the day"}
            << QString();
        // Unlike deleting a vendor, this asks nothing first: the answer is empty, and the post
        // follows straight from the menu entry.
        QTest::newRow("delete a quote at once")
            << "quoteRow_4103/quoteMenu_delete" << QStringList() << "" << quote
            << QStringList{"act=delete", "qid=4103"} << QString();
        QTest::newRow("add a vendor")
            << "vendorsAdd" << QStringList{"formField_kind=Priest", "formField_quote=11000"} << "formSave"
            << vendor << QStringList{"act=add", "kind=Priest", "name=", "phone=", "quote=11000"} << QString();
        // Only status and notes are edited. The kind and the quote of 185000 come from what the
        // form was filled with, so the row also shows that untouched values are sent back and not
        // lost.
        QTest::newRow("change a vendor: status among the texts")
            << "vendorCard_5103/vendorMenu_change"
            << QStringList{"formField_status=booked", "formField_notes=Mandap by the 20th"} << "formSave"
            << vendor << QStringList{"act=edit", "vid=5103",     "kind=Decorator", "name=",
                                     "phone=",   "quote=185000", "status=booked",  "notes=Mandap by the 20th"}
            << QString();
        // Saved without any edit: a quote of 0 is sent as an empty value, not as "quote=0", while
        // the other fields return as they were served.
        QTest::newRow("change a vendor quoted at 0")
            << "vendorCard_5102/vendorMenu_change" << QStringList() << "formSave" << vendor
            << QStringList{"act=edit",
                           "vid=5102",
                           "kind=Photographer",
                           "name=Lens & Light Studio",
                           "phone=+91 97400 22334",
                           "quote=",
                           "status=booked",
                           "notes="}
            << QString();
        // The confirmation is a panel too, so the same answer column serves it, with confirmYes or
        // confirmCancel as the button.
        QTest::newRow("delete a vendor")
            << "vendorCard_5103/vendorMenu_delete" << QStringList() << "confirmYes" << vendor
            << QStringList{"act=delete", "vid=5103"} << QString();
        QTest::newRow("delete a vendor, not confirmed")
            << "vendorCard_5103/vendorMenu_delete" << QStringList() << "confirmCancel"
            << "" << QStringList() << QString();
        // The vendor's id is in the path, so the post carries no fields and no dialog comes
        // between.
        QTest::newRow("give the vendor a link")
            << "vendorCard_5102/vendorGivePortal" << QStringList() << ""
            << "/occasions/101/vendor/5102/portal" << QStringList() << QString();
        // Rating and sharing are not edited here, yet "rating=5" and "share=1" are expected: those
        // are the values the form starts with.
        QTest::newRow("rate a vendor")
            << "vendorCard_5101/vendorRate"
            << QStringList{"formField_text=Hot food", "formField_pincode=560011"} << "formSave"
            << "/occasions/101/vendor/5101/review"
            << QStringList{"rating=5", "text=Hot food", "pincode=560011", "share=1"} << "Done";
        // An empty value for the share field clears it, and it is then sent as "share=" instead of
        // being left out.
        QTest::newRow("rate a vendor, not shared")
            << "vendorCard_5101/vendorRate" << QStringList{"formField_rating=2", "formField_share="}
            << "formSave"
            << "/occasions/101/vendor/5101/review" << QStringList{"rating=2", "text=", "pincode=", "share="}
            << "Done";
        QTest::newRow("ask a directory vendor for a quote")
            << "directoryRow_7003/directoryAsk" << QStringList() << ""
            << "/occasions/101/directory/7003/use" << QStringList() << QString();
        // The path carries the review's own id, 9001, and not the id of the directory row, 7001.
        // The back field names the tab to return to.
        QTest::newRow("report a review")
            << "directoryRow_7001/directoryReport_0" << QStringList() << "confirmYes"
            << "/occasions/review/9001/report" << QStringList{"back=/occasions/101?tab=vendors"} << "Done";
        QTest::newRow("report a review, not confirmed")
            << "directoryRow_7001/directoryReport_1" << QStringList() << "confirmCancel"
            << "" << QStringList() << QString();
    }

    // The order matters: show the tab, forget earlier requests, tap, answer the dialog if there is
    // one, then look for the post and last for the message.
    void controlsPost() {
        QFETCH(QString, control);
        QFETCH(QStringList, edits);
        QFETCH(QString, answer);
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        QFETCH(QString, done);

        VendorsTab *tab = f->show(new VendorsTab);
        // Whatever was requested while the tab came up is forgotten, so only the effect of the tap
        // is counted below.
        f->lb.service.clearRequests();
        tap(tab, control);
        if (!answer.isEmpty()) {
            f->answerPanel(edits, answer);
            // A failed check inside a helper returns from the helper alone. Without this test the
            // function would go on and wait for a post that cannot come.
            if (QTest::currentTestFailed())
                return;
        }
        // With an empty path this expects that nothing was posted, which is how the cancelled rows
        // are checked.
        f->expectOnePost(path, fields, &posts);
        if (done.isEmpty())
            return;
        // The message appears only once the answer has come back, which is later than the service
        // recording the post, so it is waited for.
        QTRY_VERIFY(f->nav->snackBar());
        QCOMPARE(snackText(), done);
        // A property that was never set reads as false, so a plain message passes without having
        // to say that it is not bad.
        QVERIFY(!f->nav->snackBar()->property("bad").toBool());
    }

    // The change form starts from the vendor as it stands; a quote is shown as a whole number,
    // one too large for that as the largest (never wrapped round into a negative one).
    void changeFormStartsFromTheVendor_data() {
        QTest::addColumn<QString>("quote");
        QTest::addColumn<QString>("shown");
        // The inner quotation marks belong to the JSON, so this quote is served as a text.
        // 184999.5 lies midway between two whole numbers and is shown as the upper one, 185000.
        QTest::newRow("half up") << R"("184999.5")"
                                 << "185000";
        // Served as a JSON number far above the signed 64-bit range. The text expected is that
        // range's largest value, 2^63 - 1.
        QTest::newRow("too large") << "1e30"
                                   << "9223372036854775807";
    }
    void changeFormStartsFromTheVendor() {
        QFETCH(QString, quote);
        QFETCH(QString, shown);
        // Entry 2 of the served vendors is the one with id 5103. The row's text is parsed as JSON
        // so that a row can serve a number or a text; it has to be valid JSON, as the result is
        // used unchecked.
        f->served()["vendors"].as_array()[2].as_object()["quote"] = *jsontext::parse(quote.toUtf8());
        VendorsTab *tab = f->show(new VendorsTab);
        tap(tab, QStringLiteral("vendorCard_5103/vendorMenu_change"));
        QTRY_COMPARE(f->nav->panels().size(), 1);
        QWidget *panel = f->nav->panels().first();
        QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("formField_quote"))->text(), shown);
        // This vendor has no name, and the field stays empty instead of being filled with a
        // substitute such as the kind.
        QCOMPARE(panel->findChild<QLineEdit *>(QStringLiteral("formField_name"))->text(), QString());
        auto *status = panel->findChild<QComboBox *>(QStringLiteral("formField_status"));
        // The item's data holds the code that is posted, while its text is the label the user
        // reads, so the code is what is compared.
        QCOMPARE(status->currentData().toString(), QStringLiteral("talking"));
        QCOMPARE(status->count(), 4);
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("formCancel")), Qt::LeftButton);
    }

    // Ticked tasks go as one tids pair each, in the order ticked; done and skipped tasks are not
    // offered; the occasion is read again afterwards.
    void handoverPostsTicksInOrder() {
        VendorsTab *tab = f->show(new VendorsTab);
        // Loading the tab already read the occasion once. Forgetting that read is what lets the
        // check below find exactly one, made after the hand-over.
        f->lb.service.clearRequests();
        QWidget *dialog = openHandover(tab);
        QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("handoverTask_1001"))); // done
        QVERIFY(!dialog->findChild<QWidget *>(QStringLiteral("handoverTask_1016"))); // skipped
        // 1007 is ticked before 1006 on purpose: a list sorted by id, or kept in the order of the
        // dialog, could give 1006 first and would then fail.
        for (const char *task : {"handoverTask_1007", "handoverTask_1006", "handoverTask_1010"})
            QTest::mouseClick(dialog->findChild<QWidget *>(QLatin1String(task)), Qt::LeftButton);
        // A second click on 1010 takes its tick away again, so it must be missing from the post.
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("handoverTask_1010")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("handoverGo")), Qt::LeftButton);
        const QString path = QStringLiteral("/occasions/101/vendor/5101/handover");
        QTRY_COMPARE(f->lb.service.requestsTo(path).size(), 1);
        QCOMPARE(pairs(f->lb.service.requestsTo(path).first().fields),
                 (QStringList{"tids=1007", "tids=1006"}));
        // The read has to come from the hand-over itself, as nothing else in this test asks for
        // the occasion again.
        QTRY_VERIFY(f->lb.service.requestsTo(QStringLiteral("/api/v1/occasions/101")).size() == 1);
        // The service records the request before the store has taken in the answer, so the task's
        // new holder is waited for as well.
        QTRY_COMPARE(str(*f->occ().task(1007), "who"), QStringLiteral("Sri Annapoorna Caterers"));
    }

    void handoverWithNothingTickedPostsNothing() {
        VendorsTab *tab = f->show(new VendorsTab);
        f->lb.service.clearRequests();
        QWidget *dialog = openHandover(tab);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("handoverGo")), Qt::LeftButton);
        // The dialog still closes when there is nothing to send, so its closing marks the point at
        // which the button has been handled.
        QTRY_VERIFY(f->nav->panels().isEmpty());
        // One more round of events gives a post that the button might have started the chance to
        // show up before the count.
        QCoreApplication::processEvents();
        QCOMPARE(posts(f->lb.service).size(), 0);
    }

    // The hand-over reads its answer: the service's refusal or error is shown as it is, the
    // offline text only when the service cannot be reached; nothing is ever queued.
    void handoverReportsItsOutcome_data() {
        // The enumeration travels as an int in the test table and is cast back where the failure
        // is set up.
        QTest::addColumn<int>("kind"); // Failure::Kind
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("signedIn");
        QTest::newRow("refused") << int(standin::Failure::Answer) << 403
                                 << QByteArray(R"({"error": "This vendor is not booked."})")
                                 << "This vendor is not booked." << true;
        // The HTTP status alone does not decide: a 200 whose body says "ok": false still counts as
        // a failure, and its error text is shown.
        QTest::newRow("not ok") << int(standin::Failure::Answer) << 200
                                << QByteArray(R"({"ok": false, "error": "Those tasks are done."})")
                                << "Those tasks are done." << true;
        // Here the text comes under "detail" instead of "error", and the 401 also ends the
        // session, so the user is expected to be gone afterwards.
        QTest::newRow("session over")
            << int(standin::Failure::Answer) << 401 << QByteArray(R"({"detail": "Not signed in."})")
            << "Not signed in." << false;
        QTest::newRow("no connection")
            << int(standin::Failure::Drop) << 0 << QByteArray() << EventsStore::kOfflineText << true;
    }

    void handoverReportsItsOutcome() {
        QFETCH(int, kind);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        QFETCH(bool, signedIn);
        VendorsTab *tab = f->show(new VendorsTab);
        // The failure is tied to the hand-over's path, so the dialog opens on an occasion that was
        // loaded normally.
        f->lb.service.fail(QStringLiteral("/occasions/101/vendor/5101/handover"),
                           {standin::Failure::Kind(kind), status, body});
        QWidget *dialog = openHandover(tab);
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("handoverTask_1007")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("handoverGo")), Qt::LeftButton);
        QTRY_VERIFY(f->nav->snackBar());
        QTRY_COMPARE(snackText(), shown);
        QVERIFY(f->nav->snackBar()->property("bad").toBool());
        // This holds for the dropped connection too, where other vendor actions would wait in the
        // queue; offlineDirectoryUseIsQueued shows that other case.
        QVERIFY(f->store->queue().empty());
        QCOMPARE(f->lb.session->user().has_value(), signedIn);
    }

    // Offline, the vendor actions wait in the queue like the occasion's other actions.
    void offlineDirectoryUseIsQueued() {
        VendorsTab *tab = f->show(new VendorsTab);
        // Only this path loses its connection. The request has to be kept with its path so that it
        // can be sent later.
        f->lb.service.fail(QStringLiteral("/occasions/101/directory/7003/use"), {standin::Failure::Drop});
        tap(tab, QStringLiteral("directoryRow_7003/directoryAsk"));
        QTRY_COMPARE(f->store->queue().size(), size_t(1));
        QCOMPARE(f->store->queue().front().path, QStringLiteral("/occasions/101/directory/7003/use"));
    }

    // Quotations are grouped by what they are for. A chosen one wears a pill and has no menu; one
    // that lost to it is faded but keeps its menu.
    void quotationsByNeed() {
        VendorsTab *tab = f->show(new VendorsTab);
        const std::vector<NeedGroup *> needs = tab->needs();
        QCOMPARE(needs.size(), size_t(2));
        QCOMPARE(needs[0]->caption(), QStringLiteral("Caterer"));
        QCOMPARE(needs[1]->caption(), QStringLiteral("Decorator"));
        QuoteRow *chosen = row<QuoteRow>(tab, "quoteRow_4101");
        QCOMPARE(chosen->title(), QStringLiteral("Sri Annapoorna Caterers · KELDRA"));
        // Digits are grouped in threes, giving 540,000 and not the Indian 5,40,000.
        QCOMPARE(chosen->amount(), QStringLiteral("₹540,000"));
        QVERIFY(chosen->findChild<Pill *>(QStringLiteral("quoteChosen"))->isVisible());
        QVERIFY(!chosen->findChild<QWidget *>(QStringLiteral("quoteMenuButton"))->isVisible());
        QuoteRow *lost = row<QuoteRow>(tab, "quoteRow_4102");
        QVERIFY(lost->isFaded());
        QVERIFY(lost->findChild<QWidget *>(QStringLiteral("quoteMenuButton"))->isVisible());
        QCOMPARE(lost->amount(), QStringLiteral("₹495,000")); // a numeric text
        QCOMPARE(row<QuoteRow>(tab, "quoteRow_4103")->title(), QStringLiteral("Pushpa Flower Works"));
        // The leading space is part of the text expected, so trimming the subtitle would break
        // this check.
        QCOMPARE(row<QuoteRow>(tab, "quoteRow_4103")->subtitle(),
                 QStringLiteral(" Mandap, entrance and stage flowers"));
        // A quotation without an amount shows a dash, not a zero.
        QCOMPARE(row<QuoteRow>(tab, "quoteRow_4104")->amount(), QStringLiteral("—"));
    }

    // Covers a row with everything set and one with little: parts that are missing leave no
    // separator, empty bracket or pill behind.
    void directoryWithReviews() {
        VendorsTab *tab = f->show(new VendorsTab);
        DirectoryRow *rated = row<DirectoryRow>(tab, "directoryRow_7001");
        QCOMPARE(rated->head(), QStringLiteral("Sri Annapoorna Caterers · Caterer · Bengaluru"));
        QCOMPARE(rated->rating(), QStringLiteral("★ 4.7 (23)"));
        QVERIFY(rated->findChild<Pill *>(QStringLiteral("directoryNear"))->isVisible());
        QCOMPARE(rated->reviewLines().at(1), QStringLiteral("★★★★  — A family in Malleshwaram"));
        // The first four characters are three stars and a space, which proves that there are
        // exactly three stars and not merely at least three.
        QCOMPARE(row<DirectoryRow>(tab, "directoryRow_7002")->reviewLines().first().left(4),
                 QStringLiteral("★★★ "));
        DirectoryRow *unrated = row<DirectoryRow>(tab, "directoryRow_7003");
        // No town is given for this one, so the line ends after the kind, without a trailing dot.
        QCOMPARE(unrated->head(), QStringLiteral("Nadaswaram Mani & Party · Musicians"));
        QCOMPARE(unrated->rating(), QString());
        QVERIFY(!unrated->findChild<Pill *>(QStringLiteral("directoryNear")));
    }

    // The average shows as the service wrote it, trailing zeros and all.
    void directoryAverageAsSent_data() {
        // The average is held as raw bytes because a number type could not tell 3.0 from 3 or 4.50
        // from 4.5.
        QTest::addColumn<QByteArray>("avg");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole with a zero fraction") << QByteArray("3.0") << QStringLiteral("★ 3.0 (23)");
        QTest::newRow("trailing zero") << QByteArray("4.50") << QStringLiteral("★ 4.50 (23)");
        QTest::newRow("fraction") << QByteArray("4.7") << QStringLiteral("★ 4.7 (23)");
        QTest::newRow("whole") << QByteArray("5") << QStringLiteral("★ 5 (23)");
        QTest::newRow("numeric text") << QByteArray("\"4.0\"") << QStringLiteral("★ 4.0 (23)");
    }
    void directoryAverageAsSent() {
        QFETCH(QByteArray, avg);
        QFETCH(QString, shown);
        json::object &doc = f->served();
        // A marker stands in for the average while the document is written out, and is then
        // replaced together with its quotation marks: "avg":"@avg@" becomes "avg":3.0. Setting the
        // number directly would leave its spelling to the JSON writer. The last row brings its own
        // quotation marks and so stays a text.
        doc["directory"].as_array()[0].as_object()["avg"] = "@avg@";
        const QByteArray body = jsontext::dump(doc).replace("\"@avg@\"", avg);
        // The failure facility is used here to serve a good answer: status 200 with the prepared
        // body. It has to be in place before the tab is shown, since that is when the occasion is
        // read.
        f->lb.service.fail(QStringLiteral("/api/v1/occasions/101"),
                           {.kind = standin::Failure::Answer, .status = 200, .body = body});
        VendorsTab *tab = f->show(new VendorsTab);
        QCOMPARE(row<DirectoryRow>(tab, "directoryRow_7001")->rating(), shown);
    }

    // Without quotations or directory the tab keeps the explanation, the add buttons and the chips.
    void emptyLists() {
        f->served()["quotes"] = json::array();
        f->served()["directory"] = json::array();
        VendorsTab *tab = f->show(new VendorsTab);
        QVERIFY(tab->needs().empty());
        QVERIFY(tab->findChild<QWidget *>(QStringLiteral("quotesAdd"))->isVisible());
        // The card is still made, only hidden: the lookup is used without a null check, so a card
        // that was left out would crash here.
        QVERIFY(!tab->findChild<QWidget *>(QStringLiteral("directoryCard"))->isVisible());
        for (const char *name : {"vendorsDiscover", "vendorsFreelance", "vendorsAdd"})
            QVERIFY(tab->findChild<QWidget *>(QLatin1String(name))->isVisible());
    }

    void vendorCardsByStatus() {
        json::array &vendors = f->served()["vendors"].as_array();
        // Vendor 5101 keeps its plan but has no unmet points left, so the plan line must show
        // while the list of unmet points does not.
        vendors[0].as_object()["plan"].as_object()["not_met"] = json::array();
        VendorsTab *tab = f->show(new VendorsTab);
        // A part a vendor does not show may not be made at all.
        const auto visible = [tab](const char *card, const char *part) {
            const auto *shown =
                tab->findChild<QWidget *>(QLatin1String(card))->findChild<QWidget *>(QLatin1String(part));
            // Not made and made but hidden count the same here. The card itself has to exist, as
            // it is used unchecked.
            return shown && shown->isVisible();
        };
        QVERIFY(!visible("vendorCard_5103", "vendorHandover")); // talking
        QVERIFY(!visible("vendorCard_5103", "vendorGivePortal"));
        // The two link controls replace each other: a booked vendor without a link is offered one
        // to be given, and a vendor with a link has it to open.
        QVERIFY(visible("vendorCard_5102", "vendorGivePortal")); // booked, no link yet
        QVERIFY(!visible("vendorCard_5102", "vendorOpenPortal"));
        QVERIFY(visible("vendorCard_5102", "vendorHandover"));
        QVERIFY(!visible("vendorCard_5102", "vendorPlan"));
        QVERIFY(visible("vendorCard_5101", "vendorOpenPortal"));
        QVERIFY(visible("vendorCard_5101", "vendorPlan"));
        QVERIFY(!visible("vendorCard_5101", "vendorNotMet"));
        auto *plan = tab->findChild<QWidget *>(QStringLiteral("vendorCard_5101"))
                         ->findChild<QLabel *>(QStringLiteral("vendorPlan"));
        // The percentage is worked out from the two counts: 4 of 5 is 80%.
        QCOMPARE(plan->text(), QStringLiteral("Resources given: 3 · Standards confirmed: 4/5 (80%)"));
        auto *status = tab->findChild<QWidget *>(QStringLiteral("vendorCard_5103"))
                           ->findChild<Pill *>(QStringLiteral("vendorStatus"));
        QCOMPARE(status->text(), QStringLiteral("Talking"));
    }

    // A vendor drawn again keeps its card: a talking vendor once booked shows the booked part,
    // a written agreement that comes later stands under the notes and above that part, and both
    // go again once the vendor is back to talking without one.
    void vendorCardDrawnAgainInPlace() {
        VendorsTab *tab = f->show(new VendorsTab);
        // Held for the whole test and compared after later redraws, which is how a card that was
        // replaced by a new one would be noticed.
        auto *card = tab->findChild<VendorCard *>(QStringLiteral("vendorCard_5103"));
        QVERIFY(card);
        // The service's copy changed, loaded again: the store's notice draws the tab again.
        const auto redraw = [&](const char *status, const json::value &contract) {
            json::object &vendor = f->served()["vendors"].as_array()[2].as_object();
            vendor["status"] = status;
            vendor["notes"] = "Mandap by the 20th";
            vendor["contract"] = contract;
            // The link is served for every status, so when the link button disappears at the end,
            // it is the status that hides it and not a missing link.
            vendor["portal_url"] = "https://events.keldra.in/vendor/p/d3";
            QVERIFY(await(f->store->loadOccasion(OccasionFixture::kId)));
        };
        // Looked up afresh on each call, since a part may be made only when it is first needed.
        const auto part = [card](const char *name) {
            return card->findChild<QWidget *>(QLatin1String(name));
        };
        // Positions are taken relative to the card, so parts that sit in different inner
        // containers can still be compared.
        const auto top = [card](QWidget *w) { return w->mapTo(card, QPoint()).y(); };

        redraw("booked", nullptr);
        QTRY_VERIFY(part("vendorHandover") && part("vendorHandover")->isVisible());
        QVERIFY(!part("vendorContract") || !part("vendorContract")->isVisible());
        redraw("booked", "Two stages, fresh flowers");
        QCOMPARE(tab->findChild<VendorCard *>(QStringLiteral("vendorCard_5103")), card);
        auto *contract = qobject_cast<QLabel *>(part("vendorContract"));
        QVERIFY(contract);
        QCOMPARE(contract->text(), QStringLiteral("Two stages, fresh flowers"));
        // A part can be visible before the layout has given it room. Waiting for a height makes
        // the positions compared below meaningful.
        for (const char *name : {"vendorNotes", "vendorContract", "vendorOpenPortal", "vendorHandover"})
            QTRY_VERIFY2(part(name)->isVisible() && part(name)->height() > 0, name);
        QCOMPARE(part("vendorOpenPortal")->accessibleName(),
                 QStringLiteral("🔗 Vendor's own link: Decorator"));
        // Each part's bottom edge must not reach below the next one's top, which proves both the
        // order and that they do not overlap.
        QVERIFY(top(part("vendorNotes")) + part("vendorNotes")->height() <= top(contract));
        QVERIFY(top(contract) + contract->height() <= top(part("vendorOpenPortal")));
        QVERIFY(top(part("vendorOpenPortal")) < top(part("vendorHandover")));

        redraw("talking", nullptr);
        QCOMPARE(tab->findChild<VendorCard *>(QStringLiteral("vendorCard_5103")), card);
        // All three were made by the earlier redraws, so they are looked up without a null check:
        // going back hides them and does not delete them.
        for (const char *name : {"vendorContract", "vendorOpenPortal", "vendorHandover"})
            QVERIFY2(!part(name)->isVisible(), name);
        QVERIFY(part("vendorNotes")->isVisible());
    }

    // A vendor's status pill: its label (the code itself when it has none), green when booked,
    // amber while talking, muted grey for any other status.
    void statusPills_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("booked") << "booked"
                                << "Booked" << QColor::fromRgba(0xFF2BF0A0);
        QTest::newRow("talking") << "talking"
                                 << "Talking" << QColor::fromRgba(0xFFFFB23F);
        QTest::newRow("another status") << "quoted"
                                        << "Quote received" << colors::muted;
        // There is no label for this code, so the code itself is shown, underscore and all,
        // instead of an empty pill.
        QTest::newRow("a status without a label") << "on_hold"
                                                  << "on_hold" << colors::muted;
    }
    void statusPills() {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        f->served()["vendors"].as_array()[2].as_object()["status"] = status.toStdString();
        VendorsTab *tab = f->show(new VendorsTab);
        auto *pill = tab->findChild<QWidget *>(QStringLiteral("vendorCard_5103"))
                         ->findChild<Pill *>(QStringLiteral("vendorStatus"));
        QCOMPARE(pill->text(), label);
        QCOMPARE(pill->textColor(), colour);
        // Compared without opacity: the border may be a fainter shade of the pill's colour, but
        // has to be the same hue.
        QCOMPARE(pill->borderColor().rgb(), colour.rgb());
    }

    // The vendor's link opens only as a web page; "Copy link" hands the request to the share facility.
    void portalLinkOpensOnlyAsWebPage_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://events.keldra.in/vendor/p/ak7d2" << true;
        QTest::newRow("script") << "javascript:alert(1)" << false;
        // A web address is recognised by its scheme, so a local file is refused just like a
        // script.
        QTest::newRow("file") << "file:///etc/passwd" << false;
    }

    void portalLinkOpensOnlyAsWebPage() {
        QFETCH(QString, url);
        QFETCH(bool, opens);
        f->served()["vendors"].as_array()[0].as_object()["portal_url"] = json::string(url.toStdString());
        RecordingUrlOpener opener;
        // Installed before the tap, so the link goes to the recorder and no browser starts;
        // cleanup takes it away again.
        setUrlOpener(&opener);
        RecordingShare share;
        setShareFacility(&share);
        VendorsTab *tab = f->show(new VendorsTab);
        tap(tab, QStringLiteral("vendorCard_5101/vendorOpenPortal"));
        QCOMPARE(opener.opened().size(), opens ? 1 : 0);
        // Copying is not limited by the scheme: each row, also those that do not open, expects its
        // URL as text at the end of the message.
        tap(tab, QStringLiteral("vendorCard_5101/vendorCopyPortal"));
        QCOMPARE(
            share.shared(),
            QStringList{"Please fill your staff, material and safety plan for Ananya weds Karthik: " + url});
    }

    // The phone opens only as a call to that number: what it holds cannot add a query or a
    // fragment to the address.
    void phoneOpensOnlyAsACall_data() {
        QTest::addColumn<QString>("phone");
        QTest::newRow("a number") << "9845012345";
        QTest::newRow("a query") << "98450?call=auto&to=1";
        QTest::newRow("a fragment") << "98450#12345";
    }
    void phoneOpensOnlyAsACall() {
        QFETCH(QString, phone);
        f->served()["vendors"].as_array()[0].as_object()["phone"] = json::string(phone.toStdString());
        RecordingUrlOpener opener;
        setUrlOpener(&opener);
        VendorsTab *tab = f->show(new VendorsTab);
        tap(tab, QStringLiteral("vendorCard_5101/vendorPhone"));
        // Only the plain number has a fixed expected address. The other rows leave open whether
        // anything is opened at all, and check just the shape of what is.
        if (phone == QLatin1String("9845012345"))
            QCOMPARE(opener.opened(), QList<QUrl>{QUrl(QStringLiteral("tel:9845012345"))});
        // An empty list passes, so refusing such a phone is as good as escaping it. A raw "?" or
        // "#" would make the rest of the phone a query or fragment of the address.
        for (const QUrl &url : opener.opened()) {
            QCOMPARE(url.scheme(), QStringLiteral("tel"));
            QVERIFY2(!url.hasQuery() && !url.hasFragment(), qPrintable(url.toString()));
        }
    }

private:
    // Triggers a menu entry or clicks a control, found by object names from the tab down.
    void tap(QWidget *tab, const QString &control) {
        // Each name is searched for beneath the object found before it. That picks the right one
        // where names repeat: "vendorCard_5103/vendorMenu_delete" finds the entry of that card and
        // no other.
        QObject *target = tab;
        for (const QString &name : control.split(QLatin1Char('/'))) {
            target = target->findChild<QObject *>(name);
            QVERIFY2(target, qPrintable(name));
        }
        // Actions are not widgets and cannot be clicked, so a menu entry is triggered directly,
        // without opening its menu.
        if (auto *action = qobject_cast<QAction *>(target)) {
            action->trigger();
            return;
        }
        auto *w = qobject_cast<QWidget *>(target);
        // A widget that has just been shown may not have its size yet, and the click is aimed at
        // its middle, so it waits for the layout first.
        QTRY_VERIFY(w->height() > 0);
        QTest::mouseClick(w, Qt::LeftButton);
    }

    template <typename Row>
    Row *row(QWidget *tab, const char *name) {
        // Finds a row by type and name together. The check macros return without a value, which a
        // function that returns a pointer cannot do, so a missing row ends the whole run with its
        // name.
        auto *found = tab->findChild<Row *>(QLatin1String(name));
        if (!found)
            qFatal("no %s", name);
        return found;
    }

    QWidget *openHandover(QWidget *tab) {
        tap(tab, QStringLiteral("vendorCard_5101/vendorHandover"));
        // Expects to be the only panel open, so a test must not have another one up when it calls
        // this.
        if (!QTest::qWaitFor([this] { return f->nav->panels().size() == 1; }))
            qFatal("the hand-over did not open");
        return f->nav->panels().first();
    }

    // Needs a message on screen: callers wait for the snack bar first, as it is used here without
    // a check.
    QString snackText() const {
        return f->nav->snackBar()->findChild<QLabel *>(QStringLiteral("snackText"))->text();
    }

    // Made in init and released in cleanup, so it is valid inside the tests but not in
    // initTestCase.
    std::unique_ptr<OccasionFixture> f;
};

// Provides main with the QApplication that initTestCase themes. The include after it brings in the
// generated meta-object code, needed because the class is declared in a source file and not in a
// header.
QTEST_MAIN(TestVendorsTab)
#include "tst_vendors_tab.moc"
