#include "core/link/placements/placement.h"
#include "core/util/json_text.h"

#include <QTest>

Q_DECLARE_METATYPE(Placement)

namespace {

json::object objectOf(const QString &text) {
    return *jsontext::parseObject(text.toUtf8());
}

// A placement with every field, its texts with blanks around, and a list of entries.
const char *const kFull =
    R"({"id":" diwali ","pos":"popup","type":" countdown ","bg1":"#aaBB3f","bg2":"#102030",)"
    R"("color":"#405060","title":" Diwali","text":"Lights ","label":"Plan",)"
    R"("url":"https://keldra.in/d","src":"https://img/d.png","alt":"Lamps",)"
    R"("link":"https://keldra.in/l","caption":"Cap","until":"2026-11-08T18:00",)"
    R"("after":"Begun","by":"Kabir","items":[{"label":" Go ","url":"https://a","kind":"ghost"},)"
    R"(7,{"img":"https://i","icon":"🪔","title":"T","text":"x","kind":"filled"}]})";

Placement placement(const QString &id, Placement::Pos pos = Placement::Pos::None) {
    Placement out;
    out.id = id;
    out.pos = pos;
    return out;
}

} // namespace

class TestPlaceRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onePlacement_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<Placement>("expected");
        using Pos = Placement::Pos;
        using Kind = Placement::Kind;

        Placement full = placement(QStringLiteral("diwali"), Pos::Popup);
        full.kind = Kind::Countdown;
        full.background = PlacementBackground{0xFFAABB3Fu, 0xFF102030u, 0xFF405060u};
        full.title = QStringLiteral("Diwali");
        full.text = QStringLiteral("Lights");
        full.label = QStringLiteral("Plan");
        full.url = QStringLiteral("https://keldra.in/d");
        full.src = QStringLiteral("https://img/d.png");
        full.alt = QStringLiteral("Lamps");
        full.link = QStringLiteral("https://keldra.in/l");
        full.caption = QStringLiteral("Cap");
        full.until = QStringLiteral("2026-11-08T18:00");
        full.after = QStringLiteral("Begun");
        full.by = QStringLiteral("Kabir");
        full.entries = {{.label = QStringLiteral(" Go "), .url = QStringLiteral("https://a"), .ghost = true},
                        {.img = QStringLiteral("https://i"),
                         .icon = QStringLiteral("🪔"),
                         .title = QStringLiteral("T"),
                         .text = QStringLiteral("x")}};
        QTest::newRow("a full placement, texts trimmed, entries as sent") << QString::fromUtf8(kFull) << full;
        QTest::newRow("everything missing") << "{}" << placement(QString());

        Placement typed = placement(QStringLiteral("12"));
        typed.title = QStringLiteral("4.5");
        typed.text = QStringLiteral("true");
        typed.entries = {{.label = QStringLiteral("3")}};
        QTest::newRow("a value of another type in its text form")
            << R"({"id":12,"title":4.5,"text":true,"by":null,"items":[{"label":3}]})" << typed;
        QTest::newRow("a list that is no list holds no entries")
            << R"({"id":"a","items":"none"})" << placement(QStringLiteral("a"));

        QTest::newRow("top") << R"({"id":"a","pos":"top"})" << placement(QStringLiteral("a"), Pos::Top);
        QTest::newRow("bottom") << R"({"id":"a","pos":"bottom"})"
                                << placement(QStringLiteral("a"), Pos::Bottom);
        QTest::newRow("a capital is no position")
            << R"({"id":"a","pos":"Top"})" << placement(QStringLiteral("a"));
        QTest::newRow("a blank is no position")
            << R"({"id":"a","pos":" top"})" << placement(QStringLiteral("a"));

        const auto kind = [](Kind k) {
            Placement out = placement(QStringLiteral("a"));
            out.kind = k;
            return out;
        };
        QTest::newRow("slider is drawn as cards") << R"({"id":"a","type":"slider"})" << kind(Kind::Cards);
        QTest::newRow("an unknown type is general") << R"({"id":"a","type":"banner"})" << kind(Kind::General);

        const auto coloured = [](PlacementRgb from, PlacementRgb to, PlacementRgb fg) {
            Placement out = placement(QStringLiteral("a"));
            out.background = PlacementBackground{from, to, fg};
            return out;
        };
        QTest::newRow("no end colour: plain, white text")
            << R"({"id":"a","bg1":"#010203","bg2":"red"})" << coloured(0xFF010203u, 0xFF010203u, 0xFFFFFFFFu);
        QTest::newRow("a blank before the colour: no background")
            << R"({"id":"a","bg1":" #010203","color":"#102030"})" << placement(QStringLiteral("a"));
        QTest::newRow("eight digits: no background")
            << R"({"id":"a","bg1":"#01020304"})" << placement(QStringLiteral("a"));
    }
    void onePlacement() {
        QFETCH(QString, row);
        QFETCH(Placement, expected);
        QCOMPARE(readPlacement(objectOf(row)), expected);
    }

    void placementsOfAList_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("none") << "[]" << QStringList();
        QTest::newRow("entries that are not objects are left out")
            << R"([{"id":"a"},5,"b",null,[],{"id":"c"}])" << QStringList{"a", "c"};
    }
    void placementsOfAList() {
        QFETCH(QString, list);
        QFETCH(QStringList, ids);
        QStringList read;
        for (const Placement &place : readPlacements(jsontext::parse(list.toUtf8())->as_array()))
            read << place.id;
        QCOMPARE(read, ids);
    }
};

QTEST_GUILESS_MAIN(TestPlaceRecords)
#include "tst_place_records.moc"
