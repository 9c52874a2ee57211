#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/platform/share.h"
#include "core/store/events_store.h"
#include "support/recording_clipboard.h"
#include "ui/nav/navigator.h"
#include "ui/platform/desktop_clipboard.h"
#include "ui/platform/desktop_share.h"
#include "ui/platform/desktop_url_opener.h"
#include "ui/screens/occasion/arrange_tab.h"
#include "ui/screens/occasion/team_tab.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/section_card.h"

#include "support/occasion_fixture.h"
#include "support/recording_url_opener.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

QStringList titles(const ArrangeTab *tab) {
    QStringList out;
    for (const CategoryCard *card : tab->cards())
        out << card->title();
    return out;
}

QList<standin::Request> posts(const standin::Service &service, const QString &path) {
    return service.requestsTo(path);
}

} // namespace

class TestTeamArrange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }
    void init() { f = std::make_unique<OccasionFixture>(); }
    void cleanup() {
        f.reset();
        setUrlOpener(nullptr);
        setShareFacility(nullptr);
        setClipboard(nullptr);
    }

    void linesByCategory() {
        auto *tab = f->show(new ArrangeTab);
        QCOMPARE(titles(tab), (QStringList{"Tent & decor (0/2)", "Catering (0/1)", "Sound & light (1/2)",
                                           "Transport (0/1)", "Staff & helpers (0/1)"}));
        QCOMPARE(tab->findChild<QPushButton *>(QStringLiteral("arrangeMake"))->text(),
                 QStringLiteral("Work it out again (keeps what is arranged)"));
        QVERIFY(!tab->findChild<QPushButton *>(QStringLiteral("arrangeAdd"))->isHidden());
        const ArrangeLine *line = tab->cards()[1]->lines().front();
        QCOMPARE(line->shownText(), QStringLiteral("Breakfast for 300 — 300 plates"));
        QCOMPARE(line->shownDetails(), QStringLiteral("👤 Sri Annapoorna Caterers  🪔 Wedding ceremony"));
    }

    // A line of a category the list does not name shows in no card, yet counts as a line: the
    // button still offers to work the lines out again, and a line can still be added.
    void lineOfAnUnlistedCategory() {
        json::array &items = f->served()["items"].as_array();
        json::object &helpers = items[20].as_object();
        QCOMPARE(helpers["id"].as_int64(), 3021);
        helpers["cat"] = "Security";
        auto *tab = f->show(new ArrangeTab);
        QCOMPARE(titles(tab), (QStringList{"Tent & decor (0/2)", "Catering (0/1)", "Sound & light (1/2)",
                                           "Transport (0/1)"}));
        QVERIFY(!tab->findChild<QWidget *>(QStringLiteral("arrangeLine_3021")));

        for (json::value &item : items)
            if (!item.as_object().at("cat").is_null())
                item.as_object()["cat"] = "Security";
        QVERIFY(await(f->store->loadOccasion(101)));
        QVERIFY(tab->cards().empty());
        QCOMPARE(tab->findChild<QPushButton *>(QStringLiteral("arrangeMake"))->text(),
                 QStringLiteral("Work it out again (keeps what is arranged)"));
        QVERIFY(!tab->findChild<QPushButton *>(QStringLiteral("arrangeAdd"))->isHidden());
    }

    // A line without quantity, who and function shows only its item.
    void lineWithItsItemOnly() {
        json::object &helpers = f->served()["items"].as_array()[20].as_object();
        helpers["qty"] = nullptr;
        helpers["function"] = nullptr;
        auto *tab = f->show(new ArrangeTab);
        const ArrangeLine *line = tab->cards().back()->lines().front();
        QCOMPARE(line->shownText(), QStringLiteral("Helpers at the entrance — "));
        QCOMPARE(line->shownDetails(), QString());
    }

    void withoutLines() {
        json::array &items = f->served()["items"].as_array();
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [](const json::value &v) { return !v.as_object().at("cat").is_null(); }),
                    items.end());
        auto *tab = f->show(new ArrangeTab);
        QVERIFY(tab->cards().empty());
        QCOMPARE(tab->findChild<QPushButton *>(QStringLiteral("arrangeMake"))->text(),
                 QStringLiteral("Work it out from my guests and functions"));
        QVERIFY(tab->findChild<QPushButton *>(QStringLiteral("arrangeAdd"))->isHidden());
        // The service works the lines out: the cards come with the new copy.
        QTest::mouseClick(tab->findChild<QPushButton *>(QStringLiteral("arrangeMake")), Qt::LeftButton);
        QTRY_VERIFY(!tab->cards().empty());
        QVERIFY(!tab->findChild<QPushButton *>(QStringLiteral("arrangeAdd"))->isHidden());
    }

    // With no categories to choose from, no line shows, and the add form asks for the group as text.
    void addFormWithoutCategories() {
        f->served()["arrange_cats"] = json::array();
        auto *tab = f->show(new ArrangeTab);
        QVERIFY(tab->cards().empty());
        tab->findChild<QPushButton *>(QStringLiteral("arrangeAdd"))->click();
        QTRY_COMPARE(f->nav->panels().size(), 1);
        QWidget *form = f->nav->panels().first();
        auto *group = form->findChild<QLineEdit *>(QStringLiteral("formField_cat"));
        QVERIFY(group);
        group->setText(QStringLiteral("Lights"));
        form->findChild<QLineEdit *>(QStringLiteral("formField_item"))
            ->setText(QStringLiteral("Fairy lights"));
        f->lb.service.clearRequests();
        form->findChild<QPushButton *>(QStringLiteral("formSave"))->click();
        QTRY_COMPARE(posts(f->lb.service, QStringLiteral("/occasions/101/item")).size(), 1);
        const auto fields = posts(f->lb.service, QStringLiteral("/occasions/101/item")).first().fields;
        QCOMPARE(fields[2], (std::pair<QString, QString>{"cat", "Lights"}));
    }

    void teamWithWorkAndDutyCards() {
        RecordingUrlOpener opener;
        setUrlOpener(&opener);
        RecordingShare share;
        setShareFacility(&share);
        RecordingClipboard board;
        setClipboard(&board);
        auto *tab = f->show(new TeamTab);
        QCOMPARE(tab->members().size(), size_t(3));
        QVERIFY(tab->findChild<EmptyState *>(QStringLiteral("teamEmpty"))->isHidden());
        QVERIFY(!tab->findChild<SectionCard *>(QStringLiteral("teamSplit"))->isHidden());
        // Ravi mama's work, as the service worked it out.
        const PersonBlock *ravi = tab->people().front();
        QVERIFY(ravi->pillTexts().first().startsWith(QStringLiteral("⏱️ ")));
        QVERIFY(ravi->pillTexts().contains(QStringLiteral("🧰 1 to arrange / 1")));

        MemberCard *card = tab->members().front();
        card->findChild<QPushButton *>(QStringLiteral("memberOpenCard"))->click();
        QCOMPARE(opener.opened(), QList<QUrl>{QUrl(QStringLiteral("https://events.keldra.in/duty/k7Qp2Xa"))});
        card->findChild<QPushButton *>(QStringLiteral("memberShare"))->click();
        QCOMPARE(share.shared(), QStringList{"Your duties for Ananya weds Karthik: "
                                             "https://events.keldra.in/duty/k7Qp2Xa"});
        QVERIFY(board.texts().isEmpty()); // the link is shared, never put on the clipboard
    }

    // A duty card opens only as a web page.
    void dutyCardOpensOnlyOnTheWeb() {
        RecordingUrlOpener opener;
        setUrlOpener(&opener);
        f->served()["team"].as_array()[0].as_object()["duty_url"] = "tel:+911234";
        auto *tab = f->show(new TeamTab);
        auto *open = tab->members().front()->findChild<QPushButton *>(QStringLiteral("memberOpenCard"));
        QVERIFY(!open->isEnabled());
        open->click();
        QVERIFY(opener.opened().isEmpty());
    }

    void allocationEdges() {
        f->served()["team"] = json::array();
        f->served()["allocation"] = json::parse(R"({"people": [
            {"name": "Asha", "role": null, "open": 2, "rites": 1, "late": 0, "heads": [], "used": 0, "planned": 0,
             "items": 0, "items_open": 0, "clashes": [["2026-11-21", "06:30", "Kanyadaan", "Aarti"]],
             "busy": [["2026-11-20", 4]]}],
            "loose": {"tasks": 0, "steps": 0, "items": 0, "heads": 1}})")
                                        .as_object();
        auto *tab = f->show(new TeamTab);
        QVERIFY(!tab->findChild<EmptyState *>(QStringLiteral("teamEmpty"))->isHidden());
        QCOMPARE(tab->people().front()->pillTexts(), QStringList{"⏱️ 2 tasks open · 1 rites"});
        QCOMPARE(tab->people().front()->warningTexts(),
                 (QStringList{"⚠️ Clash: 21 Nov 06:30 — Kanyadaan / Aarti",
                              "⚠️ 20 Nov: 4 tasks on one day"}));
        QCOMPARE(
            tab->findChild<QLabel *>(QStringLiteral("teamLoose"))->text(),
            QStringLiteral("Not given to anyone yet: 0 tasks · 0 rites · 0 men & material lines · 1 budget "
                           "heads. Put a name or a role in their \"Who\" to give them to someone."));

        // No people: no card at all, whatever is given to nobody.
        f->served()["allocation"].as_object()["people"] = json::array();
        QVERIFY(await(f->store->loadOccasion(101)));
        QVERIFY(tab->findChild<SectionCard *>(QStringLiteral("teamSplit"))->isHidden());
    }

    // A person whose row does not read is left out of the split; the others still show.
    void personThatDoesNotReadIsLeftOut() {
        f->served()["allocation"] = json::parse(R"({"people": [
            {"name": "Asha", "open": 2, "rites": 0, "late": 0, "heads": [], "items": 0, "items_open": 0},
            {"name": "Ravi", "open": "two"}]})")
                                        .as_object();
        auto *tab = f->show(new TeamTab);
        QCOMPARE(tab->people().size(), size_t(1));
        QCOMPARE(tab->people().front()->pillTexts(), QStringList{"⏱️ 2 tasks open · 0 rites"});
    }

    void roleSaved_data() {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::newRow("translated suggestion") << "hi"
                                               << " भोजन प्रमुख "
                                               << "Food lead";
        QTest::newRow("English in Hindi") << "hi"
                                          << "Food lead"
                                          << "Food lead";
        QTest::newRow("own role") << "hi"
                                  << "Mehendi in-charge"
                                  << "Mehendi in-charge";
        QTest::newRow("empty") << "en"
                               << ""
                               << "";
    }

    void roleSaved() {
        QFETCH(QString, lang);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        initI18n(QStringLiteral(R"({"hi": {"Food lead": "भोजन प्रमुख"}})"), nullptr);
        setLang(lang);
        QCOMPARE(roleToSave(typed), saved);
        setLang(QStringLiteral("en"));
    }

private:
    std::unique_ptr<OccasionFixture> f;
};

QTEST_MAIN(TestTeamArrange)
#include "tst_team_arrange.moc"
