/*
 * Runs the moderation page in a real navigator window against a loopback service and checks both
 * sides: what the page shows, and which requests reach the service. A test signs in with start(),
 * sets special answers or failures, and then calls open(), whose first read fills the lists. A
 * decision goes from a row's menu through a question to a post, after which the lists are read
 * again. The lists arrive asynchronously, so the tests wait with the QTRY macros and count
 * requests relative to an earlier number.
 */
#include "core/store/events_store.h"
#include "standin/accounts.h"
#include "ui/nav/navigator.h"
#include "ui/nav/overlay.h"
#include "ui/screens/moderation/moderation_row.h"
#include "ui/screens/moderation/moderation_screen.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/spinner.h"

#include "support/loopback.h"
#include "support/posted.h"

#include <QAction>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

// Reading and deciding use different paths, so the requests of each kind can be counted
// separately.
const QString kRead = QStringLiteral("/api/v1/occasions/admin/directory");
const QString kAct = QStringLiteral("/occasions/admin/directory");

// Lists a row's menu entries by the part of their object names after the first underscore:
// "moderationMenu_keep" gives "keep". The order of the menu is kept, so the comparisons check it
// too.
QStringList entries(ModerationRow *row) {
    QStringList out;
    for (const QAction *action : row->findChild<QWidget *>(QStringLiteral("moderationMenuButton"))->actions())
        out << action->objectName().section('_', 1);
    return out;
}

} // namespace

// The owner's moderation page over the stand-in: who may see it, what it lists and what each
// decision sends.
class TestModeration : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }
    void cleanup() {
        // Reads and posts still running end (their reports too) before the service goes.
        if (lb)
            QTRY_VERIFY(lb->api->findChildren<QNetworkReply *>().isEmpty());
        // A finished reply may still set off work in the event loop; this pause lets it run while
        // the service and the store exist.
        QTest::qWait(50);
        // Taken down from the user inward: the screens use the store, and the store holds raw
        // pointers to the session and preferences that belong to lb.
        nav.reset();
        QCoreApplication::sendPostedEvents();
        store.reset();
        lb.reset();
    }

    void nonOwnerIsTurnedAway() {
        start(standin::kDemoUser, standin::kDemoPassword);
        ModerationScreen *screen = open();
        // Checked without waiting, as open() returns before the read is answered.
        // isVisibleTo(screen) asks about visibility within the page, so the result does not depend
        // on whether the page itself is on show yet.
        QVERIFY(screen->findChild<Spinner *>()->isVisibleTo(screen));
        auto *empty = screen->findChild<EmptyState *>(QStringLiteral("moderationEmpty"));
        QTRY_VERIFY(empty->isVisibleTo(screen));
        QCOMPARE(empty->text(), QStringLiteral("This is for the platform owner only."));
        QVERIFY(!screen->findChild<Spinner *>()->isVisibleTo(screen));
    }

    // An owner who cannot reach the service is told so, not turned away.
    void offlineOwnerSeesTheOfflineText() {
        start(standin::kOwnerUser, standin::kOwnerPassword);
        // Set after the login, which needs a working service, and before open(), which leads to
        // the first read.
        lb->service.fail(kRead, {standin::Failure::Drop});
        ModerationScreen *screen = open();
        auto *empty = screen->findChild<EmptyState *>(QStringLiteral("moderationEmpty"));
        QTRY_VERIFY(empty->isVisibleTo(screen));
        QCOMPARE(empty->text(), EventsStore::kOfflineText);
    }

    void ownerSeesTheReportedReviewsAndTheVendors() {
        start(standin::kOwnerUser, standin::kOwnerPassword);
        ModerationScreen *screen = open();
        // The page starts with the reported reviews only, here two of four, and puts their number
        // on the button.
        QTRY_COMPARE(screen->reviewRows().size(), size_t(2));
        QCOMPARE(lb->service.requestsTo(kRead).first().query, QStringLiteral("show=reported"));
        QCOMPARE(button(screen, "moderationReported")->text(), QStringLiteral("Reported (2)"));
        ModerationRow *hidden = screen->reviewRows()[0];
        QCOMPARE(hidden->title(), QStringLiteral("Rangoli Events · ★★★"));
        QCOMPARE(hidden->lines(), QStringLiteral("Lovely mandap, but the stage was late by an hour.\n"
                                                 "A family in Whitefield (kavya.r) · ⚑ 3 · hidden"));
        // A review that is hidden already is not offered "hide"; the visible one in the next row
        // has it between "keep" and "delete".
        QCOMPARE(entries(hidden), (QStringList{"keep", "delete"}));
        QCOMPARE(entries(screen->reviewRows()[1]), (QStringList{"keep", "hide", "delete"}));

        const std::vector<ModerationRow *> vendors = screen->vendorRows();
        QCOMPARE(vendors.size(), size_t(4));
        QCOMPARE(vendors[0]->lines(), QStringLiteral("Bengaluru · ★ 4.7 (23) · ⚑ 1"));
        // With nothing to tell, the line holds a single space and not an empty text.
        QCOMPARE(vendors[2]->lines(), QStringLiteral(" ")); // no rating, no reports
        // Muting marks a vendor as hidden; missing details alone do not cause it, as this row
        // shows.
        QVERIFY(!vendors[2]->isTitleMuted());
        QVERIFY(vendors[3]->isTitleMuted()); // hidden from the directory
        // Vendors have no "keep": a hidden one can be shown and a visible one hidden, and both can
        // be deleted.
        QCOMPARE(entries(vendors[3]), (QStringList{"show", "delete"}));
        QCOMPARE(entries(vendors[0]), (QStringList{"hide", "delete"}));

        // The other filter is a new request with show=all and not a change to the rows at hand.
        QTest::mouseClick(button(screen, "moderationAll"), Qt::LeftButton);
        QTRY_COMPARE(screen->reviewRows().size(), size_t(4));
        QCOMPARE(lb->service.requestsTo(kRead).last().query, QStringLiteral("show=all"));
    }

    void nothingReported() {
        start(standin::kOwnerUser, standin::kOwnerPassword);
        // The answer has an empty list of reviews and no vendors at all; the page has to cope with
        // the absent key, say that there is nothing to look at and still show the vendors'
        // section.
        lb->service.answer(kRead,
                           standin::Reply::json(json::object{{"reviews", json::array()}, {"pending", 0}}));
        ModerationScreen *screen = open();
        auto *nothing = screen->findChild<QLabel *>(QStringLiteral("moderationNothing"));
        QTRY_VERIFY(nothing->isVisibleTo(screen));
        QCOMPARE(nothing->text(), QStringLiteral("Nothing to look at."));
        QCOMPARE(button(screen, "moderationReported")->text(), QStringLiteral("Reported (0)"));
        QVERIFY(screen->findChild<QWidget *>(QStringLiteral("moderationVendors"))->isVisibleTo(screen));
    }

    // A row's object name carries its kind and number, which come back in the post:
    // "moderationReview_9003" leads to what=review and rid=9003. The field show repeats the filter
    // in force, so a row with all set expects show=all, for vendors too. Deleting asks a full
    // question, while the other decisions use their own name as the title.
    void decisionsPost_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("act");
        QTest::addColumn<bool>("all");       // "All reviews" chosen first
        QTest::addColumn<QString>("answer"); // the question's button
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("fields"); // empty: nothing is posted

        QTest::newRow("keep a hidden review")
            << "moderationReview_9003"
            << "keep" << false << "confirmYes"
            << "Keep" << QStringList{"what=review", "rid=9003", "act=keep", "show=reported"};
        QTest::newRow("hide a review")
            << "moderationReview_9004"
            << "hide" << false << "confirmYes"
            << "Hide" << QStringList{"what=review", "rid=9004", "act=hide", "show=reported"};
        QTest::newRow("delete a review, all shown")
            << "moderationReview_9001"
            << "delete" << true << "confirmYes"
            << "Delete this review?" << QStringList{"what=review", "rid=9001", "act=delete", "show=all"};
        QTest::newRow("delete a review, not confirmed") << "moderationReview_9004"
                                                        << "delete" << false << "confirmCancel"
                                                        << "Delete this review?" << QStringList();
        QTest::newRow("show a vendor")
            << "moderationVendor_7004"
            << "show" << false << "confirmYes"
            << "Show" << QStringList{"what=vendor", "rid=7004", "act=show", "show=reported"};
        QTest::newRow("hide a vendor")
            << "moderationVendor_7002"
            << "hide" << true << "confirmYes"
            << "Hide" << QStringList{"what=vendor", "rid=7002", "act=hide", "show=all"};
        QTest::newRow("delete a vendor")
            << "moderationVendor_7001"
            << "delete" << false << "confirmYes"
            << "Delete this vendor and all its reviews?"
            << QStringList{"what=vendor", "rid=7001", "act=delete", "show=reported"};
    }

    // Each decision asks first, posts, reports "Done" and reads the lists again.
    void decisionsPost() {
        QFETCH(QString, row);
        QFETCH(QString, act);
        QFETCH(bool, all);
        QFETCH(QString, answer);
        QFETCH(QString, question);
        QFETCH(QStringList, fields);
        start(standin::kOwnerUser, standin::kOwnerPassword);
        ModerationScreen *screen = open();
        // The vendors' rows tell that the first read has been answered; before that there is no
        // row to find.
        QTRY_VERIFY(!screen->vendorRows().empty());
        if (all) {
            QTest::mouseClick(button(screen, "moderationAll"), Qt::LeftButton);
            // Waiting for all four reviews makes sure that the second read is over before reads
            // are counted below.
            QTRY_COMPARE(screen->reviewRows().size(), size_t(4));
        }
        // Counted after any change of filter, so that exactly one further read can be put down to
        // the decision: from 1 read the test waits for 2.
        const qsizetype reads = lb->service.requestsTo(kRead).size();
        auto *target = screen->findChild<ModerationRow *>(row);
        QVERIFY(target);
        // The entry is looked up inside the target row, because the rows use the same names for
        // their entries. It is triggered directly, without opening the menu.
        target->findChild<QAction *>(QStringLiteral("moderationMenu_") + act)->trigger();
        QTRY_COMPARE(nav->panels().size(), 1);
        QCOMPARE(qobject_cast<DialogPanel *>(nav->panels().first())->titleLabel()->text(), question);
        QTest::mouseClick(nav->panels().first()->findChild<QPushButton *>(answer), Qt::LeftButton);
        // The cancelled question: once the panel has gone, pending events are handled so that a
        // post set off by mistake would have its chance to show, and then none may have arrived.
        if (fields.isEmpty()) {
            QTRY_VERIFY(nav->panels().isEmpty());
            QCoreApplication::processEvents();
            QVERIFY(lb->service.requestsTo(kAct).isEmpty());
            return;
        }
        QTRY_COMPARE(lb->service.requestsTo(kAct).size(), 1);
        // The fields are compared as a list, so their order counts as well as their values.
        QCOMPARE(pairs(lb->service.requestsTo(kAct).first().fields), fields);
        QTRY_COMPARE(lb->service.requestsTo(kRead).size(), reads + 1);
        QTRY_VERIFY(nav->snackBar());
        QCOMPARE(nav->snackBar()->findChild<QLabel *>(QStringLiteral("snackText"))->text(),
                 QStringLiteral("Done"));
    }

    // A refused decision shows the service's words in red and the lists are read again.
    void refusedDecision() {
        start(standin::kOwnerUser, standin::kOwnerPassword);
        ModerationScreen *screen = open();
        QTRY_VERIFY(!screen->vendorRows().empty());
        // Set once the lists are there, so that only the post is refused. The text in "error" is
        // what the snack bar has to show in place of "Done".
        lb->service.fail(kAct, {standin::Failure::Answer, 409, R"({"error": "Already decided."})"});
        const qsizetype reads = lb->service.requestsTo(kRead).size();
        screen->findChild<ModerationRow *>(QStringLiteral("moderationVendor_7002"))
            ->findChild<QAction *>(QStringLiteral("moderationMenu_hide"))
            ->trigger();
        QTRY_COMPARE(nav->panels().size(), 1);
        QTest::mouseClick(nav->panels().first()->findChild<QPushButton *>(QStringLiteral("confirmYes")),
                          Qt::LeftButton);
        QTRY_VERIFY(nav->snackBar());
        QCOMPARE(nav->snackBar()->findChild<QLabel *>(QStringLiteral("snackText"))->text(),
                 QStringLiteral("Already decided."));
        // The property "bad" marks the bar as an error; a test can read it without looking at
        // colours.
        QVERIFY(nav->snackBar()->property("bad").toBool());
        QTRY_COMPARE(lb->service.requestsTo(kRead).size(), reads + 1);
        QCOMPARE(screen->vendorRows().size(), size_t(4)); // the lists stay
    }

private:
    // The login comes before the store is made, so the store starts with a signed-in session. The
    // plain root page gives the navigator something to push the moderation page onto, and the wait
    // makes sure the window is on screen before a test clicks in it.
    void start(const char *user, const char *password) {
        lb = std::make_unique<Loopback>();
        QVERIFY(await(lb->session->login(QString::fromLatin1(user), QString::fromLatin1(password))).ok);
        store = std::make_unique<EventsStore>(lb->session.get(), lb->prefs.get());
        nav = std::make_unique<Navigator>();
        nav->resize(480, 800);
        nav->setRoot(new Page);
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
    }

    // Returns at once with the read still open, so a test can look at the spinner first. The
    // pointer serves until cleanup() resets the navigator.
    ModerationScreen *open() {
        auto *screen = new ModerationScreen(store.get());
        nav->push(screen);
        return screen;
    }

    static QPushButton *button(QWidget *screen, const char *name) {
        return screen->findChild<QPushButton *>(QLatin1String(name));
    }

    // Declared in the order of dependence: should cleanup() not reset them, they are destroyed in
    // reverse, with the navigator first and the service last.
    std::unique_ptr<Loopback> lb;
    std::unique_ptr<EventsStore> store;
    std::unique_ptr<Navigator> nav;
};

QTEST_MAIN(TestModeration)
#include "tst_moderation.moc"
