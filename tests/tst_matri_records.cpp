#include "core/matri/profile_card.h"
#include "core/matri/profile_picture.h"
#include "core/util/json_text.h"
#include "core/util/read_rows.h"

#include <QTest>

#include <optional>

using OptCard = std::optional<ProfileCard>;
using OptPicture = std::optional<ProfilePicture>;
Q_DECLARE_METATYPE(OptCard)
Q_DECLARE_METATYPE(OptPicture)

namespace {

json::object objectOf(const QString &text) {
    return *jsontext::parseObject(text.toUtf8());
}

// The option lists a home document gives with its cards.
const char *const kOptions = R"({"marital":[["never","Never married"],["divorced","Divorced"]]})";

ProfileCard card(qint64 id, const QString &name) {
    ProfileCard out;
    out.id = id;
    out.name = name;
    return out;
}

} // namespace

class TestMatriRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void profileCard_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<OptCard>("expected");
        ProfileCard full = card(7, QStringLiteral("Asha"));
        full.picture = {QStringLiteral("https://img.example/7.jpg"), true, false};
        full.verified = true;
        full.age = QStringLiteral("27");
        full.height = QStringLiteral("5 ft 4 in");
        full.city = QStringLiteral("Pune");
        full.education = QStringLiteral("MBA");
        full.job = QStringLiteral("Banker");
        full.religion = QStringLiteral("Hindu");
        full.community = QStringLiteral("Maratha");
        full.maritalLabel = QStringLiteral("Divorced");
        full.caseDeclared = true;
        QTest::newRow("a full card")
            << QStringLiteral(
                   R"({"id":7,"name":"Asha","photo":"https://img.example/7.jpg","gender":"female",)"
                   R"("verified":true,"age":27,"height":"5 ft 4 in","city":"Pune","education":"MBA",)"
                   R"("job":"Banker","religion":"Hindu","community":"Maratha","marital":"divorced",)"
                   R"("court_case":"one_open","clean":false})")
            << OptCard(full);
        QTest::newRow("optional values missing or null")
            << R"({"id":7,"name":"Asha","photo":null,"marital":null})"
            << OptCard(card(7, QStringLiteral("Asha")));
        QTest::newRow("never married shows no status")
            << R"({"id":7,"name":"Asha","marital":"never"})" << OptCard(card(7, QStringLiteral("Asha")));
        QTest::newRow("a status the lists do not name shows no label")
            << R"({"id":7,"name":"Asha","marital":"widowed"})" << OptCard(card(7, QStringLiteral("Asha")));
        QTest::newRow("a case declared on a clean profile warns of nothing")
            << R"({"id":7,"name":"Asha","court_case":"one_open","clean":true})"
            << OptCard(card(7, QStringLiteral("Asha")));
        QTest::newRow("a case declared, cleanness not said: no warning")
            << R"({"id":7,"name":"Asha","court_case":"one_open"})"
            << OptCard(card(7, QStringLiteral("Asha")));
        QTest::newRow("a name of the wrong type leaves the card out") << R"({"id":7,"name":5})" << OptCard();
        QTest::newRow("an id of the wrong type leaves the card out")
            << R"({"id":"seven","name":"Asha"})" << OptCard();
        QTest::newRow("a photo of the wrong type leaves the card out")
            << R"({"id":7,"name":"Asha","photo":[1]})" << OptCard();
    }
    void profileCard() {
        QFETCH(QString, row);
        QFETCH(OptCard, expected);
        const json::object opts = objectOf(QString::fromLatin1(kOptions));
        const OptCard read = readRow(
            objectOf(row), [&opts](const json::object &r) { return readProfileCard(r, opts); }, "card");
        QCOMPARE(read.has_value(), expected.has_value());
        if (expected)
            QVERIFY(*read == *expected);
    }

    void profilePicture_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<OptPicture>("expected");
        QTest::newRow("a bride's photo")
            << R"({"photo":"https://img.example/7.jpg","gender":"female"})"
            << OptPicture(ProfilePicture{"https://img.example/7.jpg", true, false});
        QTest::newRow("a groom's photo after acceptance")
            << R"({"photo":null,"gender":"male","photo_later":true})"
            << OptPicture(ProfilePicture{{}, false, true});
        QTest::newRow("nothing said: the groom's sign") << "{}" << OptPicture(ProfilePicture{});
        QTest::newRow("only the value true holds the photo back")
            << R"({"photo_later":"yes"})" << OptPicture(ProfilePicture{});
        QTest::newRow("a gender of the wrong type leaves it out") << R"({"gender":1})" << OptPicture();
    }
    void profilePicture() {
        QFETCH(QString, row);
        QFETCH(OptPicture, expected);
        const OptPicture read = readRow(objectOf(row), readProfilePicture, "picture");
        QCOMPARE(read.has_value(), expected.has_value());
        if (expected)
            QVERIFY(*read == *expected);
    }
};

QTEST_GUILESS_MAIN(TestMatriRecords)
#include "tst_matri_records.moc"
