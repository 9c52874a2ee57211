/*
 * Checks how the functions of an occasion are drawn as cards and how a new one is chosen, by
 * reading the texts of live widgets and clicking them. Each test gets its own fixture, and a test
 * that needs other data edits f->served() before f->show() puts the tab up. The add dialog is
 * tried both on its own, built straight from a list of programmes, and inside the navigator, where
 * a picker opens as a second panel over it. The language and the clock are shared by the whole
 * application, so a test that changes one sets it back.
 */
#include "core/i18n/i18n.h"
#include "core/library/programme_library.h"
#include "core/occ/occ.h"
#include "core/store/events_store.h"
#include "ui/nav/navigator.h"
#include "ui/screens/occasion/add_function_dialog.h"
#include "ui/screens/occasion/function_card.h"
#include "ui/screens/occasion/functions_tab.h"
#include "ui/screens/occasion/item_list.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/tick_box.h"

#include "support/fixed_clock.h"
#include "support/occasion_fixture.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimeEdit>

#include <memory>

namespace {

// A missing label and a hidden one both give "<hidden>", while a label shown with no text gives an
// empty string, so the tests can tell the two apart. isHidden asks about the label itself, so a
// parent not yet shown does not matter.
QString textOf(const QWidget *parent, const char *name) {
    const auto *label = parent->findChild<QLabel *>(QString::fromLatin1(name));
    return label && !label->isHidden() ? label->text() : QStringLiteral("<hidden>");
}

} // namespace

class TestFunctionsTab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }
    void init() { f = std::make_unique<OccasionFixture>(); }
    void cleanup() { f.reset(); }

    void showsFunctionsWithTheirListsAndCounts() {
        auto *tab = f->show(new FunctionsTab);
        QList<qint64> ids;
        for (const FunctionCard *card : tab->cards())
            ids << card->functionId();
        QCOMPARE(ids, (QList<qint64>{11, 12, 13, 14, 15, 16}));
        const FunctionCard *haldi = tab->cards()[0];
        QCOMPARE(textOf(haldi, "functionTitle"), QStringLiteral("🪔 Haldi"));
        QCOMPARE(textOf(haldi, "functionWhen"),
                 QStringLiteral("19 Nov 2026 · 10:00 · 📍 Home terrace, Indiranagar"));
        QCOMPARE(textOf(haldi, "functionParticipants"),
                 QStringLiteral("👥 Taking part: Bride; her cousins; Mummy; Nani"));
        // The heading counts ticked things over all things of the function: two of four here.
        QCOMPARE(textOf(haldi, "samagriHeading"), QStringLiteral("Samagri / things to get (2/4)"));
        QCOMPARE(textOf(haldi, "functionRiteLines"), QStringLiteral("<hidden>"));
        // Haldi has four rite entries and its numbered text stays hidden; Sangeet below shows the
        // numbered text. The cast is there because QCOMPARE wants both sides of one type.
        QCOMPARE(haldi->rites().size(), size_t(4));
        // The rites text of Sangeet, numbered.
        QCOMPARE(textOf(tab->cards()[2], "functionRiteLines"),
                 QStringLiteral("1. Welcome by the hosts\n2. Family dances\n3. Couple's dance\n4. Dinner"));
        const FunctionCard *wedding = tab->cards()[3];
        QCOMPARE(textOf(wedding, "samagriHeading"), QStringLiteral("Samagri / things to get (1/7)"));
        QStringList lines;
        for (const SamagriLine *line : wedding->items()->lines())
            lines << line->shownText();
        // The heading counts seven lines, so skipping four leaves the last three. A quantity
        // follows the thing in brackets.
        QCOMPARE(lines.mid(4),
                 (QStringList{"Sacred thread (manjal kayiru) (1)", "Ghee for the homam (1 litre)",
                              "Camphor"})); // no quantity: the thing alone
        // Men-and-material lines of a function are not samagri.
        QVERIFY(!wedding->items()->findChild<QWidget *>(QStringLiteral("samagriLine_3016")));
        QCOMPARE(textOf(tab->cards()[5], "functionWhen"), QString()); // no day, time or venue: empty
        auto *other = tab->findChild<SectionCard *>(QStringLiteral("functionsOther"));
        QVERIFY(!other->isHidden());
        QCOMPARE(other->title(), QStringLiteral("🧺 Other things to get"));
        // These are the two things that belong to no function; noLooseThingsNoOtherCard gives them
        // one.
        QCOMPARE(textOf(other, "samagriHeading"), QStringLiteral("Samagri / things to get (0/2)"));
        QCOMPARE(tab->cards()[0]
                     ->findChild<QAbstractButton *>(QStringLiteral("functionMenuButton"))
                     ->accessibleName(),
                 QStringLiteral("Menu for Haldi"));

        // A tick shows at once and the line is drawn again in place.
        const QPointer<SamagriLine> line = wedding->items()->lines().back();
        // The line is held in a QPointer, so if the list were rebuilt and the line deleted, the
        // comparison after the reload would meet null instead of a dangling pointer.
        QTest::mouseClick(line->findChild<TickBox *>(), Qt::LeftButton);
        QVERIFY(line->findChild<TickBox *>()->value());
        // The tick box is checked straight after the click, but the count is waited for: it goes
        // from 1/7 to 2/7.
        QTRY_COMPARE(textOf(wedding, "samagriHeading"), QStringLiteral("Samagri / things to get (2/7)"));
        QVERIFY(await(f->store->loadOccasion(101)));
        // After a full reload the last line must be the same widget as before, not a new one with
        // the same text.
        QCOMPARE(wedding->items()->lines().back(), line.data());

        // In Hindi the fixed texts follow in place.
        initI18n(QStringLiteral(R"({"hi": {"Order of rites": "रस्मों का क्रम", "Haldi": "हल्दी"}})"), nullptr);
        // The cards are not built again here: the labels already on show must change. Only the
        // name is looked up in the table, so the lamp in front of "Haldi" stays.
        setLang(QStringLiteral("hi"));
        QCOMPARE(textOf(haldi, "functionRitesHeading"), QStringLiteral("रस्मों का क्रम"));
        QCOMPARE(textOf(haldi, "functionTitle"), QStringLiteral("🪔 हल्दी"));
        // The language outlives the fixture, and the other tests compare English texts.
        setLang(QStringLiteral("en"));
    }

    void functionEdges_data() {
        QTest::addColumn<QString>("participants"); // "null" for none
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("shownParticipants");
        QTest::addColumn<QString>("shownRites");
        // Split at the semicolons this gives "Mama ", " ", " Mami" and an empty end. Each part is
        // trimmed and the empty ones dropped, which leaves "Mama; Mami".
        QTest::newRow("names with empty parts") << "Mama ; ; Mami;"
                                                << ""
                                                << "👥 Taking part: Mama; Mami"
                                                << "<hidden>";
        // An empty text is still a value, so the line shows with nothing after the colon; only
        // null, in the next row, hides it. Rites made of blank lines alone count as none.
        QTest::newRow("empty participants") << ""
                                            << "  \n \n"
                                            << "👥 Taking part: "
                                            << "<hidden>";
        // Numbers are given after the blank lines are dropped, so Aarti is 2 although it stands on
        // the fourth line of the text.
        QTest::newRow("no participants, blank rite lines skipped") << "null"
                                                                   << "\n Ganesh puja \n\n  Aarti\n"
                                                                   << "<hidden>"
                                                                   << "1. Ganesh puja\n2. Aarti";
    }

    void functionEdges() {
        QFETCH(QString, participants);
        QFETCH(QString, steps);
        QFETCH(QString, shownParticipants);
        QFETCH(QString, shownRites);
        // A reference into the served data, so the edits below must come before the tab is shown.
        // The first function served is also the first card.
        json::object &haldi = f->served()["functions"].as_array()[0].as_object();
        // A default json::value is null, which is how a function without participants is served.
        haldi["participants"] =
            participants == QLatin1String("null") ? json::value() : json::value(jsontext::jstr(participants));
        haldi["steps"] = jsontext::jstr(steps);
        auto *tab = f->show(new FunctionsTab);
        QCOMPARE(textOf(tab->cards()[0], "functionParticipants"), shownParticipants);
        QCOMPARE(textOf(tab->cards()[0], "functionRiteLines"), shownRites);
    }

    void noLooseThingsNoOtherCard() {
        json::array &items = f->served()["items"].as_array();
        // An item names its function by title, not by id, and null marks a loose one.
        for (json::value &item : items)
            if (item.as_object()["function"].is_null())
                item.as_object()["function"] = "Haldi";
        auto *tab = f->show(new FunctionsTab);
        QVERIFY(tab->findChild<SectionCard *>(QStringLiteral("functionsOther"))->isHidden());
        // Haldi's four things and the two loose ones make six. The loose ones were unticked, so
        // the ticked count stays at two.
        QCOMPARE(textOf(tab->cards()[0], "samagriHeading"), QStringLiteral("Samagri / things to get (2/6)"));
    }

    // Sangeet has four lines of rites, as the first test shows, yet the rites field of its form
    // opens empty while the name is filled in.
    void theChangeFormStartsWithEmptyRites() {
        auto *tab = f->show(new FunctionsTab);
        tab->cards()[2]->findChild<QAction *>(QStringLiteral("functionMenu_edit"))->trigger();
        QTRY_COMPARE(f->nav->panels().size(), 1);
        QWidget *form = f->nav->panels().first();
        QCOMPARE(
            form->findChild<QWidget *>(QStringLiteral("formField_steps"))->property("plainText").toString(),
            QString());
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("formField_name"))->text(),
                 QStringLiteral("Sangeet"));
        f->nav->panels().first()->findChild<QPushButton *>(QStringLiteral("formCancel"))->click();
        QTRY_VERIFY(f->nav->panels().isEmpty());
    }

    void dialogChoicesAndPreview() {
        QVERIFY(await(f->store->loadOccasion(101)));
        // The occasion is dereferenced here, so it must have been loaded first.
        AddFunctionDialog dialog(library::programmes(*f->store->occasion(101)));
        auto *choice = dialog.findChild<QComboBox *>(QStringLiteral("addFunctionProg"));
        QStringList entries;
        QList<bool> selectable;
        for (int i = 0; i < choice->count(); ++i) {
            entries << choice->itemText(i);
            // The group headings are ordinary entries of the list, told apart only by lacking the
            // selectable flag.
            selectable << bool(qobject_cast<QStandardItemModel *>(choice->model())->item(i)->flags() &
                               Qt::ItemIsSelectable);
        }
        QCOMPARE(entries,
                 (QStringList{"…or a new programme: its name", "My programmes", "Satyanarayan puja", "Tilak",
                              "From the ways", "Roka — North Indian wedding",
                              "Nischayathartham — Tamil Iyer wedding", "Griha pravesh — Housewarming"}));
        // The two that cannot be picked, at 1 and 4, are the headings "My programmes" and "From
        // the ways".
        QCOMPARE(selectable, (QList<bool>{true, false, true, true, false, true, true, true}));

        auto *add = dialog.findChild<QPushButton *>(QStringLiteral("addFunctionAdd"));
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("addFunctionName"));
        QVERIFY(!add->isEnabled());
        name->setText(QStringLiteral("   "));
        QVERIFY(!add->isEnabled()); // blanks are no name
        // The key is typed after the three blanks already there, so the name is "   G": one
        // visible character is enough.
        QTest::keyClicks(name, QStringLiteral("G"));
        QVERIFY(add->isEnabled());
        name->clear();
        QVERIFY(!add->isEnabled());
        // This name is looked for again at the end, after two programmes have been picked and the
        // first entry chosen once more.
        name->setText(QStringLiteral("Kept"));

        choice->setCurrentIndex(choice->findData(QStringLiteral("Satyanarayan puja")));
        // With a programme picked the name field is hidden and Add no longer depends on it.
        QVERIFY(add->isEnabled());
        QVERIFY(name->isHidden());
        // A rite shows only the parts it has: "09:00 Ganesh puja · Pandit Sharma ji" has all
        // three, while Aarti has neither time nor person.
        QCOMPARE(dialog.previewLines(),
                 (QStringList{"👥 Bride's parents; Pandit Sharma ji", "• 09:00 Ganesh puja · Pandit Sharma ji",
                              "• 09:30 Satyanarayan katha · Pandit Sharma ji", "• Aarti", "• Prasad",
                              "🧺 Banana leaves; Panchamrit; Tulsi leaves; Sheera prasad",
                              "📋 Book the pandit for the puja (-10); Buy the puja samagri (-2)"}));
        choice->setCurrentIndex(choice->findData(QStringLiteral("Tilak")));
        QVERIFY(dialog.previewLines().isEmpty()); // no programme content: no preview
        QVERIFY(dialog.findChild<QWidget *>(QStringLiteral("addFunctionPreviewBox"))->isHidden());
        // The answer starts with the programme picked, although "Kept" is still in the hidden name
        // field.
        QCOMPARE(dialog.answer().front(), (std::pair<QString, QString>{"prog", "Tilak"}));
        choice->setCurrentIndex(0);
        QCOMPARE(name->text(), QStringLiteral("Kept")); // typed text stays for the new programme
    }

    // With no programmes the "My programmes" heading is left out, but "From the ways" stays, after
    // the entry for a new name. Add is off because no name has been typed.
    void dialogWithAnEmptyLibrary() {
        AddFunctionDialog dialog({});
        auto *choice = dialog.findChild<QComboBox *>(QStringLiteral("addFunctionProg"));
        QCOMPARE(choice->count(), 2);
        QCOMPARE(choice->itemText(1), QStringLiteral("From the ways"));
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("addFunctionAdd"))->isEnabled());
    }

    // The open list is as wide as the choice, inside the window, however long an entry is.
    void dialogListStaysInsideTheWindow() {
        json::array &library = f->served()["library"].as_array();
        // A long source makes a long entry, which would stretch a list sized by its contents past
        // the choice.
        library.back().as_object()["source"] =
            "Housewarming of the family home with every rite of the elders' way";
        auto *tab = f->show(new FunctionsTab);
        tab->findChild<QPushButton *>(QStringLiteral("functionsAdd"))->click();
        QTRY_COMPARE(f->nav->panels().size(), 1);
        auto *choice = f->nav->panels().first()->findChild<QComboBox *>(QStringLiteral("addFunctionProg"));
        QTRY_VERIFY(choice->isVisible());
        choice->showPopup();
        // The open list is a window of its own, so it and the navigator are compared in global
        // coordinates.
        QWidget *list = choice->view()->window();
        QTRY_VERIFY(list->isVisible());
        const QRect window(f->nav->mapToGlobal(QPoint()), f->nav->size());
        const QRect shown(list->mapToGlobal(QPoint()), list->size());
        QCOMPARE(shown.width(), choice->width());
        // QRect::right is the last pixel inside, one less than left plus width. Both sides use it,
        // so edges that just meet still pass.
        QVERIFY(window.left() <= shown.left() && shown.right() <= window.right());
        choice->hidePopup();
        f->nav->panels().first()->findChild<QPushButton *>(QStringLiteral("addFunctionCancel"))->click();
        QTRY_VERIFY(f->nav->panels().isEmpty());
        // Panels closed with deleteLater are deleted here, while the fixture still stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The time picker always starts at 10:00, even after a time was picked; the day picker starts
    // at today's date.
    void dialogInTheNavigator() {
        auto *tab = f->show(new FunctionsTab);
        tab->findChild<QPushButton *>(QStringLiteral("functionsAdd"))->click();
        QTRY_COMPARE(f->nav->panels().size(), 1);
        // The dialog grows to show the whole preview of the programme picked.
        auto *choice = f->nav->panels().first()->findChild<QComboBox *>(QStringLiteral("addFunctionProg"));
        choice->setCurrentIndex(choice->findData(QStringLiteral("Satyanarayan puja")));
        auto *preview = f->nav->panels().first()->findChild<QLabel *>(QStringLiteral("addFunctionPreview"));
        // heightForWidth is what the wrapped text needs at its present width; anything less would
        // cut lines off. It is waited for, as the layout settles after the choice changes.
        QTRY_VERIFY(preview->height() >= preview->heightForWidth(preview->width()));
        auto *time = f->nav->panels().first()->findChild<QPushButton *>(QStringLiteral("addFunctionTime"));
        // The second round opens the picker with 19:05 already on the button and must still find
        // 10:00.
        for (int round = 0; round < 2; ++round) {
            time->click();
            QTRY_COMPARE(f->nav->panels().size(), 2);
            auto *clock = f->nav->panels().last()->findChild<QTimeEdit *>(QStringLiteral("timePicker"));
            QCOMPARE(clock->time(), QTime(10, 0));
            clock->setTime(QTime(19, 5));
            f->nav->panels().last()->findChild<QPushButton *>(QStringLiteral("pickerOk"))->click();
            QTRY_COMPARE(f->nav->panels().size(), 1);
            QTRY_COMPARE(time->text(), QStringLiteral("19:05"));
        }
        // The application keeps a pointer to this local clock, so it has to be unset before the
        // test returns.
        const FixedClock clock(QDateTime(QDate(2031, 2, 3), QTime(9, 0)));
        setAppClock(&clock);
        f->nav->panels().first()->findChild<QPushButton *>(QStringLiteral("addFunctionDay"))->click();
        QTRY_COMPARE(f->nav->panels().size(), 2);
        auto *calendar = f->nav->panels().last()->findChild<QCalendarWidget *>(QStringLiteral("datePicker"));
        // Unset before the comparison, which leaves the test at once if it fails. The picker is
        // already open by then and holds the date it started with.
        setAppClock(nullptr);
        QCOMPARE(calendar->selectedDate(), QDate(2031, 2, 3));
        f->nav->panels().last()->findChild<QPushButton *>(QStringLiteral("pickerOk"))->click();
        QTRY_COMPARE(f->nav->panels().size(), 1);
        f->nav->panels().first()->findChild<QPushButton *>(QStringLiteral("addFunctionCancel"))->click();
        QTRY_VERIFY(f->nav->panels().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // closed panels go now
    }

private:
    std::unique_ptr<OccasionFixture> f;
};

QTEST_MAIN(TestFunctionsTab)
#include "tst_functions_tab.moc"
