#include "core/util/data.h"

#include "support/loopback.h"

#include <QTest>

namespace {

QList<qint64> ids(const std::vector<qint64> &v) {
    return QList<qint64>(v.begin(), v.end());
}

json::object homeRow(const json::object &home, qint64 id) {
    for (const json::object *row : rowsOf(home, "occasions"))
        if (intOf(*row, "id") == id)
            return *row;
    return {};
}

} // namespace

// The demo service keeps the planner's figures in step with the changes it is sent.
class TestStandinPlanner : public QObject {
    Q_OBJECT
private:
    json::object occasion(Loopback &lb, qint64 id) {
        return await(lb.api->get(QStringLiteral("/api/v1/occasions/%1").arg(id)));
    }

private Q_SLOTS:
    void tickedTaskLeavesTheLateList() {
        Loopback lb;
        lb.signIn();
        QVERIFY(ids(idsOf(objOf(occasion(lb, 101), "next_up"), "late")).contains(1006));
        await(lb.api->postForm(QStringLiteral("/occasions/101/task/1006"), {{"act", "toggle"}}));
        const json::object doc = occasion(lb, 101);
        const json::object &nextUp = objOf(doc, "next_up");
        QVERIFY(!ids(idsOf(nextUp, "late")).contains(1006));
        QCOMPARE(intOf(nextUp, "done"), qint64(10));
        const json::object row = homeRow(await(lb.api->get(QStringLiteral("/api/v1/occasions/home"))), 101);
        QCOMPARE(intOf(row, "done"), qint64(10));
        QCOMPARE(intOf(row, "late"), qint64(4));
    }

    void riteMovesWithinItsFunction() {
        Loopback lb;
        lb.signIn();
        await(lb.api->postForm(QStringLiteral("/occasions/101/step"),
                               {{"act", "up"}, {"sid", "2032"}, {"back", "days"}}));
        QList<std::pair<qint64, qint64>> order; // id, seq of the wedding ceremony's first rites
        const json::object doc = occasion(lb, 101);
        for (const json::object *rite : rowsOf(doc, "steps"))
            if (intOf(*rite, "function_id") == 14 && intOf(*rite, "seq") <= 2)
                order << std::pair{intOf(*rite, "id"), intOf(*rite, "seq")};
        QCOMPARE(order, (QList<std::pair<qint64, qint64>>{{2031, 2}, {2032, 1}}));
    }

    void addedTaskGoesToItsStage() {
        Loopback lb;
        lb.signIn();
        const Fields form = {{"text", "Book the honeymoon"},
                             {"phase", "Final week"},
                             {"new_phase", "Honeymoon"},
                             {"who", "Karthik"},
                             {"due", ""}};
        await(lb.api->postForm(QStringLiteral("/occasions/101/task-add"), form));
        const json::object doc = occasion(lb, 101);
        const Rows phases = rowsOf(doc, "phases");
        QCOMPARE(str(*phases.back(), "name"), QStringLiteral("Honeymoon"));
        QCOMPARE(idsOf(*phases.back(), "tasks").size(), size_t(1));
        const json::object refused =
            await(lb.api->postForm(QStringLiteral("/occasions/101/task-add"), {{"text", " "}}));
        QVERIFY(!isTrue(refused, "ok") && !str(refused, "error").isEmpty());
    }

    void templateFollowsVariantAndGoodDaysStart() {
        Loopback lb;
        lb.signIn();
        const json::object tpl = await(lb.api->get(QStringLiteral("/api/v1/occasions/new/hindu-wedding"),
                                                   {{"v", "tamil"}, {"start", "2027-01-01"}}));
        QCOMPARE(str(tpl, "variant"), QStringLiteral("tamil"));
        QCOMPARE(intOf(objOf(tpl, "way"), "n_tasks"), qint64(92));
        QCOMPARE(str(tpl, "start"), QStringLiteral("2027-01-01"));
        const Rows good = rowsOf(tpl, "good");
        QVERIFY(!good.empty());
        for (const json::object *day : good)
            QVERIFY(str(*day, "date") >= QStringLiteral("2027-01-01"));
    }

    void newOccasionIsMadeAndListed() {
        Loopback lb;
        lb.signIn();
        const Fields pairs = {{"title", "Meera's wedding"},
                              {"main_date", "2027-02-06"},
                              {"city", "Jaipur"},
                              {"size", "large"},
                              {"guests", "400"},
                              {"budget", "2000000"},
                              {"person1", "Meera"},
                              {"person2", "Arjun"},
                              {"client", ""},
                              {"variant", "north"},
                              {"progs", "Sangeet night"}};
        const json::object reply =
            await(lb.api->postPairs(QStringLiteral("/occasions/new/hindu-wedding"), pairs));
        const QString location = str(reply, "location");
        QVERIFY(location.startsWith(QStringLiteral("/occasions/")));
        const qint64 id = location.mid(11).toLongLong();
        const json::object doc = occasion(lb, id);
        QCOMPARE(str(objOf(doc, "occasion"), "title"), QStringLiteral("Meera's wedding"));
        QVERIFY(intOf(objOf(doc, "next_up"), "total") > 0);
        QCOMPARE(str(*rowsOf(doc, "functions").back(), "name"), QStringLiteral("Sangeet night"));
        const json::object home = await(lb.api->get(QStringLiteral("/api/v1/occasions/home")));
        QCOMPARE(intOf(*rowsOf(home, "occasions").front(), "id"), id);

        const json::object refused =
            await(lb.api->postPairs(QStringLiteral("/occasions/new/hindu-wedding"), {{"title", ""}}));
        QVERIFY(!isTrue(refused, "ok") && str(refused, "location").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStandinPlanner)
#include "tst_standin_planner.moc"
