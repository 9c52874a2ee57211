/*
 * Checks how matrimony records are read from JSON, with no screen and no network. For a single
 * record, a table row holds JSON text and the expected result; the test parses the text, runs the
 * reader through readRow, and joins the fields into one line to compare. An empty optional means
 * that the record was left out, and the test then stops before it touches a field. Readers of
 * whole sections, such as the home, the desk and the profile page, are called directly and return
 * a record even when parts of it do not read. The line format of each test is fixed, so an empty
 * field still leaves its separator behind.
 */
#include "core/matri/desk_section.h"
#include "core/matri/interest_entry.h"
#include "core/matri/interest_lists.h"
#include "core/matri/matri_home.h"
#include "core/matri/medical_history.h"
#include "core/matri/milan.h"
#include "core/matri/own_profile.h"
#include "core/matri/past_history.h"
#include "core/matri/profile_card.h"
#include "core/matri/profile_link.h"
#include "core/matri/profile_main.h"
#include "core/matri/profile_picture.h"
#include "core/matri/profile_view.h"
#include "core/matri/publish_doc.h"
#include "core/matri/shared_details.h"
#include "core/matri/verification.h"
#include "core/matri/verification_summary.h"
#include "core/util/json_text.h"
#include "core/util/read_rows.h"

#include <QTest>

#include <optional>

using OptCard = std::optional<ProfileCard>;
using OptPicture = std::optional<ProfilePicture>;
// Lets QTest columns hold these optionals. The macro has to stand at global scope and ahead of the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(OptCard)
Q_DECLARE_METATYPE(OptPicture)

namespace {

// Dereferences the parsed result unchecked, so each text passed in must be a well-formed JSON
// object. Wrong types belong inside the object, not at its top.
json::object objectOf(const QString &text) {
    return *jsontext::parseObject(text.toUtf8());
}

// The option lists a home document gives with its cards.
const char *const kOptions = R"({"marital":[["never","Never married"],["divorced","Divorced"]]})";

// The values of the menu entries of a desk profile, in order.
QStringList actionValues(const DeskProfile &profile) {
    // The order is kept, so the comparison checks the order of the menu as well as its entries.
    QStringList values;
    for (const DeskAction &action : profile.actions)
        values << action.value;
    return values;
}

// Sets the two values and leaves the rest at their defaults. Comparing a whole card with this one
// therefore also proves that nothing else was filled in.
ProfileCard card(qint64 id, const QString &name) {
    ProfileCard out;
    out.id = id;
    out.name = name;
    return out;
}

} // namespace

// The tests share no state: each builds its own document, so rows and tests can be added or moved
// without affecting the others.
class TestMatriRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Covers three outcomes: a value that is used, a value that is missing or unknown and stays at
    // its default, and a value of the wrong type, which costs the whole card.
    void profileCard_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<OptCard>("expected");
        ProfileCard full = card(7, QStringLiteral("Asha"));
        // The second value follows from the gender "female". The third stays false because the row
        // does not say photo_later.
        full.picture = {QStringLiteral("https://img.example/7.jpg"), true, false};
        full.verified = true;
        // The document gives the age as a number, and the record keeps it as text.
        full.age = QStringLiteral("27");
        full.height = QStringLiteral("5 ft 4 in");
        full.city = QStringLiteral("Pune");
        full.education = QStringLiteral("MBA");
        full.job = QStringLiteral("Banker");
        full.religion = QStringLiteral("Hindu");
        full.community = QStringLiteral("Maratha");
        // The row says "divorced"; the label comes from the marital list in kOptions.
        full.maritalLabel = QStringLiteral("Divorced");
        // Takes both a court case and clean given as false. The rows below with clean true, or
        // with no clean at all, leave it unset.
        full.caseDeclared = true;
        QTest::newRow("a full card")
            << QStringLiteral(
                   R"({"id":7,"name":"Asha","photo":"https://img.example/7.jpg","gender":"female",)"
                   R"("verified":true,"age":27,"height":"5 ft 4 in","city":"Pune","education":"MBA",)"
                   R"("job":"Banker","religion":"Hindu","community":"Maratha","marital":"divorced",)"
                   R"("court_case":"one_open","clean":false})")
            << OptCard(full);
        // Null counts like a missing value here, for the photo as well as for the marital status.
        QTest::newRow("optional values missing or null")
            << R"({"id":7,"name":"Asha","photo":null,"marital":null})"
            << OptCard(card(7, QStringLiteral("Asha")));
        // The lists do have a label for "never", but the card leaves it out. The main part of the
        // profile page, tested below, does show it.
        QTest::newRow("never married shows no status")
            << R"({"id":7,"name":"Asha","marital":"never"})" << OptCard(card(7, QStringLiteral("Asha")));
        // "widowed" is text, as it should be, so the card still reads; it merely finds no entry in
        // kOptions.
        QTest::newRow("a status the lists do not name shows no label")
            << R"({"id":7,"name":"Asha","marital":"widowed"})" << OptCard(card(7, QStringLiteral("Asha")));
        QTest::newRow("a case declared on a clean profile warns of nothing")
            << R"({"id":7,"name":"Asha","court_case":"one_open","clean":true})"
            << OptCard(card(7, QStringLiteral("Asha")));
        QTest::newRow("a case declared, cleanness not said: no warning")
            << R"({"id":7,"name":"Asha","court_case":"one_open"})"
            << OptCard(card(7, QStringLiteral("Asha")));
        // From here on a present value has the wrong type. That drops the card and not just the
        // field, so the expected optional is empty.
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
        // readProfileCard also needs the option lists, while readRow passes only the row. The
        // lambda adds the lists, which outlive the call.
        const OptCard read = readRow(
            objectOf(row), [&opts](const json::object &r) { return readProfileCard(r, opts); }, "card");
        // Compared first, so that the dereference below is reached only when both optionals hold a
        // card.
        QCOMPARE(read.has_value(), expected.has_value());
        if (expected)
            QVERIFY(*read == *expected);
    }

    // The three parts of a profile page, each read from the whole document with its option lists.
    void profileParts_data() {
        QTest::addColumn<QString>("doc");
        // One flag serves all three parts, so a row meant to fail has to fail in each of them.
        QTest::addColumn<bool>("reads");
        // name/gender/age/city/state/posted by/badge/marital/diet, then the past and medical histories
        QTest::addColumn<QString>("main");
        QTest::addColumn<QString>("past");    // marital/children/court/fraud/opened/declared/earlier
        QTest::addColumn<QString>("medical"); // illness/disability/open/opened/declared/note
        // Put in place of %1 in the rows. Each list pairs a value with its label: the value "f"
        // stands for "Female".
        const QString options = QStringLiteral(
            R"("options":{"genders":[["f","Female"]],"posted_by":[["self","Self"]],)"
            R"("marital":[["never","Never married"],["divorced","Divorced"]],"case_opts":[["none","No cases"]],)"
            R"("health_opts":[["no","None"]],"open_opts":[["yes","Yes"]]})");
        // Some lists serve two fields: case_opts labels both the court and the fraud case,
        // health_opts both the illness and the disability. The badge is written as its date, a
        // colon and the cleared checks.
        QTest::newRow("a whole profile")
            << QStringLiteral(
                   R"({%1,"badge":{"date":"2026-01-02","cleared":["Phone","ID"]},)"
                   R"("card":{"name":"Asha","gender":"f","age":27,"city":"Pune","state":"MH",)"
                   R"("posted_by":"self","marital":"divorced","diet":"Veg","children":"1",)"
                   R"("court_case":"none","fraud_case":"none","opened":true,"prev_marriage":"2019",)"
                   R"("med_cond":"no","phys_cond":"no","health_open":"yes","health_declared":true,)"
                   R"("health_note":"Asthma"}})")
                   .arg(options)
            << true << "Asha/Female/27/Pune/MH/Self/2026-01-02:Phone,ID/Divorced/Veg"
            << "Divorced/1/No cases/No cases/opened/declared/2019"
            << "None/None/Yes/opened/declared/Asthma";
        // Nine values leave eight separators in the main line, and the marital status is the
        // eighth value, so seven slashes stand before it.
        QTest::newRow("values missing: no labels, no badge, nothing declared")
            << QStringLiteral(R"({%1,"card":{"marital":"never"}})").arg(options) << true
            << "///////Never married/"
            << "Never married//////"
            << "/////";
        // Gender "x" and court case "two" are in no list and get no label. The clean value of
        // false still marks the history as declared, so that mark does not depend on finding a
        // label.
        QTest::newRow("a value the lists do not name has no label; a case keeps it declared")
            << QStringLiteral(
                   R"({%1,"card":{"gender":"x","marital":"never","court_case":"two","clean":false}})")
                   .arg(options)
            << true << "///////Never married/"
            << "Never married/////declared/"
            << "/////";
        // Two bad values are needed to fail all three parts: marital is read by the main part and
        // the past history, med_cond by the medical history.
        QTest::newRow("a value of the wrong type leaves the part that reads it out")
            << QStringLiteral(R"({%1,"card":{"marital":5,"med_cond":5}})").arg(options) << false << ""
            << ""
            << "";
        // The card is empty and could be read, so the failure comes from the option lists alone.
        QTest::newRow("options of the wrong type leave it out")
            << QStringLiteral(R"({"options":[],"card":{}})") << false << ""
            << ""
            << "";
    }
    void profileParts() {
        QFETCH(QString, doc);
        QFETCH(bool, reads);
        const json::object read = objectOf(doc);
        const std::optional<ProfileMain> main = readRow(read, readProfileMain, "profile");
        const std::optional<PastHistory> past = readRow(read, readPastHistory, "past history");
        const std::optional<MedicalHistory> medical = readRow(read, readMedicalHistory, "medical history");
        QCOMPARE(main.has_value(), reads);
        QCOMPARE(past.has_value(), reads);
        QCOMPARE(medical.has_value(), reads);
        // The parts are empty from here on in a failing row, and the lines below would dereference
        // them.
        if (!reads)
            return;
        // Turns a flag into a word or into empty text, so that it takes a place in the joined line
        // either way.
        const auto flag = [](bool on, const char *word) {
            return on ? QString::fromLatin1(word) : QString();
        };
        // A profile without a badge gives empty text and not a lone colon, which keeps it apart
        // from a badge with empty values.
        const QString badge =
            main->badge ? main->badge->date + QLatin1Char(':') + main->badge->cleared.join(QLatin1Char(','))
                        : QString();
        // QTEST compares with the column of the given name in the current row, which is why these
        // columns are not fetched above.
        QTEST(QStringList({main->name, main->genderLabel, main->age, main->city, main->state,
                           main->postedByLabel, badge, main->maritalLabel, main->diet})
                  .join(QLatin1Char('/')),
              "main");
        QTEST(
            QStringList({past->maritalLabel, past->children, past->courtCaseLabel, past->fraudCaseLabel,
                         flag(past->opened, "opened"), flag(past->declared, "declared"), past->prevMarriage})
                .join(QLatin1Char('/')),
            "past");
        QTEST(
            QStringList({medical->illnessLabel, medical->disabilityLabel, medical->openToConditionLabel,
                         flag(medical->opened, "opened"), flag(medical->declared, "declared"), medical->note})
                .join(QLatin1Char('/')),
            "medical");
    }

    void profilePicture_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<OptPicture>("expected");
        // The three values are the photo's address, whether the gender is female, and whether the
        // photo is held back until later.
        QTest::newRow("a bride's photo")
            << R"({"photo":"https://img.example/7.jpg","gender":"female"})"
            << OptPicture(ProfilePicture{"https://img.example/7.jpg", true, false});
        // A null photo is no failure: the record keeps an empty address and the mark that the
        // photo comes later.
        QTest::newRow("a groom's photo after acceptance")
            << R"({"photo":null,"gender":"male","photo_later":true})"
            << OptPicture(ProfilePicture{{}, false, true});
        QTest::newRow("nothing said: the groom's sign") << "{}" << OptPicture(ProfilePicture{});
        // A text where a flag is expected counts as not set and the picture still reads, whereas a
        // gender of the wrong type in the next row drops it.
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

    // The actions column fixes which menu entries a profile gets: they follow from its status and
    // from whether it is verified.
    void deskProfile_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("line"); // id, name, age, phone, status label, reports
        QTest::addColumn<bool>("female");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QStringList>("actions");
        // Status "pending" puts approve first, and verified false offers verify. Two reports set
        // the reported flag as well as the text.
        QTest::newRow("a full row")
            << QStringLiteral(
                   R"({"id":3,"name":"Asha","photo":"https://img.example/3.jpg","gender":"female",)"
                   R"("age":27,"city":"Pune","username":"asha","contact_phone":"98200 12345",)"
                   R"("status":"pending","status_label":"Waiting","verified":false,"reports":2})")
            << true << "3 Asha 27 98200 12345 Waiting 2" << true << true
            << QStringList{"approve", "verify", "hide", "delete"};
        // Six values are joined with five blanks, so an id alone leaves five trailing blanks.
        // Without a status there is nothing to approve, but the profile can still be hidden.
        QTest::newRow("optional values missing")
            << R"({"id":3})" << true << "3     " << false << false << QStringList{"verify", "hide", "delete"};
        // Status "removed" offers restore in place of hide, and verified true offers unverify.
        // Reports of 0 are shown as "0" without setting the reported flag. The two blanks stand
        // around the empty status label.
        QTest::newRow("numbers and texts are shown alike")
            << R"({"id":3,"name":"Asha","age":"27","contact_phone":9820012345,"reports":0,"status":"removed",)"
               R"("verified":true})"
            << true << "3 Asha 27 9820012345  0" << false << false
            << QStringList{"restore", "unverify", "delete"};
        QTest::newRow("an id of the wrong type leaves it out")
            << R"({"id":"three"})" << false << "" << false << false << QStringList();
        QTest::newRow("a photo of the wrong type leaves it out")
            << R"({"id":3,"photo":7})" << false << "" << false << false << QStringList();
    }
    void deskProfile() {
        QFETCH(QString, row);
        QFETCH(bool, reads);
        QFETCH(QString, line);
        QFETCH(bool, female);
        QFETCH(bool, reported);
        QFETCH(QStringList, actions);
        // The reader takes no option lists, since the row brings its own status label.
        const std::optional<DeskProfile> read = readRow(objectOf(row), readDeskProfile, "desk profile");
        QCOMPARE(read.has_value(), reads);
        if (!read)
            return;
        // The order of the fields here is the format of the line column, so a change to one needs
        // the same change in the other.
        QCOMPARE(QStringList({QString::number(read->id), read->name, read->age, read->contactPhone,
                              read->statusLabel, read->reports})
                     .join(QLatin1Char(' ')),
                 line);
        QCOMPARE(read->female, female);
        QCOMPARE(read->reported, reported);
        QCOMPARE(actionValues(*read), actions);
    }

    void deskVerification_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("line"); // id, subject, phone, status, fee, paid, own, checks
        // The address check has no result and shows as "address=", so a check without a result
        // still reads. The kind "self" is what sets own.
        QTest::newRow("a full request")
            << QStringLiteral(
                   R"({"id":12,"subject_name":"Asha","subject_phone":"98200","kind":"self",)"
                   R"("status":"done","fee":1500,"paid":true,"paid_ref":"UPI-1","verifier":"Agency",)"
                   R"("checks":[{"key":"identity","result":"clear"},{"key":"address"}]})")
            << true << "12 Asha 98200 done 1500 paid own identity=clear,address=";
        QTest::newRow("optional values missing") << R"({"id":12})" << true << "12       ";
        // An id may be text as well as a number. The kind "match" is not one's own, and a paid
        // value of "yes" is not the value true, so neither word appears.
        QTest::newRow("for a matched family")
            << R"({"id":"12","kind":"match","paid":"yes"})" << true << "12       ";
        // One bad entry in checks costs the whole request, not only that check. The desk test
        // below counts on this.
        QTest::newRow("checks that are not objects leave it out")
            << R"({"id":12,"checks":[1]})" << false << "";
    }
    void deskVerification() {
        QFETCH(QString, row);
        QFETCH(bool, reads);
        QFETCH(QString, line);
        const std::optional<DeskVerification> read =
            readRow(objectOf(row), readDeskVerification, "verification request");
        QCOMPARE(read.has_value(), reads);
        if (!read)
            return;
        QStringList checks;
        // Joined as key and result in the order of the list, so the order of the checks is tested
        // too.
        for (const DeskCheck &check : read->checks)
            checks << check.key + QLatin1Char('=') + check.result;
        QCOMPARE(QStringList({read->id, read->subjectName, read->subjectPhone, read->status, read->fee,
                              read->paid ? QStringLiteral("paid") : QString(),
                              read->own ? QStringLiteral("own") : QString(), checks.join(QLatin1Char(','))})
                     .join(QLatin1Char(' ')),
                 line);
    }

    // The desk's counts: those it gives, "0" for those it does not, and the requests still open
    // (asked for or under way) among those that read.
    void deskSection_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("counts"); // pending, reported, open requests, fee
        QTest::addColumn<int>("profiles");
        QTest::addColumn<int>("requests");
        // Profile "x" is dropped, which leaves two. Request 4 does not read because of its checks,
        // which leaves three; of those, 1 and 2 are still open. Request 4 is "requested" too, but
        // is not counted, since only requests that read are.
        QTest::newRow("a whole desk")
            << QStringLiteral(
                   R"({"pending":4,"reported":"1","fee":1500,"rows":[{"id":1},{"id":"x"},{"id":2}],)"
                   R"("verifications":[{"id":1,"status":"requested"},{"id":2,"status":"in_progress"},)"
                   R"({"id":3,"status":"done"},{"id":4,"status":"requested","checks":[0]}]})")
            << "4 1 2 1500" << 2 << 3;
        // Pending and reported fall back to "0", while a fee that is not given stays empty; hence
        // the blank at the end of the line.
        QTest::newRow("an empty desk") << "{}"
                                       << "0 0 0 " << 0 << 0;
        // A list of the wrong type is treated like an empty one, and the desk itself is still
        // returned.
        QTest::newRow("lists of the wrong type show nothing") << R"({"rows":{},"verifications":"none"})"
                                                              << "0 0 0 " << 0 << 0;
    }
    void deskSection() {
        QFETCH(QString, doc);
        QFETCH(QString, counts);
        QFETCH(int, profiles);
        QFETCH(int, requests);
        // Called without readRow: the section is a plain record and not an optional, so there is
        // no failing case to check.
        const DeskSection desk = readDeskSection(objectOf(doc));
        QCOMPARE(QStringList({desk.pending, desk.reported, QString::number(desk.openRequests), desk.fee})
                     .join(QLatin1Char(' ')),
                 counts);
        // The sizes are cast because QCOMPARE wants the same type on both sides and the columns
        // hold int.
        QCOMPARE(int(desk.profiles.size()), profiles);
        QCOMPARE(int(desk.requests.size()), requests);
    }

    void verification_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("line"); // id, status, fee (or "-"), paid, checks as label=result
        // The summary, the verifier and the dates are in the document but not in the line, so this
        // row checks only that they do not stop the request from reading.
        QTest::newRow("a request done")
            << QStringLiteral(
                   R"({"id":12,"created":"2 May","status":"done","status_label":"Done","fee":1500,)"
                   R"("paid":true,"summary":"All good","verifier":"Agency","completed":"9 May",)"
                   R"("checks":[{"label":"Identity","result":"clear","result_label":"Clear"}]})")
            << true << "12 done 1500 paid Identity=clear";
        // A null fee is an empty optional, written as "-". That keeps a fee not yet told apart
        // from a fee that is empty text.
        QTest::newRow("no fee told yet")
            << R"({"id":12,"status":"requested","fee":null})" << true << "12 requested -  ";
        // A fee given as text is kept as written, with its comma, and is not turned into a number.
        // The two blanks before it surround the empty status.
        QTest::newRow("a fee written as text") << R"({"id":"12","fee":"1,500"})" << true << "12  1,500  ";
        QTest::newRow("a status of the wrong type leaves it out") << R"({"id":12,"status":3})" << false << "";
        // The strict reading goes down into the checks: one label that is a number leaves the
        // whole request out.
        QTest::newRow("a check of the wrong type leaves it out")
            << R"({"id":12,"checks":[{"label":5}]})" << false << "";
    }
    void verification() {
        QFETCH(QString, row);
        QFETCH(bool, reads);
        QFETCH(QString, line);
        const std::optional<Verification> read = readRow(objectOf(row), readVerification, "verification");
        QCOMPARE(read.has_value(), reads);
        if (!read)
            return;
        QStringList checks;
        for (const VerificationCheck &check : read->checks)
            checks << check.label + QLatin1Char('=') + check.result;
        // value_or supplies the "-" for a fee that has not been told, so the optional is not
        // dereferenced when it is empty.
        QCOMPARE(QStringList({read->id, read->status, read->fee.value_or(QStringLiteral("-")),
                              read->paid ? QStringLiteral("paid") : QString(), checks.join(QLatin1Char(','))})
                     .join(QLatin1Char(' ')),
                 line);
    }

    void milan_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("line"); // total/max verdict, kootas as name:score/max, doshas
        // The document puts the maximum before the score, and the line prints the score first:
        // ["Nadi",8,0] becomes "Nadi:0/8". Mixing up the two would show here at once.
        QTest::newRow("a whole milan")
            << QStringLiteral(R"({"total":24.5,"max":36,"verdict":"Good","nadi_dosha":true,)"
                              R"("kootas":[["Varna",1,1],["Nadi",8,0]],"manglik_match":"Both"})")
            << true << "24.5/36 Good Varna:1/1,Nadi:0/8 nadi";
        // "Varna" lacks its score and "Nadi" is not a list, so both are skipped and only "Gana"
        // stays. A bad entry is dropped alone, but kootas that are not a list fail the whole
        // record.
        QTest::newRow("kootas that are not [name, max, score] are left out")
            << R"({"total":20,"max":36,"kootas":[["Varna",1],"Nadi",["Gana",6,6]]})" << true
            << "20/36  Gana:6/6 ";
        // Total, max and kootas are absent from this row, so the verdict is the only value that
        // can make it fail.
        QTest::newRow("a verdict of the wrong type leaves it out") << R"({"verdict":1})" << false << "";
        QTest::newRow("kootas that are not a list leave it out") << R"({"kootas":{}})" << false << "";
    }
    void milan() {
        QFETCH(QString, row);
        QFETCH(bool, reads);
        QFETCH(QString, line);
        const std::optional<Milan> read = readRow(objectOf(row), readMilan, "milan");
        QCOMPARE(read.has_value(), reads);
        if (!read)
            return;
        QStringList kootas;
        for (const MilanKoota &koota : read->kootas)
            kootas << koota.name + QLatin1Char(':') + koota.score + QLatin1Char('/') + koota.max;
        // Empty values keep their separators: without a verdict there are two blanks after the
        // total, and without the dosha the line ends in a blank.
        QCOMPARE(
            QStringList({read->total + QLatin1Char('/') + read->max, read->verdict,
                         kootas.join(QLatin1Char(',')), read->nadiDosha ? QStringLiteral("nadi") : QString()})
                .join(QLatin1Char(' ')),
            line);
    }

    void profileLink_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("line"); // id name
        // The id is kept as text, whether it comes as the number 5 or as "b-7". The profile cards
        // above accept no text there.
        QTest::newRow("a named profile") << R"({"id":5,"name":"Asha"})" << true << "5 Asha";
        QTest::newRow("an id as text, no name") << R"({"id":"b-7"})" << true << "b-7 ";
        QTest::newRow("a name of the wrong type leaves it out") << R"({"id":5,"name":[]})" << false << "";
    }
    void profileLink() {
        QFETCH(QString, row);
        QFETCH(bool, reads);
        QFETCH(QString, line);
        const std::optional<ProfileLink> read = readRow(objectOf(row), readProfileLink, "profile link");
        QCOMPARE(read.has_value(), reads);
        // Only the presence is checked in a failing row, so the line column is left empty there.
        if (read)
            QCOMPARE(read->id + QLatin1Char(' ') + read->name, line);
    }

    // A home as acting|received|owner pending|result ids|shortlist ids|terms|tips; a part that does
    // not read is left out and the rest still reads.
    void matriHome_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("line");
        // The two entries in "got" give a count of 2, and the pending "3" given as text becomes a
        // number. A terms section is a title with a list of lines, and "Fees" without a list shows
        // as "Fees:".
        QTest::newRow("a full home")
            << QStringLiteral(
                   R"({"me_id":12,"interests":{"got":[{"iid":1},{"iid":2}]},"is_owner":true,"pending":"3",)"
                   R"("results":[{"id":5},{"id":6}],"shortlist":[{"id":6}],)"
                   R"("options":{"terms":[["Safety",["Meet in public","Tell family"]],["Fees"]],"tips":["Go together"]}})")
            << "12|2|owner 3|5,6|6|Safety:Meet in public/Tell family,Fees:|Go together";
        // A missing me_id is an empty optional, written as "-". The second "-" stands for a viewer
        // who is not the owner, and the 0 after it is the pending count.
        QTest::newRow("nothing given") << "{}"
                                       << "-|0|- 0||||";
        // Of the results only id 5 reads. An empty terms entry and one that is bare text are
        // dropped, while ["Safety",3] keeps its title and has no lines. The tips are not a list
        // and come out empty.
        QTest::newRow("cards and terms that do not read are left out")
            << R"({"results":[{"id":5},{"id":"x"},7],"options":{"terms":[[],"Fees",["Safety",3]],"tips":{}}})"
            << "-|0|- 0|5||Safety:|";
        // The bad option lists do not stop card 4 in the shortlist from reading, and me_id
        // "twelve" counts as not given.
        QTest::newRow("parts of the wrong type are left out")
            << R"({"me_id":"twelve","interests":[],"results":{},"options":[],"shortlist":[{"id":4}]})"
            << "-|0|- 0||4||";
    }
    void matriHome() {
        QFETCH(QString, doc);
        QFETCH(QString, line);
        const MatriHome home = readMatriHome(objectOf(doc));
        // Writes the card ids in list order, so a card that was dropped or moved shows up in the
        // line.
        const auto ids = [](const std::vector<ProfileCard> &cards) {
            QStringList out;
            for (const ProfileCard &card : cards)
                out << QString::number(card.id);
            return out.join(',');
        };
        // Each section is written as title, colon and lines joined by slashes, so a section
        // without lines still shows its colon.
        QStringList terms;
        for (const TermsSection &section : home.terms)
            terms << section.title + QLatin1Char(':') + section.lines.join('/');
        QCOMPARE(QStringList({home.meId ? QString::number(*home.meId) : QStringLiteral("-"),
                              QString::number(home.receivedInterests),
                              (home.isOwner ? QStringLiteral("owner ") : QStringLiteral("- ")) +
                                  QString::number(home.pending),
                              ids(home.results), ids(home.shortlist), terms.join(','), home.tips.join(',')})
                     .join(QLatin1Char('|')),
                 line);
    }

    // A profile page as name|own me live short|fee|reasons|shared|block mutual note ids|tips; a part
    // that does not read is left out and the rest still reads.
    void profileView_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("line");
        // The accepted interest 4 shows up as the id for ending the match and not as the sent id,
        // which is filled only while the interest waits. Full details are shared because the card
        // is opened.
        QTest::newRow("an opened match")
            << QStringLiteral(
                   R"({"card":{"name":"Asha","opened":true,"full_name":"Asha Patil"},"own":false,)"
                   R"("me_id":12,"me_live":true,"fee":1500,"options":{"report_reasons":[["fake","Fake"]]},)"
                   R"("rel":{"mutual":true,"short":true,"sent":{"id":4,"status":"accepted"}},"tips":["Go together"]})")
            << "Asha|- 12 live short|1500|fake|Asha Patil|matched mutual ,,,4|Go together";
        // Without a me_id the block is "publish". A missing rel still gives a relation, with four
        // empty values and so three commas.
        QTest::newRow("nothing given") << "{}"
                                       << "|- - - -|none||none|publish ,,,|";
        // A received interest fills the note and its id. The me_id is kept as text here and may be
        // given as text, unlike that of the home above.
        QTest::newRow("a received interest with its note")
            << R"({"me_id":"12","rel":{"got":{"id":9,"note":"Namaste","status":"sent"}}})"
            << "|- 12 - -|none||none|received Namaste,9,,|";
        QTest::newRow("the viewer's interest waits")
            << R"({"me_id":12,"rel":{"sent":{"id":"4","status":"sent"}}})"
            << "|- 12 - -|none||none|waiting ,,4,|";
        // The full name is in the document but stays out, because the card is not marked as
        // opened.
        QTest::newRow("a card not opened shares nothing")
            << R"({"card":{"name":"Asha","full_name":"Asha Patil"},"own":true})"
            << "Asha|own - - -|none||none|publish ,,,|";
        // Each part fails alone: the number as name empties the name, the bad dob costs the shared
        // details, and the bad note costs the relation. The shortlist mark also comes from rel,
        // but is read apart from the relation and stays.
        QTest::newRow("parts of the wrong type are left out")
            << R"({"card":{"name":1,"opened":true,"dob":2},"me_id":12,"options":[],)"
               R"("rel":{"short":true,"got":{"note":3,"status":"sent"}},"tips":"Go"})"
            << "|- 12 - short|none||none|none|";
        // Compare with the empty document above: a rel that is missing still gives a block, while
        // one of the wrong type gives no relation at all.
        QTest::newRow("a relation of the wrong type") << R"({"me_id":12,"rel":[]})"
                                                      << "|- 12 - -|none||none|none|";
    }
    void profileView() {
        QFETCH(QString, doc);
        QFETCH(QString, line);
        const ProfileView view = readProfileView(objectOf(doc));
        // Indexed with the number of the block, so the words must stay in the order of its enum. A
        // value added or moved there needs the same change here.
        static const char *const blocks[] = {"publish", "matched", "received", "waiting", "declined", "send"};
        // Kept when the relation did not read, so that "none" cannot be mistaken for a relation
        // with empty values.
        QString relation = QStringLiteral("none");
        if (const std::optional<ProfileRelation> &rel = view.relation)
            relation =
                QString::fromLatin1(blocks[int(rel->block)]) +
                (rel->mutual ? QStringLiteral(" mutual ") : QStringLiteral(" ")) +
                QStringList{rel->receivedNote, rel->receivedId, rel->sentId, rel->endMatchId}.join(',');
        // Only the values are collected, since the expected lines do not cover the labels.
        QStringList reasons;
        for (const auto &[value, label] : view.reportReasons)
            reasons << value;
        // Values that may be absent are written as "none" or "-", and empty text stays empty, so
        // the line tells the two apart wherever that matters.
        QCOMPARE(QStringList({view.name.value_or(QString()),
                              QStringList{view.own ? QStringLiteral("own") : QStringLiteral("-"),
                                          view.meId.value_or(QStringLiteral("-")),
                                          view.meLive ? QStringLiteral("live") : QStringLiteral("-"),
                                          view.shortlisted ? QStringLiteral("short") : QStringLiteral("-")}
                                  .join(' '),
                              view.fee.value_or(QStringLiteral("none")), reasons.join(','),
                              view.shared ? view.shared->fullName : QStringLiteral("none"), relation,
                              view.tips.join(',')})
                     .join(QLatin1Char('|')),
                 line);
    }

    // Every value in its text form; the photo shows to members unless the document says false.
    void publishDoc_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("photo");
        QTest::addColumn<QString>("values"); // key=value, by key
        QTest::addColumn<bool>("photoOpen");
        // The number 27 and the value false both become text, while the separate flag is taken
        // from the JSON false itself.
        QTest::newRow("a profile to change")
            << R"({"photo":"https://img.example/3.jpg","values":{"name":"Asha","age":27,"photo_open":false}})"
            << "https://img.example/3.jpg"
            << "age=27 name=Asha photo_open=false" << false;
        // Null becomes empty text in the values and does not hide the photo.
        QTest::newRow("a biodata to publish") << R"({"values":{"name":"Asha","photo_open":null}})"
                                              << ""
                                              << "name=Asha photo_open=" << true;
        // The text "no" is kept as a value, but it is not the value false, so the photo stays
        // open.
        QTest::newRow("only false hides the photo") << R"({"values":{"photo_open":"no"}})"
                                                    << ""
                                                    << "photo_open=no" << true;
        QTest::newRow("values that are not an object read as none") << R"({"values":[1,2]})"
                                                                    << ""
                                                                    << "" << true;
    }
    void publishDoc() {
        QFETCH(QString, doc);
        QFETCH(QString, photo);
        QFETCH(QString, values);
        QFETCH(bool, photoOpen);
        const PublishDoc read = readPublishDoc(objectOf(doc));
        QCOMPARE(read.photo, photo);
        QStringList pairs;
        // The expected text lists the keys in sorted order, so it relies on the container giving
        // them that way, whatever order the document used.
        for (auto it = read.values.cbegin(); it != read.values.cend(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        QCOMPARE(pairs.join(QLatin1Char(' ')), values);
        QCOMPARE(read.photoOpen, photoOpen);
    }

    // The ids of the own profiles that read, or "none" when the list does not read.
    void ownProfiles_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("line");
        QTest::newRow("two profiles") << R"({"my":[{"id":4},{"id":5}]})"
                                      << "4,5";
        // A missing list reads as an empty one and gives an empty line, which is not the same as
        // "none".
        QTest::newRow("no list") << "{}"
                                 << "";
        // The entry {"id":"x"} is an object that does not read as a profile, so it is skipped. The
        // number 3 in the next row is no object, and that fails the list even though profile 5 is
        // fine.
        QTest::newRow("a row that does not read is left out") << R"({"my":[{"id":"x"},{"id":5}]})"
                                                              << "5";
        QTest::newRow("an entry that is not an object fails the list") << R"({"my":[{"id":5},3]})"
                                                                       << "none";
        QTest::newRow("a list of the wrong type") << R"({"my":{}})"
                                                  << "none";
    }
    void ownProfiles() {
        QFETCH(QString, doc);
        QFETCH(QString, line);
        // Here readRow gets the whole document, and the reader picks the list out of it, so the
        // optional covers the list and not a single row.
        const std::optional<std::vector<OwnProfile>> read =
            readRow(objectOf(doc), readOwnProfiles, "own profiles");
        QStringList ids;
        // value_or returns a copy that lives until the loop ends, so a list that did not read is
        // walked as an empty one.
        for (const OwnProfile &profile : read.value_or(std::vector<OwnProfile>()))
            ids << QString::number(profile.id);
        // Tests the optional itself, because the ids are empty both for an empty list and for one
        // that failed.
        QCOMPARE(read ? ids.join(',') : QStringLiteral("none"), line);
    }

    void ownProfile_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("line"); // id, name, status, label, verified, views
        // The number of views is given as a number here and as text further down; both come out as
        // the text "12".
        QTest::newRow("a full row")
            << R"({"id":4,"name":"Ananya","status":"live","status_label":"Live","verified":true,"views":12})"
            << true << "4 Ananya live Live verified 12";
        QTest::newRow("optional values missing") << R"({"id":4,"name":"Ananya"})" << true << "4 Ananya    ";
        // Name, status, label and verified are empty, so five blanks stand between the id and the
        // views.
        QTest::newRow("views written as text") << R"({"id":4,"views":"12"})" << true << "4     12";
        // The id must be a number here, even though this text holds only a digit. The id of a
        // profile link may be text.
        QTest::newRow("an id of the wrong type leaves it out") << R"({"id":"4"})" << false << "";
        QTest::newRow("a status of the wrong type leaves it out") << R"({"id":4,"status":1})" << false << "";
    }
    void ownProfile() {
        QFETCH(QString, row);
        QFETCH(bool, reads);
        QFETCH(QString, line);
        const std::optional<OwnProfile> read = readRow(objectOf(row), readOwnProfile, "own profile");
        QCOMPARE(read.has_value(), reads);
        if (!read)
            return;
        // The verified flag is written as a word or as nothing, so it keeps its place before the
        // views.
        QCOMPARE(QStringList({QString::number(read->id), read->name, read->status, read->statusLabel,
                              read->verified ? QStringLiteral("verified") : QString(), read->views})
                     .join(QLatin1Char(' ')),
                 line);
    }

    void sharedDetails_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("line"); // full name, birth, contact, family
        // The line has four groups: the full name, birth, contact and family. Birth and contact
        // each join three values with blanks.
        QTest::newRow("all shared")
            << QStringLiteral(
                   R"({"full_name":"Asha Patil","dob":"1998-03-02","tob":"06:40","pob":"Pune",)"
                   R"("contact_name":"Meena","contact_phone":"+91 98200 12345","contact_email":"m@x.in",)"
                   R"("family":"Two brothers"})")
            << true << "Asha Patil|1998-03-02 06:40 Pune|Meena +91 98200 12345 m@x.in|Two brothers";
        // A card that shares nothing still reads, as a record of empty values. The two blanks in a
        // group come from joining three empty values.
        QTest::newRow("nothing shared yet") << "{}" << true << "|  |  |";
        // A phone given as a number is refused here, whereas the desk profile above shows the same
        // number as text.
        QTest::newRow("a phone of the wrong type leaves it out")
            << R"({"contact_phone":9820012345})" << false << "";
    }
    void sharedDetails() {
        QFETCH(QString, card);
        QFETCH(bool, reads);
        QFETCH(QString, line);
        const std::optional<SharedDetails> read =
            readRow(objectOf(card), readSharedDetails, "shared details");
        QCOMPARE(read.has_value(), reads);
        if (!read)
            return;
        QCOMPARE(
            QStringList({read->fullName,
                         QStringList{read->birthDate, read->birthTime, read->birthPlace}.join(' '),
                         QStringList{read->contactName, read->contactPhone, read->contactEmail}.join(' '),
                         read->family})
                .join(QLatin1Char('|')),
            line);
    }

    void interestEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("line"); // iid, card id and marital label, note, status, contact
        // The contact is taken from inside the card, while the note and the status stand beside
        // it. The label "Divorced" needs the option lists.
        QTest::newRow("an accepted interest")
            << QStringLiteral(
                   R"({"iid":77,"note":"Namaste","status":"accepted","card":{"id":5,"name":"Asha",)"
                   R"("marital":"divorced","contact_name":"Meena","contact_phone":"98200"}})")
            << true << "77|5 Divorced|Namaste|accepted|Meena 98200";
        // The blank after 5 comes before the empty marital label, and the blank at the end stands
        // between the two empty contact values.
        QTest::newRow("only the card") << R"({"iid":"77","card":{"id":5}})" << true << "77|5 ||| ";
        // A missing card gives a default one with id 0, so the entry still reads. A card that is
        // there but does not read, as in the last two rows, drops the entry.
        QTest::newRow("no card: an empty one") << R"({"iid":77})" << true << "77|0 ||| ";
        QTest::newRow("a note of the wrong type leaves it out")
            << R"({"iid":77,"note":1,"card":{"id":5}})" << false << "";
        QTest::newRow("a card that does not read leaves it out")
            << R"({"iid":77,"card":{"id":"five"}})" << false << "";
        QTest::newRow("a card of the wrong type leaves it out") << R"({"iid":77,"card":[]})" << false << "";
    }
    void interestEntry() {
        QFETCH(QString, entry);
        QFETCH(bool, reads);
        QFETCH(QString, line);
        const json::object opts = objectOf(QString::fromLatin1(kOptions));
        // The lambda hands the option lists on to the card inside the entry, since readRow passes
        // only the entry.
        const std::optional<InterestEntry> read = readRow(
            objectOf(entry), [&opts](const json::object &r) { return readInterestEntry(r, opts); },
            "interest");
        QCOMPARE(read.has_value(), reads);
        if (!read)
            return;
        QCOMPARE(QStringList(
                     {read->iid, QString::number(read->card.id) + QLatin1Char(' ') + read->card.maritalLabel,
                      read->note, read->status, QStringList{read->contactName, read->contactPhone}.join(' ')})
                     .join(QLatin1Char('|')),
                 line);
    }

    // The interest ids of each list as got|matched|sent, or "none" when the lists do not read.
    void interestLists_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("line");
        // The three lists are told apart by their keys in the document; the line gives them as
        // received, matched and sent.
        QTest::newRow("all three lists")
            << QStringLiteral(R"({"interests":{"got":[{"iid":1,"card":{"id":5}}],)"
                              R"("matched":[{"iid":2,"card":{"id":6}}],"sent":[{"iid":3,"card":{"id":7}},)"
                              R"({"iid":4,"card":{"id":8}}]}})")
            << "1|2|3,4";
        // Missing interests give three empty lists, hence the two separators, and not a failure.
        QTest::newRow("no interests") << "{}"
                                      << "||";
        // Entry 1 has a number as its note and is skipped, while entry 5 of the same list stays.
        QTest::newRow("an entry that does not read is left out")
            << R"({"interests":{"got":[{"iid":1,"note":2},{"iid":5,"card":{"id":5}}]}})"
            << "5||";
        // The received list is fine, yet the wrong type of the sent one makes all three fail. The
        // home above is more lenient: there, interests of the wrong type just count as 0.
        QTest::newRow("a list of the wrong type fails the whole") << R"({"interests":{"got":[],"sent":{}}})"
                                                                  << "none";
        // There are no entries that would need a label, and the option lists are still required to
        // have the right type.
        QTest::newRow("options of the wrong type fail the whole") << R"({"options":[]})"
                                                                  << "none";
    }
    void interestLists() {
        QFETCH(QString, doc);
        QFETCH(QString, line);
        const std::optional<InterestLists> read = readRow(objectOf(doc), readInterestLists, "interests");
        const auto ids = [](const std::vector<InterestEntry> &entries) {
            QStringList out;
            for (const InterestEntry &entry : entries)
                out << entry.iid;
            return out.join(',');
        };
        // An empty optional is written as "none", which sets it apart from three lists that are
        // merely empty.
        QCOMPARE(read ? QStringList({ids(read->got), ids(read->matched), ids(read->sent)}).join('|')
                      : QStringLiteral("none"),
                 line);
    }

    // Each list of the home's verifications, its rows as profile id, name, own, state.
    void myVerifications_data() {
        QTest::addColumn<QString>("doc");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("onMine");
        // Six values are joined for each row. Asha's has no result label and ends in a blank; the
        // second has neither name nor date, which leaves two blanks on either side of "own".
        QTest::newRow("both lists")
            << QStringLiteral(R"({"verifications":{"asked":[{"profile_id":5,"name":"Asha","created":"2 May",)"
                              R"("status_label":"Asked"}],"on_mine":[{"profile_id":1,"kind":"self",)"
                              R"("status_label":"Done","result_label":"Cleared"}]}})")
            << "5 Asha - 2 May Asked "
            << "1  own  Done Cleared";
        // The profile id must be a number, so the entry with "5" as text is dropped and only
        // Ravi's row is left.
        QTest::newRow("a row that does not read is left out")
            << R"({"verifications":{"asked":[{"profile_id":"5"},{"profile_id":6,"name":"Ravi"}]}})"
            << "6 Ravi -   "
            << "";
        QTest::newRow("none") << "{}"
                              << ""
                              << "";
        // The wrong type ends in two empty lists, the same as when nothing is given; there is no
        // failing result to tell them apart.
        QTest::newRow("verifications of the wrong type show none") << R"({"verifications":[1]})"
                                                                   << ""
                                                                   << "";
    }
    void myVerifications() {
        QFETCH(QString, doc);
        QFETCH(QString, asked);
        QFETCH(QString, onMine);
        // Rows are separated by a bar, so two short rows cannot be taken for a single long one.
        const auto lines = [](const std::vector<VerificationSummary> &rows) {
            QStringList out;
            for (const VerificationSummary &row : rows)
                out << QStringList{QString::number(row.profileId),
                                   row.name,
                                   row.own ? QStringLiteral("own") : QStringLiteral("-"),
                                   row.created,
                                   row.statusLabel,
                                   row.resultLabel}
                           .join(QLatin1Char(' '));
            return out.join(QLatin1Char('|'));
        };
        const MyVerifications read = readMyVerifications(objectOf(doc));
        QCOMPARE(lines(read.asked), asked);
        QCOMPARE(lines(read.onMine), onMine);
    }
};

// Only JSON and text are handled, so an application without a user interface is enough and the
// test runs without a display.
QTEST_GUILESS_MAIN(TestMatriRecords)
#include "tst_matri_records.moc"
