#include "support/scripted_file_picker.h"
#include "ui/platform/desktop_file_picker.h"
#include "ui/screens/matrimony/matri_publish_screen.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/choice_drop.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/net_picture.h"
#include "ui/widgets/photo_button.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/tick_box.h"

#include "support/screen_fixture.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

Q_DECLARE_METATYPE(json::value)

Q_DECLARE_METATYPE(standin::Failure)

using standin::Failure;
using standin::Reply;

namespace {

const QString kRead = QStringLiteral("/api/v1/occasions/matrimony/publish/");
const QString kPost = QStringLiteral("/occasions/matrimony/publish/");
const QString kOffline =
    QStringLiteral("You are offline. This needs the internet — try again when you are online.");
const QByteArray kJpeg("\xFF\xD8\xFF\xE0 rest of a jpeg", 20);

const QStringList kTextKeys{"full_name",    "dob",           "tob",           "pob",      "height",
                            "religion",     "community",     "mother_tongue", "gotra",    "manglik",
                            "rashi",        "education",     "job",           "income",   "city",
                            "state",        "country",       "about",         "family",   "expectations",
                            "contact_name", "contact_phone", "contact_email", "children", "prev_marriage",
                            "history_note", "health_note"};
const QStringList kChoiceKeys{"posted_by",  "gender",   "marital",   "diet",       "court_case",
                              "fraud_case", "med_cond", "phys_cond", "health_open"};

QString snackText(const Navigator &nav) {
    QWidget *bar = nav.snackBar();
    return bar ? bar->findChild<QLabel *>(QStringLiteral("snackText"))->text() : QString();
}

QStringList keysOf(const standin::Request &req) {
    QStringList keys;
    for (const auto &[k, v] : req.fields)
        keys << k;
    return keys;
}

json::array points(int n) {
    json::array out;
    for (int i = 1; i <= n; ++i)
        out.push_back(json::string(QStringLiteral("Point %1.").arg(i).toStdString()));
    return out;
}

// A publish document with the given values and number of consent points.
json::object publishDoc(json::object values, int consentPoints) {
    return json::object{
        {"values", std::move(values)},
        {"options",
         json::object{{"consent_points", points(consentPoints)},
                      {"genders", json::array{json::array{"female", "Bride"}, json::array{"male", "Groom"}}},
                      {"diets", json::array{"Vegetarian", "Vegan"}},
                      {"terms", json::array{json::array{"Dowry", "Dowry is illegal."}}}}}};
}

} // namespace

class TestPublish : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }
    void init() {
        fx = std::make_unique<ScreenFixture>();
        setFilePicker(&picker);
    }
    void cleanup() {
        fx.reset();
        setFilePicker(nullptr);
        picker = ScriptedFilePicker();
    }

    void publishesABiodataWithEveryFieldInOrderAndThePhoto() {
        MatriPublishScreen *screen = open(QStringLiteral("1"));
        QCOMPARE(screen->title(), QStringLiteral("💞 Publish to KELDRA Matrimony"));
        QCOMPARE(text(screen, "full_name"), QStringLiteral("Asha Verma"));
        QCOMPARE(text(screen, "height"), QStringLiteral("165")); // a number in the document
        QCOMPARE(button(screen)->text(), QStringLiteral("Publish"));
        QVERIFY(!button(screen)->isEnabled());
        tick(screen, {"consentPerson", "consentShare", "consentVerify"});
        QVERIFY(button(screen)->isEnabled());
        field(screen, "about")->setText(QStringLiteral("  Loves music.  "));
        picker.answer({UploadFile{QStringLiteral("asha.jpg"), std::nullopt, kJpeg}});
        QTest::mouseClick(screen->findChild<PhotoButton *>(QStringLiteral("photoButton")), Qt::LeftButton);
        QTRY_VERIFY(screen->findChild<PhotoButton *>(QStringLiteral("photoButton"))->file().has_value());

        QTest::mouseClick(button(screen), Qt::LeftButton);
        QTRY_VERIFY(fx->nav->top() != screen);
        QCOMPARE(snackText(*fx->nav),
                 QStringLiteral("Saved. A new profile is shown to other families after KELDRA approves it."));
        const standin::Request post = fx->net.service.requestsTo(kPost + "1").first();
        const QStringList flags{"photo_open", "consent_person", "consent_share", "consent_verify"};
        QCOMPARE(keysOf(post), kTextKeys + kChoiceKeys + flags);
        QCOMPARE(post.field(QStringLiteral("about")), QStringLiteral("Loves music."));
        QCOMPARE(post.field(QStringLiteral("posted_by")), QStringLiteral("self"));
        for (const char *flag : {"photo_open", "consent_person", "consent_share", "consent_verify"})
            QCOMPARE(post.field(QLatin1String(flag)), QStringLiteral("1"));
        QCOMPARE(post.files.size(), 1);
        QCOMPARE(post.files[0].field, QStringLiteral("photo"));
        QCOMPARE(post.files[0].fileName, QStringLiteral("asha.jpg"));
        QCOMPARE(post.files[0].bytes, kJpeg);
    }

    void theConsentsGateTheButton_data() {
        QTest::addColumn<int>("points");
        QTest::addColumn<QStringList>("ticks");
        QTest::newRow("none") << 0 << QStringList{};
        QTest::newRow("two") << 2 << QStringList{};
        QTest::newRow("three") << 3 << QStringList{"consentPerson", "consentShare"};
        QTest::newRow("four") << 4 << QStringList{"consentPerson", "consentShare", "consentVerify"};
        QTest::newRow("six") << 6 << QStringList{"consentPerson", "consentShare", "consentVerify"};
    }
    void theConsentsGateTheButton() {
        QFETCH(int, points);
        QFETCH(QStringList, ticks);
        fx->net.service.answer(kRead + "p5", Reply::json(publishDoc(json::object(), points)));
        fx->net.service.answer(kPost + "p5", Reply::ok());
        PublishLinks links;
        links.terms = [](const std::vector<TermsSection> &) { return new Page; };
        MatriPublishScreen *screen = open(QStringLiteral("p5"), links);
        QCOMPARE(button(screen)->text(), QStringLiteral("Save profile"));
        QStringList shown;
        for (TickBox *box : laidOut<TickBox>(screen, QString()))
            shown << box->objectName();
        QCOMPARE(shown, ticks);
        QCOMPARE(bool(screen->findChild<QPushButton *>(QStringLiteral("termsButton"))), points >= 3);
        if (points >= 3)
            QCOMPARE(screen->findChild<TickBox *>(QStringLiteral("consentPerson"))->accessibleName(),
                     QStringLiteral("Point 1. Point 2."));
        for (const QString &name : ticks) {
            QVERIFY(!button(screen)->isEnabled());
            tick(screen, {name});
        }
        QCOMPARE(button(screen)->isEnabled(), !ticks.isEmpty());
        if (ticks.isEmpty())
            return;
        QTest::mouseClick(button(screen), Qt::LeftButton);
        QTRY_VERIFY(fx->nav->top() != screen);
        const standin::Request post = fx->net.service.requestsTo(kPost + "p5").first();
        QCOMPARE(post.field(QStringLiteral("consent_verify")), points == 3 ? QString() : QStringLiteral("1"));
        QVERIFY(post.files.isEmpty());
    }

    void unknownChoicesAndThePhotoSwitchAreKept_data() {
        QTest::addColumn<json::value>("photoOpen");
        QTest::addColumn<bool>("on");
        QTest::newRow("missing") << json::value() << true;
        QTest::newRow("text 0") << json::value("0") << true;
        QTest::newRow("number 0") << json::value(0) << true;
        QTest::newRow("false") << json::value(false) << false;
    }
    void unknownChoicesAndThePhotoSwitchAreKept() {
        QFETCH(json::value, photoOpen);
        QFETCH(bool, on);
        json::object values{{"gender", "other"}, {"diet", "Vegan"}, {"height", 170}};
        if (!photoOpen.is_null())
            values["photo_open"] = photoOpen;
        fx->net.service.answer(kRead + "p5", Reply::json(publishDoc(values, 3)));
        fx->net.service.answer(kPost + "p5", Reply::ok());
        MatriPublishScreen *screen = open(QStringLiteral("p5"));
        QCOMPARE(screen->findChild<QCheckBox *>(QStringLiteral("photoOpenSwitch"))->isChecked(), on);
        auto *gender = screen->findChild<ChoiceDrop *>(QStringLiteral("choice_gender"));
        QCOMPARE(gender->box()->currentIndex(), -1);
        QCOMPARE(screen->findChild<ChoiceDrop *>(QStringLiteral("choice_diet"))->box()->currentText(),
                 QStringLiteral("Vegan"));
        tick(screen, {"consentPerson", "consentShare"});
        QTest::mouseClick(button(screen), Qt::LeftButton);
        QTRY_VERIFY(fx->nav->top() != screen);
        const standin::Request post = fx->net.service.requestsTo(kPost + "p5").first();
        QCOMPARE(post.field(QStringLiteral("gender")), QStringLiteral("other"));
        QCOMPARE(post.field(QStringLiteral("diet")), QStringLiteral("Vegan"));
        QCOMPARE(post.field(QStringLiteral("height")), QStringLiteral("170"));
        QCOMPARE(post.field(QStringLiteral("photo_open")), on ? QStringLiteral("1") : QString());
    }

    void aFailedSaveKeepsEverything_data() {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused") << Failure{Failure::Answer, 403, R"({"error":"Profiles are closed."})"}
                                 << "Profiles are closed.";
        QTest::newRow("ok false") << Failure{Failure::Answer, 200, R"({"ok":false,"error":"Add a photo."})"}
                                  << "Add a photo.";
        QTest::newRow("not an object")
            << Failure{Failure::Answer, 200, "Saved!", "text/plain"} << "Something went wrong.";
        QTest::newRow("offline") << Failure{Failure::Drop} << kOffline;
    }
    void aFailedSaveKeepsEverything() {
        QFETCH(Failure, failure);
        QFETCH(QString, shown);
        MatriPublishScreen *screen = open(QStringLiteral("1"));
        field(screen, "city")->setText(QStringLiteral("Pune"));
        tick(screen, {"consentPerson", "consentShare", "consentVerify"});
        fx->net.service.fail(kPost + "1", failure);
        QTest::mouseClick(button(screen), Qt::LeftButton);
        QTRY_COMPARE(snackText(*fx->nav), shown);
        QTRY_VERIFY(button(screen)->isEnabled());
        QCOMPARE(fx->nav->top(), screen);
        QCOMPARE(text(screen, "city"), QStringLiteral("Pune"));
        QVERIFY(screen->findChild<TickBox *>(QStringLiteral("consentVerify"))->value());
    }

    void theDateOfBirthComesFromThePicker() {
        fx->net.service.answer(kRead + "p5",
                               Reply::json(publishDoc(json::object{{"dob", "born in spring"}}, 3)));
        MatriPublishScreen *screen = open(QStringLiteral("p5"));
        TextField *dob = field(screen, "dob");
        QVERIFY(dob->line()->isReadOnly());
        QTest::mouseClick(dob->line(), Qt::LeftButton);
        QCalendarWidget *calendar = nullptr;
        QTRY_VERIFY((calendar = fx->nav->findChild<QCalendarWidget *>(QStringLiteral("datePicker"))));
        const QDate today = QDate::currentDate();
        QCOMPARE(calendar->selectedDate(), QDate(today.year() - 25, 1, 1));
        QCOMPARE(calendar->minimumDate(), QDate(today.year() - 90, 1, 1));
        QCOMPARE(calendar->maximumDate(), today);
        calendar->setSelectedDate(QDate(1999, 3, 7));
        QTest::mouseClick(fx->nav->findChild<QPushButton *>(QStringLiteral("pickerOk")), Qt::LeftButton);
        QTRY_COMPARE(dob->text(), QStringLiteral("1999-03-07"));
    }

    void aLoadThatFailsShowsTheOfflineText() {
        fx->net.service.fail(kRead + "1", Failure{Failure::Drop});
        auto *screen = new MatriPublishScreen(fx->store.get(), QStringLiteral("1"));
        fx->showRoot(screen);
        auto *empty = screen->findChild<EmptyState *>(QStringLiteral("publishOffline"));
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(empty->text(), kOffline);
    }

private:
    MatriPublishScreen *open(const QString &source, PublishLinks links = {}) {
        auto *screen = new MatriPublishScreen(fx->store.get(), source, std::move(links));
        fx->showRoot(new Page);
        fx->nav->push(screen);
        [&] { QTRY_VERIFY(screen->findChild<QPushButton *>(QStringLiteral("sendButton"))); }();
        return screen;
    }
    static TextField *field(QWidget *screen, const char *key) {
        return screen->findChild<TextField *>(QStringLiteral("field_") + QLatin1String(key));
    }
    static QString text(QWidget *screen, const char *key) { return field(screen, key)->text(); }
    static QPushButton *button(QWidget *screen) {
        return screen->findChild<QPushButton *>(QStringLiteral("sendButton"));
    }
    static void tick(QWidget *screen, const QStringList &names) {
        for (const QString &name : names)
            QTest::mouseClick(screen->findChild<TickBox *>(name), Qt::LeftButton);
    }

    std::unique_ptr<ScreenFixture> fx;
    ScriptedFilePicker picker;
};

QTEST_MAIN(TestPublish)
#include "tst_publish.moc"
