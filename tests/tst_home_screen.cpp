#include "support/screen_fixture.h"

#include "core/i18n/i18n.h"
#include "core/store/session.h"
#include "ui/screens/home/expand_tile.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/home/home_tiles.h"
#include "ui/screens/home/way_section.h"
#include "ui/screens/occasion/occasion_screen.h"
#include "ui/theme/colors.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/expand_head.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/progress_row.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

using standin::Failure;

namespace {

// Serves two uses that must name the same request: making the home load fail and counting how
// often it was asked for.
const QString kHome = QStringLiteral("/api/v1/occasions/home");

// The count of days is passed in apart from the fixed main date, so a row may say 7 days or -2
// days while its date still draws as "21 Nov". The last three arguments are JSON values rather
// than ints so that a test can also send null.
json::object occasionRow(qint64 id, const char *status, json::value days, json::value late,
                         json::value soon) {
    return json::object{{"id", id},
                        {"title", "Mehndi night"},
                        {"emoji", "🌿"},
                        {"status", status},
                        {"main_date", "2026-11-21"},
                        {"city", "Jaipur"},
                        {"days", days},
                        {"pct", 50},
                        {"done", 3},
                        {"total", 6},
                        {"late", late},
                        {"soon", soon}};
}

// The label must exist under parent, as the result of findChild is used without a check. With
// several labels of that name the first one found is read, so pass a single card or row rather
// than the whole screen.
QString textOf(const QWidget *parent, const char *name) {
    return parent->findChild<QLabel *>(QString::fromLatin1(name))->text();
}

// WindowText is the palette role in which a QLabel draws its text.
QColor colorOf(const QLabel *label) {
    return label->palette().color(QPalette::WindowText);
}

// Every page the links open, by what was asked for.
struct RecordedLinks {
    // The callbacks capture this, so the recorder has to outlive any screen that was given them.
    HomeLinks links() {
        // Builds a link that takes no key. The inner lambda copies what, because the string passed
        // in is a temporary that is gone by the time the link is opened.
        auto page = [this](const QString &what) {
            return [this, what] {
                opened << what;
                return new Page;
            };
        };
        // The links are filled in by position, so this order must stay that of HomeLinks. The
        // "new:" prefix tells these entries from the plain page names: a tap on the Chhath tile is
        // logged as "new:chhath".
        return {[this](const QString &key) {
                    opened << QStringLiteral("new:") + key;
                    return new Page;
                },
                page(QStringLiteral("ways")),
                page(QStringLiteral("library")),
                page(QStringLiteral("biodata")),
                page(QStringLiteral("matri")),
                page(QStringLiteral("mod"))};
    }
    // In the order of opening, which tests compare as a whole list. It must be emptied between
    // tests, since the test object lives through all of them.
    QStringList opened;
};

// Sets the value at a path of keys and positions ("/occasions/0/days") of a document, or
// removes it when value is empty (JSON text otherwise).
void setAt(json::object &doc, const QString &path, const QString &value) {
    // For "/occasions/0/days" the loop walks "occasions" and "0", which leaves parent at the first
    // occasion, and "days" is then set or erased there. The path needs at least one step, and all
    // steps but the last must already exist in the document.
    const QStringList steps = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Stays null for a path of one step such as "/is_owner": the loop does not run, and the key is
    // looked up in the document itself.
    json::value *at = nullptr;
    json::object *parent = &doc;
    for (int i = 0; i + 1 < steps.size(); ++i) {
        // The kind of the value reached so far decides how a step is read: as a position in an
        // array, otherwise as a key of parent. While at is an array, parent still points to the
        // object above it, which does no harm because the next step goes through at.
        at = at && at->is_array() ? &at->as_array()[steps[i].toUInt()] : &parent->at(steps[i].toStdString());
        if (at->is_object())
            parent = &at->as_object();
    }
    const QString last = steps.last();
    // A path ending in a position, such as "/occasions/1", replaces that element. Removal works
    // for object keys only, so value must hold JSON text here.
    if (at && at->is_array()) {
        at->as_array()[last.toUInt()] = *jsontext::parse(value.toUtf8());
        return;
    }
    // Since value is JSON text, a string needs its own quotes: R"("x")" sets a string, while an
    // empty value takes the key out.
    if (value.isEmpty())
        parent->erase(last.toStdString());
    else
        (*parent)[last.toStdString()] = *jsontext::parse(value.toUtf8());
}

// The number of tiles of each shown section of ways once opened, top to bottom.
QList<int> waysPerSection(const QWidget *home) {
    QList<int> counts;
    for (ExpandTile *section : laidOut<ExpandTile>(home, QStringLiteral("waySection"))) {
        // Tiles of a closed section do not exist until it is opened, so counting without this
        // would give 0. The sections stay open afterwards, which a caller must allow for.
        section->setExpanded(true);
        counts << section->findChildren<WayTile *>(QStringLiteral("wayTile")).size();
    }
    return counts;
}

} // namespace

class TestHomeScreen : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> f;
    // A member and not a local of showHome, because the screen's links keep pointing to it after
    // showHome returns.
    RecordedLinks recorded;
    // Set by showHome, or by the test itself where no document is wanted. Neither init nor cleanup
    // resets it, so it must not be used before the running test has built its screen.
    HomeScreen *home = nullptr;

    // Loads the home document the stand-in holds and shows the screen over it.
    void showHome(std::optional<json::object> doc = std::nullopt) {
        // Replaces what the service will answer, so later loads in the same test get this document
        // too. Without an argument the document stays as the service holds it.
        if (doc)
            f->net.service.home() = std::move(*doc);
        // The load is finished before the screen is built, so its first drawing already has a
        // document.
        await(f->store->loadHome());
        home = new HomeScreen(f->store.get(), recorded.links());
        f->showRoot(home);
    }
    // Works on a copy: the service keeps its own document until the result is handed to showHome.
    // Festivals and sections stay those of the demo.
    json::object demoWith(json::array occasions) {
        json::object doc = f->net.service.home();
        doc["occasions"] = std::move(occasions);
        return doc;
    }
    // Sends the signal that opening the menu would send, so entries filled in at that moment are
    // there without a popup on screen. Each call sends it again, so take the actions from the
    // latest call.
    QList<QAction *> menuActions() {
        auto *menu = home->findChild<QMenu *>(QStringLiteral("homeMenuList"));
        Q_EMIT menu->aboutToShow();
        return menu->actions();
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and before every data row, so rows do not see
    // each other's documents or recorded links.
    void init() {
        f = std::make_unique<ScreenFixture>();
        recorded.opened.clear();
    }
    // Runs after failed tests too. The language lives outside the fixture, so it has to be set
    // back separately; otherwise the Hindi texts of anotherLanguageRedrawsInPlace would carry over
    // into later tests.
    void cleanup() {
        f.reset();
        initI18n(QString(), nullptr);
    }

    void showsTheDemoDocumentInOrder() {
        showHome();
        QCOMPARE(f->nav->top()->title(), QStringLiteral("🎊 KELDRA Events"));
        QVERIFY(f->nav->findChild<QToolButton *>(QStringLiteral("homeRefresh"))->toolTip() ==
                QStringLiteral("Refresh"));

        const auto cards = laidOut<OccasionCard>(home, QStringLiteral("occasionCard"));
        QCOMPARE(cards.size(), 2);
        QCOMPARE(textOf(cards[0], "cardTitle"), QStringLiteral("💍 Ananya weds Karthik"));
        QCOMPARE(textOf(cards[0], "cardWhen"), QStringLiteral("21 Nov · Bengaluru"));
        QCOMPARE(textOf(cards[0], "cardCount"), QStringLiteral("9/34 tasks done"));
        QCOMPARE(cards[0]->findChild<Pill *>(QStringLiteral("cardDays"))->text(),
                 QStringLiteral("19 days to go"));
        // 9 of 34 is about 0.265, so a value of exactly 0.26 shows that the bar goes by a whole
        // percentage and not by done over total.
        QCOMPARE(cards[0]->findChild<ProgressRow *>()->value(), 0.26);
        QCOMPARE(textOf(cards[1], "cardTitle"), QStringLiteral("🏠 Our new home — Griha Pravesh"));
        QCOMPARE(cards[1]->findChild<Pill *>(QStringLiteral("cardDays"))->text(), QStringLiteral("Today"));
        QCOMPARE(textOf(home, "myOccasionsHead"), QStringLiteral("📌 My occasions"));

        const auto festivals = laidOut<FestivalTile>(home, QStringLiteral("festivalTile"));
        QCOMPARE(festivals.size(), 3);
        QCOMPARE(textOf(festivals[0], "festivalName"), QStringLiteral("🪔 Diwali"));
        QCOMPARE(textOf(festivals[0], "festivalWhen"), QStringLiteral("08 Nov · 6 days"));
        QVERIFY(festivals[2]->x() > festivals[1]->x());

        // The section without ways is left out; only the first starts open.
        const auto sections = laidOut<ExpandTile>(home, QStringLiteral("waySection"));
        QCOMPARE(sections.size(), 3);
        QCOMPARE(sections[0]->title(), QStringLiteral("💍 Marriage"));
        QCOMPARE(sections[0]->subtitle(), QStringLiteral("3"));
        QCOMPARE(sections[0]->isExpanded(), true);
        QCOMPARE(sections[1]->isExpanded(), false);
        QCOMPARE(sections[2]->isExpanded(), false);
        const auto ways = laidOut<WayTile>(sections[0], QStringLiteral("wayTile"));
        QCOMPARE(ways.size(), 3);
        // The pill exists in both tiles and is only hidden in the first, so visibility is what
        // must be checked. isVisibleTo also takes hidden parents below home into account, without
        // needing the window to be on screen.
        QVERIFY(!ways[0]->findChild<Pill *>(QStringLiteral("wayOwn"))->isVisibleTo(home));
        QVERIFY(ways[2]->findChild<Pill *>(QStringLiteral("wayOwn"))->isVisibleTo(home));
        QCOMPARE(ways[2]->findChild<Pill *>(QStringLiteral("wayOwn"))->text(), QStringLiteral("our way"));

        auto *finished = home->findChild<ExpandTile *>(QStringLiteral("finishedTile"));
        QCOMPARE(finished->title(), QStringLiteral("🗃️ Finished and cancelled (2)"));
        QVERIFY(!finished->isExpanded());
        QVERIFY(home->findChild<QWidget *>(QStringLiteral("homeEmpty"))->isHidden());
    }

    // The rows for 7 and 8 days sit on either side of the change from danger to gold. Days that
    // have passed go back to danger. The empty colour in the last row is a filler, as colours are
    // not compared when no text is expected.
    void dayPillColours_data() {
        QTest::addColumn<int>("days"); // -1000: none
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("a week away") << 7 << "7 days to go" << colors::danger;
        QTest::newRow("eight days away") << 8 << "8 days to go" << colors::gold;
        QTest::newRow("passed") << -2 << "2 days ago" << colors::danger;
        QTest::newRow("no main day") << -1000 << QString() << QColor();
    }
    void dayPillColours() {
        QFETCH(int, days);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        // Turns the marker into a JSON null, the form in which a row carries no count of days. The
        // row still has its main date, so the pill must be hidden because of days alone.
        const json::value count = days == -1000 ? json::value(nullptr) : json::value(days);
        showHome(demoWith({occasionRow(5, "planning", count, 0, 0)}));
        auto *pill = home->findChild<Pill *>(QStringLiteral("cardDays"));
        QCOMPARE(pill->isVisibleTo(home), !text.isEmpty());
        if (!text.isEmpty()) {
            QCOMPARE(pill->text(), text);
            QCOMPARE(pill->textColor(), color);
        }
    }

    // The card has a single flag, and late tasks win it: with 2 late and 5 soon it reads "2 late"
    // and the 5 is not shown. Zero and null both count as nothing to report.
    void lateBeforeThisWeek_data() {
        QTest::addColumn<int>("late"); // -1: null
        QTest::addColumn<int>("soon");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("color");
        QTest::newRow("late and soon") << 2 << 5 << "⚠️ 2 late" << colors::danger;
        QTest::newRow("soon only") << 0 << 5 << "5 this week" << colors::amber;
        QTest::newRow("neither") << 0 << 0 << QString() << QColor();
        QTest::newRow("nulls") << -1 << -1 << QString() << QColor();
    }
    void lateBeforeThisWeek() {
        QFETCH(int, late);
        QFETCH(int, soon);
        QFETCH(QString, text);
        QFETCH(QColor, color);
        auto orNull = [](int n) { return n < 0 ? json::value(nullptr) : json::value(n); };
        showHome(demoWith({occasionRow(5, "planning", 30, orNull(late), orNull(soon))}));
        auto *flag = home->findChild<QLabel *>(QStringLiteral("cardFlag"));
        QCOMPARE(flag->isVisibleTo(home), !text.isEmpty());
        if (!text.isEmpty()) {
            QCOMPARE(flag->text(), text);
            QCOMPARE(colorOf(flag), color);
            // Bold is reserved for the late flag, which the expected danger colour stands for
            // here.
            QCOMPARE(flag->font().bold(), color == colors::danger);
        }
    }

    // With nothing but finished occasions the heading and the cards go away, while the finished
    // tile stays, closed, with its count in the title. Its rows are made on opening, so they can
    // only be checked after the click.
    void onlyFinishedOccasions() {
        showHome(demoWith(
            {occasionRow(5, "done", -10, nullptr, 0), occasionRow(6, "cancelled", nullptr, nullptr, 0)}));
        QVERIFY(!home->findChild<QLabel *>(QStringLiteral("myOccasionsHead"))->isVisibleTo(home));
        QVERIFY(laidOut<OccasionCard>(home, QStringLiteral("occasionCard")).isEmpty());
        auto *finished = home->findChild<ExpandTile *>(QStringLiteral("finishedTile"));
        QCOMPARE(finished->title(), QStringLiteral("🗃️ Finished and cancelled (2)"));
        QVERIFY(!finished->isExpanded());
        QVERIFY(laidOut<FinishedRow>(home, QStringLiteral("finishedRow")).isEmpty());

        QTest::mouseClick(finished->head(), Qt::LeftButton);
        const auto rows = laidOut<FinishedRow>(home, QStringLiteral("finishedRow"));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(textOf(rows[0], "finishedWhen"), QStringLiteral("21 Nov · Done"));
        QCOMPARE(textOf(rows[1], "finishedWhen"), QStringLiteral("21 Nov · Cancelled"));
        // The second row is clicked so that the id to expect, 6, differs from that of the first
        // row.
        QTest::mouseClick(rows[1], Qt::LeftButton);
        auto *opened = f->top<OccasionScreen>();
        QVERIFY(opened);
        QCOMPARE(opened->id(), 6);
        QVERIFY(!opened->fresh());
        // Opening the screen starts a load of occasion 6; waiting for its error lets that load end
        // within the test.
        QTRY_VERIFY(f->store->lastError()); // the stand-in has no such occasion
    }

    // A closed section makes its tiles when first opened, from the document as it is then, and
    // they take their place after its head in the keyboard's order; its count shows before.
    // Opened once, it is drawn in place like the rest.
    void closedSectionsMakeTheirTilesWhenOpened() {
        showHome();
        auto sections = laidOut<WaySection>(home, QStringLiteral("waySection"));
        // The second section, because the first one starts open.
        WaySection *closed = sections[1];
        QVERIFY(!closed->isExpanded());
        QVERIFY(closed->findChildren<WayTile *>().isEmpty());
        QVERIFY(home->findChildren<FinishedRow *>().isEmpty());

        // A reference into the service's own document, so the edits below change what the next
        // load answers. It is used across two loads, which works as long as nothing replaces the
        // document or its sections in between.
        json::array &ways = f->net.service.home()["sections"].as_array()[1].as_object()["ways"].as_array();
        // A copy of the last way is enough to change the count, here from 2 to 3.
        ways.push_back(ways.back());
        await(f->store->loadHome());
        // The new count shows in the head although the section is still closed and has no tiles.
        QCOMPARE(closed->subtitle(), QString::number(ways.size()));
        QVERIFY(closed->findChildren<WayTile *>().isEmpty());

        QTest::mouseClick(closed->head(), Qt::LeftButton);
        const auto tiles = laidOut<WayTile>(closed, QStringLiteral("wayTile"));
        QCOMPARE(tiles.size(), qsizetype(ways.size()));
        // In the keyboard's order the tiles follow their head, as if they had been made with it.
        QWidget *next = closed->head();
        for (WayTile *tile : tiles) {
            // The focus chain also holds widgets that Tab skips, so the walk goes on to the next
            // one that takes Tab focus. Stepping before testing is what moves it off the head, and
            // later off the tile just checked.
            do
                next = next->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus));
            QCOMPARE(next, tile);
        }
        // Closed again before the way is taken out, to check that tiles once made follow the
        // document even while their section is closed.
        QTest::mouseClick(closed->head(), Qt::LeftButton);
        ways.pop_back();
        await(f->store->loadHome());
        // Looked up with findChildren because the section is closed. isHidden tells only whether
        // the tile itself was hidden, so tiles that are out of sight merely because of the closed
        // section still count.
        QList<WayTile *> kept = closed->findChildren<WayTile *>();
        kept.removeIf([](const WayTile *tile) { return tile->isHidden(); }); // a retired tile goes soon
        QCOMPARE(kept.size(), qsizetype(ways.size()));
        QCOMPARE(closed->subtitle(), QString::number(ways.size()));
    }

    // Which section starts open goes by its place in the document, not among the shown ones. The
    // empty section put first here is left out of the screen yet still takes that place, so the
    // three shown sections all start closed.
    void firstSectionWithoutWaysCollapsesAll() {
        json::object doc = f->net.service.home();
        json::array &sections = doc["sections"].as_array();
        sections.insert(sections.begin(),
                        json::object{{"label", "Memorial"}, {"emoji", "🕯️"}, {"ways", json::array{}}});
        showHome(std::move(doc));
        const auto shown = laidOut<ExpandTile>(home, QStringLiteral("waySection"));
        QCOMPARE(shown.size(), 3);
        for (const ExpandTile *section : shown)
            QVERIFY2(!section->isExpanded(), qPrintable(section->title()));
    }

    void tilesOpenTheirScreens() {
        showHome();
        // Cards open the occasion screen directly and not through the recorded links, which is why
        // the list at the end has no entry for this tap.
        QTest::mouseClick(laidOut<OccasionCard>(home, QStringLiteral("occasionCard"))[1], Qt::LeftButton);
        QCOMPARE(f->top<OccasionScreen>()->id(), 102);
        // Lets the occasion finish loading before its screen is popped.
        QTRY_VERIFY(f->store->occasion(102));
        f->nav->pop();
        QTest::mouseClick(laidOut<FestivalTile>(home, QStringLiteral("festivalTile"))[1], Qt::LeftButton);
        // Each page has to be popped again, so that home is on top for the next click.
        f->nav->pop();
        QTest::mouseClick(laidOut<WayTile>(home, QStringLiteral("wayTile"))[0], Qt::LeftButton);
        f->nav->pop();
        QTest::mouseClick(home->findChild<QPushButton *>(QStringLiteral("changeWays")), Qt::LeftButton);
        QCOMPARE(recorded.opened, QStringList({QStringLiteral("new:chhath"),
                                               QStringLiteral("new:hindu-wedding"), QStringLiteral("ways")}));
    }

    // A document without the owner flag must give the same menu as one that says false: the
    // moderation entry appears only on an explicit true.
    void menuOffersModerationToOwnersOnly_data() {
        QTest::addColumn<int>("owner"); // -1: absent
        QTest::addColumn<QStringList>("entries");
        const QStringList common = {"menu_ways", "menu_library", "menu_biodata", "menu_matri"};
        QTest::newRow("owner") << 1 << (common + QStringList{"menu_mod", "menu_out"});
        QTest::newRow("not owner") << 0 << (common + QStringList{"menu_out"});
        QTest::newRow("absent") << -1 << (common + QStringList{"menu_out"});
    }
    void menuOffersModerationToOwnersOnly() {
        QFETCH(int, owner);
        QFETCH(QStringList, entries);
        json::object doc = f->net.service.home();
        if (owner < 0)
            doc.erase("is_owner");
        else
            doc["is_owner"] = owner == 1;
        showHome(std::move(doc));
        QStringList names;
        for (const QAction *action : menuActions())
            names << action->objectName();
        QCOMPARE(names, entries);
        // Sign out closes the list with or without the moderation entry, so other tests can reach
        // it as the last action.
        QCOMPARE(menuActions().last()->text(), QStringLiteral("Sign out (demo)"));
        // Triggering the action runs its link directly. The recorded list must then hold this one
        // page, which also shows that filling the menu opened nothing.
        menuActions().first()->trigger();
        QCOMPARE(recorded.opened, QStringList{QStringLiteral("ways")});
    }

    void signOutAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("signedOut");
        QTest::newRow("yes") << "confirmYes" << true;
        QTest::newRow("cancel") << "confirmCancel" << false;
    }
    void signOutAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(bool, signedOut);
        showHome();
        menuActions().last()->trigger();
        // The dialog is waited for, as it need not be up when trigger returns.
        QTRY_VERIFY(f->panel());
        QCOMPARE(f->panel()->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(),
                 QStringLiteral("Sign out?"));
        QTest::mouseClick(f->panel()->findChild<QPushButton *>(answer), Qt::LeftButton);
        QTRY_VERIFY(!f->panel());
        if (signedOut)
            QTRY_VERIFY(!f->net.session->signedIn());
        // Lets pending events run before the final checks. In the cancel row there is nothing to
        // wait for, so a sign-out sent by mistake gets a chance to show up here.
        QTest::qWait(0);
        QCOMPARE(f->net.session->signedIn(), !signedOut);
        // Agreeing must send exactly one request, and cancelling none at all.
        QCOMPARE(f->net.service.requestsTo(QStringLiteral("/api/v1/auth/logout")).size(), signedOut ? 1 : 0);
    }

    void emptyStateWithoutADocument_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("text");
        QTest::newRow("refused") << true << "Your account is on hold";
        QTest::newRow("never loaded") << false << "Could not load. Pull down to try again.";
    }
    // The two rows reach the same empty state by different ways: a refused load shows the
    // service's own error text, while a store that was not asked to load shows the general hint.
    void emptyStateWithoutADocument() {
        QFETCH(bool, refused);
        QFETCH(QString, text);
        if (refused) {
            f->net.service.fail(kHome,
                                Failure{Failure::Answer, 403, R"({"error":"Your account is on hold"})"});
            await(f->store->loadHome());
        }
        // Built by hand because showHome would load a document first.
        home = new HomeScreen(f->store.get(), recorded.links());
        f->showRoot(home);
        auto *empty = home->findChild<EmptyState *>(QStringLiteral("homeEmpty"));
        QVERIFY(empty->isVisibleTo(home));
        QCOMPARE(empty->text(), text);
        QVERIFY(!home->findChild<QWidget *>(QStringLiteral("homeSpinner"))->isVisibleTo(home));
        QVERIFY(laidOut<ExpandTile>(home, QStringLiteral("finishedTile")).isEmpty());

        // Loading again draws the document in place of the empty state.
        f->net.service.clearFailures();
        f->nav->findChild<QToolButton *>(QStringLiteral("homeRefresh"))->click();
        QTRY_COMPARE(laidOut<OccasionCard>(home, QStringLiteral("occasionCard")).size(), 2);
        // The same widget as before is checked: it is hidden, not deleted, once there is a
        // document.
        QVERIFY(!empty->isVisibleTo(home));
    }

    void f5LoadsAgain() {
        showHome();
        // Forgets the load made by showHome, so the single request expected below can only come
        // from the key.
        f->net.service.clearRequests();
        QTest::keyClick(home, Qt::Key_F5);
        QTRY_COMPARE(f->net.service.requestsTo(kHome).size(), 1);
        // Waits for the answer, so the load does not run on into cleanup.
        QTRY_VERIFY(!f->store->loading());
    }

    void aNoticeKeepsCardsSectionsAndScroll() {
        // A low window makes the content taller than the view; without that there would be no
        // scroll range to test. It is set before the screen is shown.
        f->nav->resize(420, 500);
        showHome();
        const auto cards = laidOut<OccasionCard>(home, QStringLiteral("occasionCard"));
        const auto sections = laidOut<ExpandTile>(home, QStringLiteral("waySection"));
        // These two clicks turn the starting state around: the first section closes and the second
        // opens. A screen that was built anew would fall back to the first one open, and the
        // checks below would notice.
        QTest::mouseClick(sections[0]->head(), Qt::LeftButton);
        QTest::mouseClick(sections[1]->head(), Qt::LeftButton);
        QScrollBar *bar = home->findChild<QScrollArea *>(QStringLiteral("homeScroll"))->verticalScrollBar();
        // The range grows only once the layout has run, and setValue clamps to the maximum, so
        // setting 100 too early could leave a smaller value.
        QTRY_VERIFY(bar->maximum() > 100);
        bar->setValue(100);

        f->net.service.home()["occasions"].as_array()[0].as_object()["done"] = 10;
        await(f->store->loadHome());
        // Compares pointers, so the very same widgets must still be there with their new text, not
        // equal-looking replacements.
        QCOMPARE(laidOut<OccasionCard>(home, QStringLiteral("occasionCard")), cards);
        QCOMPARE(textOf(cards[0], "cardCount"), QStringLiteral("10/34 tasks done"));
        QCOMPARE(laidOut<ExpandTile>(home, QStringLiteral("waySection")), sections);
        QVERIFY(!sections[0]->isExpanded());
        QVERIFY(sections[1]->isExpanded());
        QCOMPARE(bar->value(), 100);
    }

    // A part of the home document that does not read is left out, and only that part: a row of
    // the wrong type loses its own card or tile, a list of the wrong type its own section.
    void faultyDocumentsLeaveOutOnlyTheBadPart_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("value"); // JSON text; empty: removed
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("festivals");
        QTest::addColumn<QList<int>>("ways"); // per shown section
        QTest::addColumn<int>("finished");
        // Ways per shown section of the demo. Rows that damage a section give their own list: a
        // bad way turns 3 into 2, a bad label or bad list of ways drops its entry altogether.
        const QList<int> all = {3, 2, 1};
        // The control row: the path leads to a flag that none of the counted lists depends on, so
        // all counts are those of the untouched document.
        QTest::newRow("as served") << "/is_owner"
                                   << "true" << 2 << 3 << all << 2;
        QTest::newRow("occasion with days as text") << "/occasions/0/days"
                                                    << R"("soon")" << 1 << 3 << all << 2;
        QTest::newRow("occasion that is not a row") << "/occasions/1"
                                                    << R"("x")" << 1 << 3 << all << 2;
        QTest::newRow("occasion with status as number") << "/occasions/0/status"
                                                        << "1" << 1 << 3 << all << 2;
        QTest::newRow("finished with title as list") << "/occasions/3/title"
                                                     << "[]" << 2 << 3 << all << 1;
        QTest::newRow("festival with days as text") << "/festivals/1/days"
                                                    << R"("six")" << 2 << 2 << all << 2;
        QTest::newRow("way with name as number") << "/sections/0/ways/1/name"
                                                 << "7" << 2 << 3 << QList<int>{2, 2, 1} << 2;
        QTest::newRow("section with label as number") << "/sections/1/label"
                                                      << "3" << 2 << 3 << QList<int>{3, 1} << 2;
        QTest::newRow("section with ways as text") << "/sections/2/ways"
                                                   << R"("x")" << 2 << 3 << QList<int>{3, 2} << 2;
        // Cards and finished rows both come from this one list, so both counts drop to 0 while
        // festivals and ways stay.
        QTest::newRow("occasions as text") << "/occasions"
                                           << R"("x")" << 0 << 3 << all << 0;
        QTest::newRow("festivals as object") << "/festivals"
                                             << "{}" << 2 << 0 << all << 2;
        QTest::newRow("sections as number") << "/sections"
                                            << "5" << 2 << 3 << QList<int>{} << 2;
        // From here the lists are missing rather than of the wrong type, and the outcome must be
        // the same.
        QTest::newRow("no occasions") << "/occasions"
                                      << "" << 0 << 3 << all << 0;
        QTest::newRow("no festivals") << "/festivals"
                                      << "" << 2 << 0 << all << 2;
        QTest::newRow("no sections") << "/sections"
                                     << "" << 2 << 3 << QList<int>{} << 2;
        // Two sections of the same label each show their own ways.
        QTest::newRow("two sections of one label") << "/sections/1/label"
                                                   << R"("Marriage")" << 2 << 3 << all << 2;
    }
    void faultyDocumentsLeaveOutOnlyTheBadPart() {
        QFETCH(QString, path);
        QFETCH(QString, value);
        QFETCH(int, cards);
        QFETCH(int, festivals);
        QFETCH(QList<int>, ways);
        QFETCH(int, finished);
        json::object doc = f->net.service.home();
        setAt(doc, path, value);
        showHome(std::move(doc));
        QCOMPARE(laidOut<OccasionCard>(home, QStringLiteral("occasionCard")).size(), cards);
        // Headings and the button for changing ways must go when their part has nothing to show,
        // so no heading is left over an empty space.
        QCOMPARE(home->findChild<QLabel *>(QStringLiteral("myOccasionsHead"))->isVisibleTo(home), cards > 0);
        QCOMPARE(laidOut<FestivalTile>(home, QStringLiteral("festivalTile")).size(), festivals);
        QCOMPARE(home->findChild<QLabel *>(QStringLiteral("festivalsHead"))->isVisibleTo(home),
                 festivals > 0);
        QCOMPARE(waysPerSection(home), ways);
        QCOMPARE(home->findChild<QPushButton *>(QStringLiteral("changeWays"))->isVisibleTo(home),
                 !ways.isEmpty());
        auto *tile = home->findChild<ExpandTile *>(QStringLiteral("finishedTile"));
        QCOMPARE(tile->isVisibleTo(home), finished > 0);
        if (finished > 0) {
            QCOMPARE(tile->title(), QStringLiteral("🗃️ Finished and cancelled (%1)").arg(finished));
            // The rows exist only after opening; their number must agree with the one in the
            // title.
            QTest::mouseClick(tile->head(), Qt::LeftButton);
            QCOMPARE(laidOut<FinishedRow>(home, QStringLiteral("finishedRow")).size(), finished);
        }
    }

    void anotherLanguageRedrawsInPlace() {
        // Only two texts are translated. The keys are the bare words, without the emoji or the
        // number, which the screen adds around them.
        initI18n(QStringLiteral(R"({"hi": {"My occasions": "मेरे आयोजन", "late": "देर से"}})"), nullptr);
        showHome();
        const auto cards = laidOut<OccasionCard>(home, QStringLiteral("occasionCard"));
        // No load follows: the change of language alone must redraw the texts, and the last check
        // wants the same card widgets as before.
        setLang(QStringLiteral("hi"));
        QCOMPARE(textOf(home, "myOccasionsHead"), QStringLiteral("📌 मेरे आयोजन"));
        QCOMPARE(textOf(cards[0], "cardFlag"), QStringLiteral("⚠️ 5 देर से"));
        QCOMPARE(laidOut<OccasionCard>(home, QStringLiteral("occasionCard")), cards);
    }
};

// Provides main with a QApplication, which widgets need. The class with Q_OBJECT is declared in a
// .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestHomeScreen)
#include "tst_home_screen.moc"
