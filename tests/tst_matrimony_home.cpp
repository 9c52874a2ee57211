#include "support/screen_fixture.h"

#include "support/await.h"

#include "core/i18n/i18n.h"
#include "core/matri/matri_home.h"
#include "core/store/doc_reader.h"

#include "ui/screens/matrimony/card_list.h"
#include "ui/screens/matrimony/matri_card.h"
#include "ui/screens/matrimony/matri_profile_screen.h"
#include "ui/screens/matrimony/matrimony_screen.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/fitted_tab_bar.h"
#include "ui/widgets/pill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using standin::Failure;

namespace {

const QString kPath = QStringLiteral("/api/v1/occasions/matrimony");

// The form fields of a request as "name=value" in the order sent.
QStringList pairs(const standin::Request &req) {
    QStringList out;
    for (const auto &[name, value] : req.fields)
        out << name + QLatin1Char('=') + value;
    return out;
}

} // namespace

namespace {

// A search answer of `count` profiles in a scroll area a phone screen high.
struct LongAnswer {
    explicit LongAnswer(int count) {
        scroll.setWidgetResizable(true);
        auto *content = new QWidget;
        auto *column = new QVBoxLayout(content);
        cards = new CardList(&scroll, [](qint64) {});
        column->addWidget(cards);
        column->addStretch(1);
        scroll.setWidget(content);
        scroll.resize(420, 700);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        json::array answer;
        for (int i = 0; i < count; ++i)
            answer.push_back(json::object{{"id", 1000 + i},
                                          {"name", "Profile " + std::to_string(i)},
                                          {"age", 24 + i % 12},
                                          {"city", "Pune"},
                                          {"marital", "never"},
                                          {"court_case", i % 5 ? "" : "one_open"}});
        cards->show(readProfileCards(answer, json::object{}));
    }
    QScrollBar *bar() const { return scroll.verticalScrollBar(); }
    // Scrolls and lets the list make and release its cards.
    void scrollTo(int value) {
        for (int i = 0; i < 3; ++i) {
            bar()->setValue(value);
            QTest::qWait(20);
        }
    }
    // Scrolls to the foot, again while the cards made find their heights and the list its length.
    void scrollToEnd() {
        for (int i = 0; i < 50 && !(bar()->value() == bar()->maximum() && endShown()); ++i) {
            bar()->setValue(bar()->maximum());
            QTest::qWait(20);
        }
    }
    bool endShown() const {
        const std::vector<MCard *> shown = cards->cards();
        return !shown.empty() && shown.back()->profileId() == 1000 + cards->total() - 1 &&
               !shown.back()->visibleRegion().isEmpty();
    }
    // The card whose top stands nearest below the view's top.
    const MCard *cardAtTop() const {
        const MCard *best = nullptr;
        for (const MCard *card : cards->cards()) {
            const int y = card->mapTo(scroll.viewport(), QPoint()).y();
            if (y >= 0 && (!best || y < best->mapTo(scroll.viewport(), QPoint()).y()))
                best = card;
        }
        return best;
    }

    QScrollArea scroll;
    CardList *cards;
};

} // namespace

class TestMatrimonyHome : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> f;
    QPointer<MatrimonyScreen> screen;

    standin::Service &service() { return f->net.service; }

    // The raw queries of the home reads so far, in order.
    QStringList queries() const {
        QStringList out;
        for (const standin::Request &req : f->net.service.requestsTo(kPath))
            out << req.query;
        return out;
    }

    void open() {
        screen = new MatrimonyScreen(f->store.get());
        f->showRoot(screen);
        QTRY_VERIFY(screen->findChild<QWidget *>(QStringLiteral("matriData"))->isVisible());
    }

    // A widget of the page, its app bar included.
    template <typename W = QWidget>
    W *child(const QString &name) const {
        W *found = f->nav->findChild<W *>(name);
        if (!found)
            qFatal("no %s", qPrintable(name));
        return found;
    }

    // The first control of that name on screen, top to bottom.
    template <typename W = QPushButton>
    W *shown(const QString &name) const {
        const QList<W *> found = laidOut<W>(screen, name);
        if (found.isEmpty())
            qFatal("no %s shown", qPrintable(name));
        return found.first();
    }

    void showTab(int index) {
        child<FittedTabBar>(QStringLiteral("matriTabs"))->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }

    QWidget *openSheet() {
        QTest::mouseClick(child<QPushButton>(QStringLiteral("openFilters")), Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return f->nav->panels().size() == 1; }))
            qFatal("the filter sheet did not open");
        return f->panel();
    }

    // Waits until the home has been read n times and drawn.
    void waitForReads(int n) {
        QTRY_COMPARE(service().requestsTo(kPath).size(), n);
        QTRY_VERIFY(!screen->findChild<QWidget *>(QStringLiteral("matriSpinner"))->isVisible());
        QTest::qWait(50);
    }

    // Sets the controls of the sheet: "key=text" for text fields, "key:value" for choices
    // (by option value), "key" for ticks.
    static void fill(QWidget *sheet, const QStringList &entries) {
        for (const QString &entry : entries) {
            if (entry.contains(QLatin1Char('='))) {
                sheet->findChild<QLineEdit *>(QStringLiteral("filter_") + entry.section('=', 0, 0))
                    ->setText(entry.section('=', 1));
            } else if (entry.contains(QLatin1Char(':'))) {
                auto *choice =
                    sheet->findChild<QComboBox *>(QStringLiteral("filter_") + entry.section(':', 0, 0));
                choice->setCurrentIndex(choice->findData(entry.section(':', 1)));
            } else {
                sheet->findChild<QCheckBox *>(QStringLiteral("filter_") + entry)->setChecked(true);
            }
        }
    }

    void search(const QStringList &entries) {
        QWidget *sheet = openSheet();
        fill(sheet, entries);
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("filterSearch")), Qt::LeftButton);
    }

private Q_SLOTS:
    void init() { f = std::make_unique<ScreenFixture>(); }
    void cleanup() {
        service().clearFailures();
        service().release();
        // Reads started by the last step end before the client goes.
        for (DocReader *reader : f->nav->findChildren<DocReader *>())
            QVERIFY(QTest::qWaitFor([reader] { return !reader->loading(); }, 5000));
        QTest::qWait(50);
        f.reset();
    }

    // The first read lets the service choose the acting profile; every later one sends the
    // me_id it answered.
    void actingProfileFollowsTheService() {
        open();
        QCOMPARE(queries(), QStringList{QString()});
        QCOMPARE(screen->actingProfileId(), std::optional<qint64>(1));
        QTest::mouseClick(child<QToolButton>(QStringLiteral("matriRefresh")), Qt::LeftButton);
        waitForReads(2);
        QCOMPARE(queries().last(), QStringLiteral("as=1"));
    }

    void filterQuery_data() {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("button");
        QTest::newRow("every filter, in order, trimmed and encoded")
            << QStringList{"q=C++ & Java", "diet:Vegetarian", "health_declared", "age_max=thirty",
                           "verified",     "age_min= 25 ",    "religion=Hindu",  "community=Maratha",
                           "place=Pune",   "education=B.E.",  "gender:female",   "marital:never",
                           "clean",        "health_open"}
            << "age_min=25&age_max=thirty&religion=Hindu&community=Maratha&place=Pune&education=B.E.&"
               "q=C%2B%2B+%26+Java&gender=female&marital=never&diet=Vegetarian&verified=1&clean=1&"
               "health_open=1&health_declared=1&as=1"
            << "Filters (14)";
        QTest::newRow("blanks, empty choices and ticks off add nothing")
            << QStringList{"religion=   ", "gender:", "diet:"} << "as=1"
            << "Filters";
        QTest::newRow("a plus sign survives") << QStringList{"q=C++", "clean"} << "q=C%2B%2B&clean=1&as=1"
                                              << "Filters (2)";
    }
    void filterQuery() {
        QFETCH(QStringList, entries);
        QFETCH(QString, query);
        QFETCH(QString, button);
        open();
        search(entries);
        waitForReads(2);
        QCOMPARE(queries().last(), query);
        QCOMPARE(child<QPushButton>(QStringLiteral("openFilters"))->text(), button);
    }

    // Reopening shows the filters in force; "Clear" empties them all and reads again.
    void clearEmptiesEveryFilter() {
        open();
        search({"religion=Hindu", "marital:never", "verified"});
        waitForReads(2);
        QCOMPARE(child<QPushButton>(QStringLiteral("openFilters"))->text(), QStringLiteral("Filters (3)"));
        QWidget *sheet = openSheet();
        QCOMPARE(sheet->findChild<QLineEdit *>(QStringLiteral("filter_religion"))->text(),
                 QStringLiteral("Hindu"));
        QCOMPARE(sheet->findChild<QComboBox *>(QStringLiteral("filter_marital"))->currentData().toString(),
                 QStringLiteral("never"));
        QVERIFY(sheet->findChild<QCheckBox *>(QStringLiteral("filter_verified"))->isChecked());
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("filterClear")), Qt::LeftButton);
        waitForReads(3);
        QCOMPARE(queries().last(), QStringLiteral("as=1"));
        QCOMPARE(child<QPushButton>(QStringLiteral("openFilters"))->text(), QStringLiteral("Filters"));
        sheet = openSheet();
        QVERIFY(sheet->findChild<QLineEdit *>(QStringLiteral("filter_religion"))->text().isEmpty());
        QCOMPARE(sheet->findChild<QComboBox *>(QStringLiteral("filter_marital"))->currentIndex(), 0);
        QVERIFY(!sheet->findChild<QCheckBox *>(QStringLiteral("filter_verified"))->isChecked());
    }

    // Dismissing the sheet keeps the old filters and reads nothing.
    void dismissingKeepsTheFilters() {
        open();
        search({"place=Pune"});
        waitForReads(2);
        QWidget *sheet = openSheet();
        fill(sheet, {"place=Delhi", "clean"});
        QTest::keyClick(sheet, Qt::Key_Escape);
        QTRY_VERIFY(f->nav->panels().isEmpty());
        QTest::qWait(100);
        QCOMPARE(service().requestsTo(kPath).size(), 2);
        QCOMPARE(screen->filters(), (Fields{{QStringLiteral("place"), QStringLiteral("Pune")}}));
    }

    // The answer to an older read never replaces a newer one.
    void olderAnswerNeverReplacesNewer() {
        open();
        const int all = child<CardList>(QStringLiteral("matriResults"))->total();
        QVERIFY(all > 1);
        service().fail(kPath, {Failure::Hold, 0, {}, {}, 1});
        QTest::mouseClick(child<QToolButton>(QStringLiteral("matriRefresh")), Qt::LeftButton);
        QTRY_COMPARE(service().requestsTo(kPath).size(), 2);
        search({"q=Priya"});
        QTRY_COMPARE(child<CardList>(QStringLiteral("matriResults"))->total(), 1);
        service().release();
        QTest::qWait(300);
        QCOMPARE(child<CardList>(QStringLiteral("matriResults"))->total(), 1);
        QCOMPARE(screen->actingProfileId(), std::optional<qint64>(1));
    }

    // With two own profiles the selector changes the acting profile; one not live says so.
    void actingAsAnotherProfile() {
        open();
        auto *choice = child<QComboBox>(QStringLiteral("actingAs"));
        QVERIFY(choice->isVisible());
        QVERIFY(!child<QLabel>(QStringLiteral("actingPending"))->isVisible());
        const int rohan = choice->findData(2);
        choice->setCurrentIndex(rohan);
        Q_EMIT choice->activated(rohan);
        waitForReads(2);
        QCOMPARE(queries().last(), QStringLiteral("as=2"));
        QCOMPARE(screen->actingProfileId(), std::optional<qint64>(2));
        auto *pending = child<QLabel>(QStringLiteral("actingPending"));
        QTRY_VERIFY(pending->isVisible());
        QVERIFY(pending->text().startsWith(QStringLiteral("⏳ Rohan (our son): ")));
    }

    // "Search as this profile" shows the Search tab before the new document arrives.
    void searchAsShowsSearchAtOnce() {
        open();
        showTab(3);
        service().fail(kPath, {Failure::Hold, 0, {}, {}, 1});
        const QList<QToolButton *> menus =
            laidOut<QToolButton>(screen, QStringLiteral("ownProfileMenuButton"));
        QCOMPARE(menus.size(), 2);
        menus[1]->menu()->findChild<QAction *>(QStringLiteral("menu_as"))->trigger();
        QCOMPARE(child<FittedTabBar>(QStringLiteral("matriTabs"))->currentIndex(), 0);
        QTRY_COMPARE(service().requestsTo(kPath).size(), 2);
        QCOMPARE(queries().last(), QStringLiteral("as=2"));
    }

    // A card opens the profile as the acting profile; the home reads again when it closes.
    void cardOpensProfile() {
        open();
        QTRY_VERIFY(!laidOut<MCard>(screen, QStringLiteral("matriCard")).isEmpty());
        MCard *card = laidOut<MCard>(screen, QStringLiteral("matriCard")).first();
        const qint64 id = card->profileId();
        QTest::mouseClick(card, Qt::LeftButton);
        QTRY_VERIFY(f->top<MatriProfileScreen>());
        QCOMPARE(f->top<MatriProfileScreen>()->profileId(), id);
        const QString path = QStringLiteral("/api/v1/occasions/matrimony/p/%1").arg(id);
        QTRY_COMPARE(service().requestsTo(path).size(), 1);
        QCOMPARE(service().requestsTo(path).first().query, QStringLiteral("as=1"));
        f->nav->pop();
        waitForReads(2);
    }

    void actions_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("accept") << 1 << "interestAccept"
                                << ""
                                << "/occasions/matrimony/interest/501" << QStringList{"act=accept", "as=1"};
        QTest::newRow("decline") << 1 << "interestDecline"
                                 << ""
                                 << "/occasions/matrimony/interest/501" << QStringList{"act=decline", "as=1"};
        QTest::newRow("withdraw") << 1 << "interestWithdraw"
                                  << ""
                                  << "/occasions/matrimony/interest/503"
                                  << QStringList{"act=withdraw", "as=1"};
        QTest::newRow("hide at once") << 3 << "menu_hide"
                                      << ""
                                      << "/occasions/matrimony/mine/1" << QStringList{"act=hide", "as=1"};
        QTest::newRow("delete, confirmed")
            << 3 << "menu_delete"
            << "confirmYes"
            << "/occasions/matrimony/mine/1" << QStringList{"act=delete", "as=1"};
        QTest::newRow("delete, not confirmed") << 3 << "menu_delete"
                                               << "confirmCancel"
                                               << "" << QStringList();
        QTest::newRow("unblock at once") << 3 << "unblock"
                                         << ""
                                         << "/occasions/matrimony/p/104/block" << QStringList{"as=1"};
    }
    void actions() {
        QFETCH(int, tab);
        QFETCH(QString, control);
        QFETCH(QString, confirm);
        QFETCH(QString, path);
        QFETCH(QStringList, fields);
        // One blocked profile for "Unblock".
        QVERIFY(await(f->store->act(QStringLiteral("/occasions/matrimony/p/104/block"), {{"as", "1"}})).ok);
        open();
        showTab(tab);
        service().clearRequests();
        if (control.startsWith(QLatin1String("menu_")))
            laidOut<QToolButton>(screen, QStringLiteral("ownProfileMenuButton"))
                .first()
                ->menu()
                ->findChild<QAction *>(control)
                ->trigger();
        else
            QTest::mouseClick(shown(control), Qt::LeftButton);
        if (!confirm.isEmpty()) {
            QTRY_COMPARE(f->nav->panels().size(), 1);
            QTest::mouseClick(f->panel()->findChild<QPushButton *>(confirm), Qt::LeftButton);
        }
        if (path.isEmpty()) {
            QTest::qWait(200);
            for (const standin::Request &req : service().requests())
                QVERIFY2(req.method != "POST", qPrintable(req.path));
            return;
        }
        QTRY_VERIFY(!service().requestsTo(path).isEmpty());
        QCOMPARE(pairs(service().requestsTo(path).first()), fields);
        QCOMPARE(service().requestsTo(path).size(), 1);
        // The outcome is shown and the home read again.
        QTRY_VERIFY(!service().requestsTo(kPath).isEmpty());
        QTRY_VERIFY(f->nav->snackBar());
    }

    // A button that posts is disabled while its post runs: a double click posts once.
    void doubleClickPostsOnce() {
        open();
        showTab(1);
        const QString path = QStringLiteral("/occasions/matrimony/interest/501");
        service().fail(path, {Failure::Hold, 0, {}, {}, -1});
        QPushButton *accept = shown(QStringLiteral("interestAccept"));
        QTest::mouseClick(accept, Qt::LeftButton);
        QVERIFY(!accept->isEnabled());
        QTest::mouseClick(accept, Qt::LeftButton);
        QTRY_COMPARE(service().requestsTo(path).size(), 1);
        service().clearFailures();
        service().release();
        QTRY_VERIFY(service().requestsTo(kPath).size() >= 2);
        QCOMPARE(service().requestsTo(path).size(), 1);
    }

    // A refusal shows the service's message in red; nothing is changed locally, and the lists
    // read again stay on screen.
    void refusalShowsTheServiceMessage_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("accept") << "interestAccept"
                                << "/occasions/matrimony/interest/501"
                                << "This interest is closed.";
        QTest::newRow("withdraw") << "interestWithdraw"
                                  << "/occasions/matrimony/interest/503"
                                  << "This interest cannot be changed now.";
    }
    void refusalShowsTheServiceMessage() {
        QFETCH(QString, control);
        QFETCH(QString, path);
        QFETCH(QString, error);
        open();
        showTab(1);
        service().answer(path,
                         standin::Reply::json(json::object{{"ok", false}, {"error", error.toStdString()}}));
        const qsizetype reads = service().requestsTo(kPath).size();
        QTest::mouseClick(shown(control), Qt::LeftButton);
        QTRY_VERIFY(f->nav->snackBar());
        QTRY_VERIFY(!f->nav->snackBar()->findChildren<QLabel *>().isEmpty());
        QCOMPARE(f->nav->snackBar()->findChildren<QLabel *>().first()->text(), error);
        QVERIFY(f->nav->snackBar()->property("bad").toBool());
        QTRY_COMPARE(service().requestsTo(kPath).size(), reads + 1);
        QTRY_VERIFY(!screen->findChild<DocReader *>()->loading());
        QTRY_VERIFY(!laidOut<MCard>(screen, QString()).isEmpty());
        QTRY_VERIFY(!laidOut<QPushButton>(screen, control).isEmpty());
    }

    // The desk is offered to the platform's owner only; its badge counts the profiles waiting and
    // shows only while one waits.
    void deskButton_data() {
        QTest::addColumn<bool>("owner");
        QTest::addColumn<QString>("pending"); // as sent; empty: not sent
        QTest::addColumn<QString>("badge");   // empty: no badge
        QTest::newRow("three waiting") << true << "3"
                                       << "3";
        QTest::newRow("none waiting") << true << "0"
                                      << "";
        QTest::newRow("no count sent") << true << ""
                                       << "";
        QTest::newRow("not the owner") << false << "3"
                                       << "";
    }
    void deskButton() {
        QFETCH(bool, owner);
        QFETCH(QString, pending);
        QFETCH(QString, badge);
        json::object doc{{"is_owner", owner}, {"me_id", nullptr}, {"my", json::array()}};
        if (!pending.isEmpty())
            doc["pending"] = pending.toInt();
        service().answer(kPath, standin::Reply::json(doc));
        screen = new MatrimonyScreen(f->store.get(),
                                     MatrimonyLinks{.publish = {}, .desk = [] { return new Page; }});
        f->showRoot(screen);
        QTRY_VERIFY(child(QStringLiteral("matriData"))->isVisible());
        auto *desk = child<QToolButton>(QStringLiteral("matriDesk"));
        QCOMPARE(desk->isVisible(), owner);
        auto *count = child<Pill>(QStringLiteral("matriDeskBadge"));
        QCOMPARE(count->isVisible(), !badge.isEmpty());
        if (!badge.isEmpty())
            QCOMPARE(count->text(), badge);
        if (!owner)
            return;
        QCOMPARE(desk->toolTip(), QStringLiteral("Matrimony desk"));
        QTest::mouseClick(desk, Qt::LeftButton);
        QTRY_COMPARE(f->nav->depth(), 2);
    }

    // The own profile's menu follows its status and tick: "Get this profile verified" opens the
    // profile acting as itself, "Show again" posts at once.
    void ownProfileMenu_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("path"); // what the choice asks the service for
        QTest::addColumn<QString>("sent"); // the read's query, or the post's fields
        const QString profile = QStringLiteral("/api/v1/occasions/matrimony/p/1");
        const QString mine = QStringLiteral("/occasions/matrimony/mine/1");
        QTest::newRow("live, not verified")
            << "live" << false
            << QStringList{"menu_see", "menu_verify", "menu_hide", "menu_married", "menu_delete"}
            << "menu_verify" << profile << "as=1";
        QTest::newRow("hidden, verified")
            << "hidden" << true << QStringList{"menu_see", "menu_show", "menu_delete"} << "menu_show" << mine
            << "act=show&as=1";
        QTest::newRow("married, not verified")
            << "married" << false << QStringList{"menu_see", "menu_verify", "menu_show", "menu_delete"}
            << "menu_show" << mine << "act=show&as=1";
        QTest::newRow("another status") << "rejected" << true << QStringList{"menu_see", "menu_delete"} << ""
                                        << ""
                                        << "";
    }
    void ownProfileMenu() {
        QFETCH(QString, status);
        QFETCH(bool, verified);
        QFETCH(QStringList, entries);
        QFETCH(QString, choose);
        QFETCH(QString, path);
        QFETCH(QString, sent);
        json::object doc{{"me_id", 1},
                         {"my", json::array{json::object{{"id", 1},
                                                         {"name", "Ananya"},
                                                         {"status", status.toStdString()},
                                                         {"status_label", "As it stands"},
                                                         {"verified", verified},
                                                         {"views", 4}}}}};
        service().answer(kPath, standin::Reply::json(doc));
        open();
        showTab(3);
        QMenu *menu = shown<QToolButton>(QStringLiteral("ownProfileMenuButton"))->menu();
        QStringList names;
        for (const QAction *action : menu->actions())
            names << action->objectName();
        QCOMPARE(names, entries);
        if (choose.isEmpty())
            return;
        service().clearRequests();
        menu->findChild<QAction *>(choose)->trigger();
        QTRY_VERIFY(!service().requestsTo(path).isEmpty());
        const standin::Request req = service().requestsTo(path).first();
        QCOMPARE(req.method == "GET" ? req.query : pairs(req).join(QLatin1Char('&')), sent);
        if (req.method == "GET")
            QTRY_COMPARE(f->nav->depth(), 2);
        else
            QTRY_VERIFY(!service().requestsTo(kPath).isEmpty());
    }

    // A read again updates the Interests tab in place: it stays where it was scrolled to, the focus
    // stays on the control that had it, and the entry that changed shows its new text.
    void readAgainKeepsScrollAndFocus() {
        const auto homeWithNote = [](const std::string &note) {
            json::array got;
            for (int i = 0; i < 30; ++i)
                got.push_back(json::object{{"iid", 700 + i},
                                           {"note", i == 20 ? note : "Hello " + std::to_string(i)},
                                           {"card", json::object{{"id", 100 + i},
                                                                 {"name", "Profile " + std::to_string(i)},
                                                                 {"age", 27},
                                                                 {"city", "Pune"}}}});
            return json::object{
                {"me_id", 1},
                {"my", json::array{json::object{
                           {"id", 1}, {"name", "Ananya"}, {"status", "live"}, {"status_label", "Live"}}}},
                {"interests",
                 json::object{{"got", got}, {"matched", json::array()}, {"sent", json::array()}}}};
        };
        service().answer(kPath, standin::Reply::json(homeWithNote("We live near you")));
        open();
        showTab(1);
        auto *bar = child<QScrollArea>(QStringLiteral("matriInterests"))->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 1000);
        bar->setValue(bar->maximum() / 2);
        const int at = bar->value();
        const QList<QPushButton *> declines = laidOut<QPushButton>(screen, QStringLiteral("interestDecline"));
        QCOMPARE(declines.size(), 30);
        QPointer<QPushButton> focused = declines[10];
        focused->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(focused->hasFocus());
        service().answer(kPath, standin::Reply::json(homeWithNote("We moved to Nashik")));
        child<QToolButton>(QStringLiteral("matriRefresh"))->click();
        waitForReads(2);
        QTRY_VERIFY([this] {
            const QList<QLabel *> notes = laidOut<QLabel>(screen, QStringLiteral("interestNote")); // one look
            return notes.size() == 30 && notes[20]->text() == QStringLiteral("“We moved to Nashik”");
        }());
        QVERIFY(focused && focused->hasFocus());
        QCOMPARE(bar->value(), at);
    }

    // A user without a profile: the join card, "Publish your profile first." and no "as".
    void userWithoutProfile() {
        json::object doc{{"me_id", nullptr},
                         {"my", json::array()},
                         {"results", json::array()},
                         {"biodata", json::array{json::object{{"id", 31}, {"name", "Asha's biodata"}}}}};
        service().answer(kPath, standin::Reply::json(doc));
        open();
        QTRY_VERIFY(!laidOut<QWidget>(screen, QStringLiteral("joinCard")).isEmpty());
        QVERIFY(!child<QComboBox>(QStringLiteral("actingAs"))->isVisible());
        QVERIFY(child<EmptyState>(QStringLiteral("matriNoResults"))->isVisible());
        showTab(1);
        QTRY_VERIFY(!laidOut<QLabel>(screen, QStringLiteral("publishFirst")).isEmpty());
        QCOMPARE(shown<QLabel>(QStringLiteral("publishFirst"))->text(),
                 QStringLiteral("Publish your profile first."));
        QCOMPARE(shown<QLabel>(QStringLiteral("interestsGotNone"))->text(), QStringLiteral("None waiting."));
        QTest::mouseClick(child<QToolButton>(QStringLiteral("matriRefresh")), Qt::LeftButton);
        waitForReads(2);
        QCOMPARE(queries().last(), QString());
    }

    // A first read that fails shows the offline text; a later failure keeps the document.
    void failedReads() {
        service().fail(kPath, {Failure::Drop, 0, {}, {}, -1});
        screen = new MatrimonyScreen(f->store.get());
        f->showRoot(screen);
        auto *offline = child<EmptyState>(QStringLiteral("matriOffline"));
        QTRY_VERIFY(offline->isVisible());
        QCOMPARE(offline->text(),
                 QStringLiteral("You are offline. This needs the internet — try again when you are online."));
        service().clearFailures();
        QTest::mouseClick(child<QToolButton>(QStringLiteral("matriRefresh")), Qt::LeftButton);
        QTRY_VERIFY(child(QStringLiteral("matriData"))->isVisible());
        service().fail(kPath, {Failure::Answer, 500, "{}", "application/json", 1});
        QTest::mouseClick(child<QToolButton>(QStringLiteral("matriRefresh")), Qt::LeftButton);
        waitForReads(3);
        QVERIFY(child(QStringLiteral("matriData"))->isVisible());
        QVERIFY(!offline->isVisible());
    }

    void cardLines_data() {
        QTest::addColumn<QString>("marital");
        QTest::addColumn<QString>("courtCase");
        QTest::addColumn<bool>("clean");
        QTest::addColumn<QString>("faith");
        QTest::addColumn<bool>("warning");
        QTest::newRow("never married shows no status") << "never"
                                                       << "" << true << "Hindu · Maratha" << false;
        QTest::newRow("divorced shows its label") << "divorced"
                                                  << "" << true << "Hindu · Maratha · Divorced" << false;
        QTest::newRow("no case declared, not clean: no warning") << "never"
                                                                 << "" << false << "Hindu · Maratha" << false;
        QTest::newRow("a case declared, not clean: warning")
            << "never"
            << "one_open" << false << "Hindu · Maratha" << true;
    }
    void cardLines() {
        QFETCH(QString, marital);
        QFETCH(QString, courtCase);
        QFETCH(bool, clean);
        QFETCH(QString, faith);
        QFETCH(bool, warning);
        MCard card;
        const json::object opts{{"marital", json::array{json::array{"never", "Never married"},
                                                        json::array{"divorced", "Divorced"}}}};
        card.draw(readProfileCard(json::object{{"id", 7},
                                               {"name", "<b>Asha</b>"},
                                               {"age", 27},
                                               {"city", "Pune"},
                                               {"religion", "Hindu"},
                                               {"community", "Maratha"},
                                               {"marital", marital.toStdString()},
                                               {"court_case", courtCase.toStdString()},
                                               {"clean", clean}},
                                  opts));
        card.show();
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("cardFaith"))->text(), faith);
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("cardWarning"))->isVisible(), warning);
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("cardBasics"))->text(),
                 QStringLiteral("27 years · Pune"));
        // What another family wrote is shown as it is, never as markup.
        auto *name = card.findChild<QLabel *>(QStringLiteral("cardName"));
        QCOMPARE(name->text(), QStringLiteral("<b>Asha</b>"));
        QCOMPARE(name->textFormat(), Qt::PlainText);
    }

    // Without a photo the box shows the bride or groom sign (nothing covers it), and the note
    // under it is shown whole.
    void cardWithoutPhotoShowsItsSign_data() {
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("sign");
        QTest::newRow("bride") << "female"
                               << "👰";
        QTest::newRow("groom") << "male"
                               << "🤵";
    }
    void cardWithoutPhotoShowsItsSign() {
        QFETCH(QString, gender);
        QFETCH(QString, sign);
        MCard card;
        card.draw(readProfileCard(json::object{{"id", 7},
                                               {"name", "Asha"},
                                               {"age", 27},
                                               {"gender", jsontext::jstr(gender)},
                                               {"photo", nullptr},
                                               {"photo_later", true}},
                                  {}));
        card.resize(380, card.sizeHint().height());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QWidget *picture = card.findChild<QWidget *>(QStringLiteral("profilePicture"));
        QVERIFY(!picture->isVisible());
        QCOMPARE(picture->parentWidget()->accessibleName(), sign);
        auto *later = card.findChild<QLabel *>(QStringLiteral("photoLater"));
        QVERIFY(later->isVisible());
        QCOMPARE(later->text(), QStringLiteral("Photo after acceptance"));
        QVERIFY2(
            later->height() >= later->heightForWidth(later->width()),
            qPrintable(
                QStringLiteral("%1 < %2").arg(later->height()).arg(later->heightForWidth(later->width()))));
    }

    // An own profile's card is the row alone: no empty title above it.
    void ownProfileCardHasNoTitle() {
        open();
        showTab(3);
        QWidget *card = shown<QWidget>(QStringLiteral("ownProfile"));
        QWidget *name = card->findChild<QWidget *>(QStringLiteral("ownProfileName"));
        QVERIFY(name->mapTo(card, QPoint()).y() < 24);
    }

    // The status of an own profile, as the service words it, is shown in the chosen language.
    void ownProfileStatusFollowsTheLanguage_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hindi");
        QTest::newRow("live") << "Live"
                              << "सक्रिय";
        QTest::newRow("hidden") << "Hidden"
                                << "छिपी हुई";
        QTest::newRow("married") << "Married"
                                 << "विवाहित";
    }
    void ownProfileStatusFollowsTheLanguage() {
        QFETCH(QString, label);
        QFETCH(QString, hindi);
        QFile catalogue(QStringLiteral(":/assets/i18n.json"));
        QVERIFY(catalogue.open(QIODevice::ReadOnly));
        initI18n(QString::fromUtf8(catalogue.readAll()), nullptr);
        const auto english = qScopeGuard([] { setLang(QStringLiteral("en")); });
        setLang(QStringLiteral("hi"));
        json::object doc{{"me_id", 1},
                         {"my", json::array{json::object{{"id", 1},
                                                         {"name", "Ananya"},
                                                         {"status", "live"},
                                                         {"status_label", label.toStdString()},
                                                         {"verified", false},
                                                         {"views", 4}}}}};
        service().answer(kPath, standin::Reply::json(doc));
        open();
        showTab(3);
        QCOMPARE(shown<QLabel>(QStringLiteral("ownProfileStatus"))->text(),
                 hindi + QStringLiteral(" · 👁 4"));
    }

    // A long answer holds only the cards near the view; scrolling away and back finds every card
    // where it stood.
    void longAnswerHoldsCardsNearTheView() {
        LongAnswer list(200);
        QTest::qWait(50);
        const std::vector<MCard *> first = list.cards->cards();
        QVERIFY(!first.empty() && first.size() < 40);
        QCOMPARE(first.front()->profileId(), 1000);
        const int total = list.bar()->maximum();
        QVERIFY2(total > 200 * 80, qPrintable(QString::number(total)));

        list.scrollToEnd();
        QVERIFY(list.endShown());
        QVERIFY(list.cards->cards().size() < 40);

        list.scrollTo(list.bar()->maximum() / 2);
        const MCard *middle = list.cardAtTop();
        QVERIFY(middle);
        const qint64 id = middle->profileId();
        const int at = middle->mapTo(list.scroll.viewport(), QPoint()).y();
        list.scrollTo(0);
        QCOMPARE(list.cards->cards().front()->profileId(), 1000);
        list.scrollTo(list.bar()->maximum() / 2);
        const MCard *again = list.cardAtTop();
        QVERIFY(again);
        QCOMPARE(again->profileId(), id);
        QCOMPARE(again->mapTo(list.scroll.viewport(), QPoint()).y(), at);
    }

    // A card with the keyboard focus that is scrolled far away goes and gives the focus up; the
    // view stays where it was scrolled to, and only the cards near it are made.
    void focusedCardScrolledAway() {
        LongAnswer list(200);
        QTest::qWait(50);
        MCard *first = list.cards->cards().front();
        first->setFocus();
        QVERIFY(first->hasFocus());
        const int middle = list.bar()->maximum() / 2;
        list.bar()->setValue(middle);
        QTest::qWait(50);
        QCOMPARE(list.bar()->value(), middle);
        QVERIFY(list.cards->cards().front()->profileId() > 1000);
        QVERIFY(list.cards->cards().size() < 40);
    }
};

QTEST_MAIN(TestMatrimonyHome)
#include "tst_matrimony_home.moc"
