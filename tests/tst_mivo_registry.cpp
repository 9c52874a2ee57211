#include "core/link/common/mivo_link_config.h"
#include "core/link/registry/mivo_apps.h"
#include "core/link/registry/mivo_registry.h"
#include "core/link/update/mivo_self_update.h"
#include "standin/routes.h"
#include "support/await.h"
#include "support/loopback.h"

#include <QDateTime>
#include <QSignalSpy>

using standin::Reply;

namespace {

const QString kPath = QStringLiteral("/static/mivo-apps.json");

QString app(const char *id, const char *extra = "") {
    return QStringLiteral(R"({"id": "%1", "name": "N %1", "section": "general"%2})")
        .arg(QLatin1String(id), QLatin1String(extra));
}

QString registry(const QStringList &apps) {
    return QStringLiteral(R"({"apps": [)") + apps.join(QLatin1Char(',')) + QStringLiteral("]}");
}

QStringList ids() {
    QStringList out;
    for (const MivoApp &a : currentMivoApps())
        out << a.id;
    return out;
}

} // namespace

class TestMivoRegistry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        lb = std::make_unique<Loopback>();
        setMivoLinkConfig({lb->service.origin(), lb->prefs.get(), QString()});
        setMivoApps(builtInMivoApps());
    }
    void cleanup() {
        setMivoLinkConfig({});
        lb.reset();
    }

    // The demo's stand-in offers no build that this platform's launcher cannot install; the tests'
    // stand-in does.
    void demoStandInOffersNoBuildHere() {
        setMivoLinkConfig({lb->service.origin(), lb->prefs.get(), QString(), lb->service.origin()});
        QVERIFY(await(mivoSelfUpdate(true)));
        standin::installDemoRoutes(lb->service);
        QVERIFY(!await(mivoSelfUpdate(true)));
    }

    // An offer whose build is not a number is no offer; the check answers nothing.
    void unreadableOfferIsNoOffer() {
        lb->service.answer(
            kPath,
            {200, registry({app("chat"), app("events", R"(, "windows": {"build": "soon"})")}).toUtf8()});
        QVERIFY(!await(mivoSelfUpdate(true)));
    }

    void builtInListServesFirst() {
        QCOMPARE(builtInMivoApps().size(), 21);
        const auto own = mivoAppById(QStringLiteral("events"));
        QVERIFY(own);
        QCOMPARE(own->name, QStringLiteral("KELDRA Events"));
        QCOMPARE(own->emoji, QStringLiteral("🎊"));
        QCOMPARE(own->web, QStringLiteral("events-app"));
        QCOMPARE(own->section, QStringLiteral("general"));
        QVERIFY(own->aboutT.isEmpty() && !own->windows && !own->android);
        QCOMPARE(own->webUrl(), lb->service.origin() + QStringLiteral("/static/events-app/"));
        // Every section holds some built-in application.
        QCOMPARE(mivoBySection(builtInMivoApps()).size(), 5);
    }

    void acceptance_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected"); // empty: refused
        QTest::newRow("one app") << registry({app("chat")}) << QStringList();
        QTest::newRow("two without own")
            << registry({app("chat"), app("mail")}) << QStringList{"chat", "mail", "events"};
        QTest::newRow("own kept in place")
            << registry({app("events"), app("chat")}) << QStringList{"events", "chat"};
        QTest::newRow("about_t a list")
            << registry({app("chat", R"(, "about_t": ["x"])"), app("mail")}) << QStringList();
        QTest::newRow("windows a text")
            << registry({app("chat", R"(, "windows": "x")"), app("mail")}) << QStringList();
        QTest::newRow("android a number")
            << registry({app("chat", R"(, "android": 3)"), app("mail")}) << QStringList();
        QTest::newRow("entry not an object") << registry({app("chat"), app("mail"), "7"}) << QStringList();
        QTest::newRow("apps not a list") << R"({"apps": {"a": 1}})" << QStringList();
        QTest::newRow("not JSON") << "{apps" << QStringList();
    }
    void acceptance() {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QSignalSpy raised(&mivoRegistryVersion(), &MivoCounter::changed);
        QCOMPARE(MivoRegistry::apply(text), !expected.isEmpty());
        QCOMPARE(raised.size(), expected.isEmpty() ? 0 : 1);
        if (expected.isEmpty())
            QCOMPARE(currentMivoApps().size(), 21); // the built-in list stays
        else
            QCOMPARE(ids(), expected);
    }

    void entriesAreReadByTheirRules() {
        QVERIFY(MivoRegistry::apply(registry({
            R"({"id": "chat", "section": "Social"})",
            R"({"id": "newapp", "section": "Social", "about_t": {"hi": "नया", "ta": 5}, "windows": {"build": 9}})",
            R"({"id": 12, "emoji": null})",
        })));
        const QList<MivoApp> &apps = currentMivoApps();
        QCOMPARE(apps[0].section, QStringLiteral("social")); // the built-in row's section
        QCOMPARE(apps[0].web, QStringLiteral("chat"));       // no web: the id
        QCOMPARE(apps[0].name, QStringLiteral("null"));
        QCOMPARE(apps[0].scheme, QStringLiteral("null"));
        QCOMPARE(apps[0].emoji, QString());
        QCOMPARE(apps[1].section, QStringLiteral("general"));
        QCOMPARE(apps[1].aboutT.value(QStringLiteral("ta")), QStringLiteral("5"));
        QCOMPARE(apps[1].windows->at("build").as_int64(), 9);
        QCOMPARE(apps[2].id, QStringLiteral("12"));
        QCOMPARE(apps[3].id, QStringLiteral("events"));
    }

    void bySectionKeepsTableAndGivenOrder() {
        QList<MivoApp> apps(3);
        apps[0].id = "v1", apps[0].section = "vaastu";
        apps[1].id = "g", apps[1].section = "general";
        apps[2].id = "v2", apps[2].section = "vaastu";
        const auto groups = mivoBySection(apps);
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].first.id, QStringLiteral("general"));
        QCOMPARE(groups[1].first.id, QStringLiteral("vaastu"));
        QCOMPARE(groups[1].second[0].id, QStringLiteral("v1"));
        QCOMPARE(groups[1].second[1].id, QStringLiteral("v2"));
    }

    void serviceReadIsPlainSavedAndShared() {
        MivoRegistry reg;
        const qint64 minutes = QDateTime::currentSecsSinceEpoch() / 60;
        QVERIFY(await(reg.refresh()));
        QCOMPARE(ids().first(), QStringLiteral("events"));
        QCOMPARE(currentMivoApps().size(), 6);
        QVERIFY(lb->prefs->string(QStringLiteral("mivo.registry"))->contains(QStringLiteral("panchang")));
        const auto reqs = lb->service.requestsTo(kPath);
        QCOMPARE(reqs.size(), 1);
        const qint64 stamp = reqs[0].queryValue(QStringLiteral("t")).toLongLong();
        QVERIFY(stamp >= minutes && stamp <= minutes + 1);
        QVERIFY(!reqs[0].hasHeader("Cookie"));
        QVERIFY(!reqs[0].hasHeader("X-Mivo-App"));
        QVERIFY(await(reg.refresh()));
        QCOMPARE(lb->service.requestsTo(kPath).size(), 1);
        QVERIFY(await(reg.refresh(true)));
        QCOMPARE(lb->service.requestsTo(kPath).size(), 2);
    }

    void refusedServiceRegistryIsNotSaved() {
        lb->service.answer(kPath, {200, registry({app("chat")}).toUtf8()});
        MivoRegistry reg;
        QVERIFY(!await(reg.refresh()));
        QVERIFY(!lb->prefs->contains(QStringLiteral("mivo.registry")));
        QCOMPARE(currentMivoApps().size(), 21);
        lb->service.answer(kPath, {500, registry({app("chat"), app("mail")}).toUtf8()});
        QVERIFY(!await(reg.refresh(true)));
        QCOMPARE(currentMivoApps().size(), 21);
    }

    void unreadableCacheStillLeadsToTheServiceRead() {
        lb->prefs->setString(QStringLiteral("mivo.registry"), QStringLiteral("{no longer JSON"));
        int contentStarts = 0;
        MivoRegistry reg([&contentStarts] { ++contentStarts; });
        await(reg.ensure());
        QCOMPARE(currentMivoApps().size(), 21);
        QCOMPARE(contentStarts, 1);
        QTRY_COMPARE(currentMivoApps().size(), 6);
        await(reg.ensure());
        QCOMPARE(contentStarts, 1);
        QCOMPARE(lb->service.requestsTo(kPath).size(), 1);
    }

    void cachedRegistryAppliesAtOnce() {
        lb->prefs->setString(QStringLiteral("mivo.registry"), registry({app("chat"), app("mail")}));
        lb->service.answer(kPath, {404, {}});
        MivoRegistry reg;
        await(reg.ensure());
        QCOMPARE(ids(), (QStringList{"chat", "mail", "events"}));
    }

private:
    std::unique_ptr<Loopback> lb;
};

QTEST_GUILESS_MAIN(TestMivoRegistry)
#include "tst_mivo_registry.moc"
