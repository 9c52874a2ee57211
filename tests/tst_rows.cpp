#include "core/occ/occ.h"
#include "core/store/events_store.h"
#include "core/util/format.h"
#include "ui/nav/navigator.h"
#include "ui/platform/desktop_url_opener.h"
#include "ui/screens/matrimony/desk_profile_card.h"
#include "ui/screens/matrimony/home_actions.h"
#include "ui/screens/matrimony/my_profiles_tab.h"
#include "ui/screens/moderation/moderation_row.h"
#include "ui/screens/occasion/add_function_dialog.h"
#include "ui/screens/occasion/directory_row.h"
#include "ui/screens/occasion/function_card.h"
#include "ui/screens/occasion/gift_row.h"
#include "ui/screens/occasion/member_card.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/payment_row.h"
#include "ui/screens/occasion/samagri_line.h"
#include "ui/screens/occasion/step_row.h"
#include "ui/screens/occasion/task_row.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/measured_label.h"
#include "ui/widgets/tick_box.h"

#include "support/occasion_fixture.h"
#include "support/posted.h"
#include "support/recording_url_opener.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

// The row of a task of the document, as the lists make it.
TaskRow *taskRow(const Occ &occ, const json::object &task, QWidget *parent) {
    return new TaskRow(OccasionRef(occ), readTask(task, occ.today()), parent);
}

// Puts a value into the form field of that key.
void setFormField(QWidget *panel, const QString &key, const QString &value) {
    QWidget *field = panel->findChild<QWidget *>(QStringLiteral("formField_") + key);
    QVERIFY2(field, qPrintable(key));
    if (auto *line = qobject_cast<QLineEdit *>(field))
        line->setText(value);
    else if (auto *lines = qobject_cast<QPlainTextEdit *>(field))
        lines->setPlainText(value);
    else
        QFAIL(qPrintable(key));
}

// What a tool tip shows: Qt reads it as markup whenever it looks like markup.
QString shownTip(const QString &tip) {
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// The widget of that kind built from rows that carry `name` where a name or text goes.
std::unique_ptr<QWidget> widgetNaming(const QString &kind, const QString &name, const json::object &doc) {
    const json::string text = jsontext::jstr(name);
    const Occ occ(doc, 5, nullptr);
    if (kind == QLatin1String("task"))
        return std::make_unique<TaskRow>(OccasionRef(occ), readTask({{"id", 7}, {"text", text}}, {}));
    if (kind == QLatin1String("function"))
        return std::make_unique<FunctionCard>(occ, readFunction({{"id", 1}, {"name", text}}));
    if (kind == QLatin1String("member"))
        return std::make_unique<MemberCard>(occ, readMember({{"id", 1}, {"name", text}}));
    if (kind == QLatin1String("checklist"))
        return std::make_unique<SamagriLine>(OccasionRef(occ), readItemLine({{"id", 1}, {"item", text}}));
    if (kind == QLatin1String("payment"))
        return std::make_unique<PaymentRow>(occ, readPayment({{"id", 1}, {"what", text}}));
    if (kind == QLatin1String("gift"))
        return std::make_unique<GiftRow>(occ, readGift({{"id", 1}, {"name", text}, {"direction", "in"}}));
    if (kind == QLatin1String("directory review")) {
        const json::object review{{"id", 5}, {"rating", 4}, {"text", text}, {"shown_as", text}};
        return std::make_unique<DirectoryRow>(
            occ, readDirectoryVendor(
                     {{"id", 1}, {"name", text}, {"kind", "Caterer"}, {"reviews", json::array{review}}}));
    }
    if (kind == QLatin1String("desk profile")) {
        auto card = std::make_unique<DeskProfileCard>();
        card->draw(readDeskProfile({{"id", 1}, {"name", text}}));
        return card;
    }
    if (kind == QLatin1String("moderation")) {
        auto row = std::make_unique<ModerationRow>([](const QString &) {});
        row->draw(name, name, false, {{QStringLiteral("Hide"), QStringLiteral("hide")}});
        return row;
    }
    if (kind == QLatin1String("own profile")) {
        auto tab = std::make_unique<MyProfilesTab>(HomeActions{});
        const json::object profile{{"id", 1}, {"name", text}, {"status", "live"}, {"status_label", "Live"}};
        tab->draw({{"my", json::array{profile}}});
        return tab;
    }
    if (kind == QLatin1String("programme entry")) {
        Programme own;
        own.name = name;
        own.own = true;
        return std::make_unique<AddFunctionDialog>(std::vector<Programme>{own});
    }
    return nullptr;
}

// Every tool tip of the widget and its children, item tool tips of their lists included.
QStringList toolTipsIn(QWidget *root) {
    QStringList tips;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        if (!w->toolTip().isEmpty())
            tips << w->toolTip();
        if (auto *box = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < box->count(); ++i)
                tips << box->itemData(i, Qt::ToolTipRole).toString();
    }
    return tips;
}

} // namespace

class TestRows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }

    void init() {
        f = std::make_unique<OccasionFixture>();
        QVERIFY(await(f->store->loadOccasion(101)));
        f->lb.service.clearRequests();
        lb = &f->lb;
        store = f->store.get();
        nav = f->nav.get();
        page = f->page;
        column = f->column;
    }

    void cleanup() {
        f.reset();
        setUrlOpener(nullptr);
    }

    // Every control of the rows and the add-a-rite form, answered or not: what is posted.
    void actionsPost_data() {
        QTest::addColumn<QString>("row");       // "task:<id>", "step:<id>" or "add:<function id>"
        QTest::addColumn<QString>("control");   // "tick" or a menu value
        QTest::addColumn<QStringList>("edits"); // typed into the form, "key=value"
        QTest::addColumn<QString>("answer");    // the dialog's button: "save", "yes", "cancel"
        QTest::addColumn<QString>("path");      // empty: nothing is posted
        QTest::addColumn<QStringList>("fields");

        const QString task = QStringLiteral("/occasions/101/task/1006");
        const QString step = QStringLiteral("/occasions/101/step");
        QTest::newRow("task tick") << "task:1006"
                                   << "tick" << QStringList() << "" << task << QStringList{"act=toggle"};
        QTest::newRow("task change") << "task:1006"
                                     << "edit" << QStringList{"who=Papa", "notes=  Call them  "} << "save"
                                     << task
                                     << QStringList{"act=edit", "text=Book the caterer and fix the menu",
                                                    "who=Papa", "due=2026-10-20", "notes=Call them"};
        QTest::newRow("task change, nulls start empty")
            << "task:1027"
            << "edit" << QStringList() << "save"
            << "/occasions/101/task/1027"
            << QStringList{"act=edit", "text=Ghudchadi horse", "who=", "due=", "notes="};
        QTest::newRow("task change cancelled") << "task:1006"
                                               << "edit" << QStringList{"who=Papa"} << "cancel"
                                               << "" << QStringList();
        QTest::newRow("task skip") << "task:1006"
                                   << "skip" << QStringList() << "" << task << QStringList{"act=skip"};
        QTest::newRow("skipped task undo") << "task:1016"
                                           << "skip" << QStringList() << ""
                                           << "/occasions/101/task/1016" << QStringList{"act=skip"};
        QTest::newRow("task delete yes")
            << "task:1006"
            << "delete" << QStringList() << "yes" << task << QStringList{"act=delete"};
        QTest::newRow("task delete cancelled") << "task:1006"
                                               << "delete" << QStringList() << "cancel"
                                               << "" << QStringList();
        QTest::newRow("rite tick") << "step:2002"
                                   << "tick" << QStringList() << "" << step
                                   << QStringList{"act=toggle", "sid=2002", "back=days"};
        QTest::newRow("rite change") << "step:2002"
                                     << "edit" << QStringList{"notes=Turmeric from home"} << "save" << step
                                     << QStringList{"act=edit",
                                                    "sid=2002",
                                                    "back=days",
                                                    "at_time=10:20",
                                                    "text=Haldi application",
                                                    "who=Mummy; Nani",
                                                    "notes=Turmeric from home"};
        QTest::newRow("rite up") << "step:2002"
                                 << "up" << QStringList() << "" << step
                                 << QStringList{"act=up", "sid=2002", "back=days"};
        QTest::newRow("rite down") << "step:2002"
                                   << "down" << QStringList() << "" << step
                                   << QStringList{"act=down", "sid=2002", "back=days"};
        QTest::newRow("rite delete yes") << "step:2002"
                                         << "delete" << QStringList() << "yes" << step
                                         << QStringList{"act=delete", "sid=2002", "back=days"};
        QTest::newRow("rite delete cancelled") << "step:2002"
                                               << "delete" << QStringList() << "cancel"
                                               << "" << QStringList();
        QTest::newRow("add a rite") << "add:11"
                                    << "" << QStringList{"at_time=09:00", "text=Kalash puja", "who=Pandit"}
                                    << "save" << step
                                    << QStringList{"act=add",       "function_id=11",   "back=functions",
                                                   "at_time=09:00", "text=Kalash puja", "who=Pandit"};
        QTest::newRow("add a rite cancelled") << "add:11"
                                              << "" << QStringList{"text=Kalash puja"} << "cancel"
                                              << "" << QStringList();
    }

    void actionsPost() {
        QFETCH(QString, row);
        QFETCH(QString, control);
        QFETCH(QStringList, edits);
        QFETCH(QString, answer);
        QFETCH(QString, path);
        QFETCH(QStringList, fields);

        const Occ occ = current();
        const auto [kind, idText] = std::pair{row.section(':', 0, 0), row.section(':', 1, 1)};
        const qint64 id = idText.toLongLong();
        QWidget *shown = nullptr;
        if (kind == QLatin1String("task")) {
            shown = taskRow(occ, *occ.task(id), page);
        } else if (kind == QLatin1String("step")) {
            for (const json::object *s : occ.steps())
                if (intOf(*s, "id") == id)
                    shown = new StepRow(OccasionRef(occ), readStep(*s), QStringLiteral("days"), page);
        }
        if (shown) {
            column->addWidget(shown);
            shown->show();
            if (control == QLatin1String("tick"))
                QTest::mouseClick(shown->findChild<TickBox *>(), Qt::LeftButton);
            else
                shown->findChild<QAction *>(QStringLiteral("%1Menu_%2").arg(kind, control))->trigger();
        } else {
            addStep(page, occ, id);
        }

        if (!answer.isEmpty()) {
            QTRY_COMPARE(nav->panels().size(), 1);
            QWidget *panel = nav->panels().first();
            for (const QString &edit : edits)
                setFormField(panel, edit.section('=', 0, 0), edit.section('=', 1));
            const QString button = answer == QLatin1String("save")  ? QStringLiteral("formSave")
                                   : answer == QLatin1String("yes") ? QStringLiteral("confirmYes")
                                   : panel->objectName() == QLatin1String("formDialog")
                                       ? QStringLiteral("formCancel")
                                       : QStringLiteral("confirmCancel");
            QTest::mouseClick(panel->findChild<QPushButton *>(button), Qt::LeftButton);
            QTRY_VERIFY(nav->panels().isEmpty());
        }

        if (path.isEmpty()) {
            settle();
            QCOMPARE(actionPosts(lb->service).size(), 0);
            return;
        }
        QTRY_COMPARE(actionPosts(lb->service).size(), 1);
        const standin::Request post = actionPosts(lb->service).first();
        QCOMPARE(post.path, path);
        QCOMPARE(pairs(post.fields), fields);
    }

    void taskLooks_data() {
        QTest::addColumn<QString>("due");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("skipped");
        QTest::addColumn<bool>("late");
        QTest::addColumn<QString>("skipText");

        QTest::newRow("due the day before") << "2026-11-01" << false << false << true << "Not for us (skip)";
        QTest::newRow("due today") << "2026-11-02" << false << false << false << "Not for us (skip)";
        QTest::newRow("due later") << "2026-11-03" << false << false << false << "Not for us (skip)";
        QTest::newRow("done, due before") << "2026-11-01" << true << false << false << "Not for us (skip)";
        QTest::newRow("skipped, due before") << "2026-11-01" << false << true << false << "Not for us — undo";
        QTest::newRow("no due day") << "" << false << false << false << "Not for us (skip)";
        QTest::newRow("unreadable due day") << "soon" << false << false << false << "Not for us (skip)";
    }

    // Lateness is judged against the document's today, never the device's clock.
    void taskLooks() {
        QFETCH(QString, due);
        QFETCH(bool, done);
        QFETCH(bool, skipped);
        QFETCH(bool, late);
        QFETCH(QString, skipText);

        json::object doc;
        doc["today"] = "2026-11-02";
        json::object task{
            {"id", 7},        {"text", "Book the band"}, {"done", done},    {"skipped", skipped},
            {"who", nullptr}, {"link", nullptr},         {"notes", nullptr}};
        task["due"] = due.isEmpty() ? json::value() : json::value(jsontext::jstr(due));
        const TaskRow row(OccasionRef(Occ(doc, 5, nullptr)), readTask(task, str(doc, "today")));

        QCOMPARE(row.isLate(), late);
        const auto shownDue = row.shown(TaskRow::Part::Due);
        QCOMPARE(shownDue.has_value(), !due.isEmpty());
        if (shownDue) {
            QVERIFY(shownDue->text.endsWith(due.isEmpty() ? QString() : dmy(due)));
            QCOMPARE(shownDue->color, late ? colors::danger : colors::muted);
            QCOMPARE(shownDue->font.bold(), late);
        }
        const auto text = row.shown(TaskRow::Part::Text);
        QVERIFY(text);
        QCOMPARE(text->text, QStringLiteral("Book the band"));
        QCOMPARE(text->font.strikeOut(), done || skipped);
        QCOMPARE(text->color, done ? QColor(255, 255, 255, 138) : colors::onSurface);
        const auto *fade = qobject_cast<QGraphicsOpacityEffect *>(row.graphicsEffect());
        QCOMPARE(fade ? fade->opacity() : 1.0, skipped ? 0.45 : 1.0);
        QCOMPARE(row.findChild<QAction *>(QStringLiteral("taskMenu_skip"))->text(), skipText);
        QCOMPARE(row.findChild<TickBox *>()->value(), done);
        QVERIFY(!row.shown(TaskRow::Part::Who));
        QVERIFY(!row.shown(TaskRow::Part::Notes));
    }

    // The row wraps its text and flows its details to the width it is given, and a change of
    // text that changes its height lays the list out again.
    void taskRowHeightFollowsItsWidth() {
        json::object doc;
        doc["today"] = "2026-11-02";
        json::object task{{"id", 7},
                          {"text", "Book the caterer, taste the menu with the family and fix the date"},
                          {"done", false},
                          {"skipped", false},
                          {"due", "2026-11-20"},
                          {"who", "Ravi mama"},
                          {"link", nullptr},
                          {"notes", "Ask for twenty rooms near the hall for the guests from abroad"}};
        auto *row = taskRow(Occ(doc, 5, nullptr), task, page);
        column->addWidget(row);
        column->addStretch();
        row->show();
        const int wide = row->heightForWidth(900);
        const int narrow = row->heightForWidth(260);
        QVERIFY(narrow > wide);
        QVERIFY(wide >= row->minimumSizeHint().height());
        QVERIFY(row->sizeHint().width() <= row->minimumSizeHint().width() + 320);

        nav->resize(360, nav->height());
        QTRY_COMPARE(row->height(), row->heightForWidth(row->width()));
        const int before = row->height();
        task["text"] = json::string(
            QString(QStringLiteral("A much longer text for the task ")).repeated(4).toStdString());
        row->update(OccasionRef(Occ(doc, 5, nullptr)), readTask(task, str(doc, "today")));
        QTRY_VERIFY(row->height() > before);
        QCOMPARE(row->height(), row->heightForWidth(row->width()));
        QCOMPARE(row->accessibleName(), QString::fromStdString(std::string(task["text"].as_string())));
        QVERIFY(row->accessibleDescription().contains(QStringLiteral("Ravi mama")));
    }

    void riteWithoutTimeWhoOrNote() {
        json::object doc;
        const json::object step{
            {"id", 9},         {"function_id", 1}, {"seq", nullptr},   {"at_time", nullptr},
            {"text", "Aarti"}, {"who", nullptr},   {"notes", nullptr}, {"done", true}};
        const StepRow row(OccasionRef(Occ(doc, 5, nullptr)), readStep(step), QStringLiteral("functions"));
        const auto *time = row.findChild<QLabel *>(QStringLiteral("stepTime"));
        QCOMPARE(time->text(), QString());
        QCOMPARE(time->minimumWidth(), time->maximumWidth()); // the column keeps its width
        QVERIFY(time->maximumWidth() > 0);
        QVERIFY(row.findChild<QLabel *>(QStringLiteral("stepWho"))->isHidden());
        QVERIFY(row.findChild<QLabel *>(QStringLiteral("stepNotes"))->isHidden());
        QVERIFY(row.findChild<QLabel *>(QStringLiteral("stepText"))->font().strikeOut());
    }

    void doubleClickTicksOnce() {
        const Occ occ = current();
        auto *row = taskRow(occ, *occ.task(1006), page);
        column->addWidget(row);
        row->show();
        // Through the window, as the system delivers it: press, release, then the second press
        // as a double click, and its release.
        const auto *tick = row->findChild<TickBox *>();
        QTest::mouseDClick(nav->windowHandle(), Qt::LeftButton, {}, tick->mapTo(nav, tick->rect().center()));
        QTRY_COMPARE(actionPosts(lb->service).size(), 1);
        settle();
        QCOMPARE(actionPosts(lb->service).size(), 1);
    }

    void detailLabelSizedLikeAPlainLabel() {
        MeasuredLabel first(QStringLiteral("📅 21 Nov 2026"));
        MeasuredLabel second(QStringLiteral("📅 21 Nov 2026"));
        QLabel plain(QStringLiteral("📅 21 Nov 2026"));
        QCOMPARE(first.sizeHint(), plain.sizeHint());
        QCOMPARE(second.sizeHint(), plain.sizeHint());
        QCOMPARE(second.minimumSizeHint(), plain.minimumSizeHint());
        // A new text or font is measured again.
        for (QLabel *label : {static_cast<QLabel *>(&second), &plain}) {
            label->setText(QStringLiteral("📅 21 Nov 2026, and a longer day"));
            label->setFont(hudFont(16, 700));
        }
        QCOMPARE(second.sizeHint(), plain.sizeHint());
        QVERIFY(second.sizeHint().width() > first.sizeHint().width());
        // A label held wider than its text takes the width it is held to, not that of an equal
        // text measured before.
        MeasuredLabel held(first.text());
        QLabel plainHeld(first.text());
        for (QLabel *label : {static_cast<QLabel *>(&held), &plainHeld})
            label->setMinimumWidth(first.sizeHint().width() + 40);
        QCOMPARE(held.sizeHint(), plainHeld.sizeHint());
        QCOMPARE(held.minimumSizeHint(), plainHeld.minimumSizeHint());

        // A wrapped label answers the heights a plain one does, again after a new text.
        MeasuredLabel wrapped(QStringLiteral("Ask for twenty rooms near the hall"));
        QLabel plainWrapped(wrapped.text());
        for (QLabel *label : {static_cast<QLabel *>(&wrapped), &plainWrapped})
            label->setWordWrap(true);
        for (const QString &text : {wrapped.text(), wrapped.text().repeated(3)}) {
            wrapped.setText(text);
            plainWrapped.setText(text);
            for (const int width : {60, 120, 400, 120})
                QCOMPARE(wrapped.heightForWidth(width), plainWrapped.heightForWidth(width));
            QCOMPARE(wrapped.sizeHint(), plainWrapped.sizeHint());
        }
        // Another wrapped label of the same text, held narrower, answers as a plain one does.
        MeasuredLabel narrow(wrapped.text());
        QLabel plainNarrow(wrapped.text());
        for (QLabel *label : {static_cast<QLabel *>(&narrow), &plainNarrow}) {
            label->setWordWrap(true);
            label->setMaximumWidth(90);
        }
        QCOMPARE(narrow.sizeHint(), plainNarrow.sizeHint());
        for (const int width : {60, 120, 400})
            QCOMPARE(narrow.heightForWidth(width), plainNarrow.heightForWidth(width));
    }

    // However a label is set up, it takes the sizes and heights a plain one does.
    void labelSizedLikeAPlainLabel_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("indent");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("inset");
        QTest::addColumn<int>("minWidth");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("pixels");
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int box = QFrame::Box | QFrame::Plain;
        const int none = QWIDGETSIZE_MAX;
        const QString home = QStringLiteral("🏠 Our new home — Griha Pravesh");
        const QString longer =
            QStringLiteral("Ask for twenty rooms near the hall, and ask again 🎉 on Monday if "
                           "nobody answers by then");
        QTest::newRow("one line") << QStringLiteral("📅 21 Nov 2026") << false << left << 0 << -1 << 0 << 0
                                  << 0 << none << 0;
        QTest::newRow("one line, framed") << QStringLiteral("⚠️ 5 late") << false << int(Qt::AlignRight)
                                          << 2 << -1 << box << 3 << 0 << none << 15;
        QTest::newRow("wrapped") << home << true << left << 0 << -1 << 0 << 0 << 0 << none << 0;
        QTest::newRow("wrapped, large") << home << true << left << 0 << -1 << 0 << 0 << 0 << none << 28;
        QTest::newRow("wrapped, long") << longer << true << left << 0 << -1 << 0 << 0 << 0 << none << 0;
        QTest::newRow("wrapped, narrow") << longer << true << left << 0 << -1 << 0 << 0 << 0 << 90 << 0;
        QTest::newRow("wrapped, held wide")
            << home << true << int(Qt::AlignCenter) << 0 << -1 << 0 << 0 << 300 << none << 0;
        QTest::newRow("wrapped, framed")
            << longer << true << int(Qt::AlignRight | Qt::AlignTop) << 3 << -1 << box << 0 << 0 << none << 0;
        QTest::newRow("wrapped, indented")
            << home << true << int(Qt::AlignLeft | Qt::AlignBottom) << 1 << 7 << 0 << 4 << 0 << none << 0;
        QTest::newRow("tab and lines") << QStringLiteral("Two\tcolumns 🪔\nand a second line") << true
                                       << left << 0 << -1 << 0 << 0 << 0 << none << 0;
        QTest::newRow("right to left") << QStringLiteral("שלום עולם וכל יושביו 🎉 ברוכים הבאים") << true
                                       << left << 0 << -1 << 0 << 0 << 0 << none << 0;
        const QString hindi = QStringLiteral(
            "🪔 दीपावली की हार्दिक शुभकामनाएँ");
        QTest::newRow("devanagari") << hindi << true << left << 0 << -1 << 0 << 0 << 0 << none << 0;
    }

    void labelSizedLikeAPlainLabel() {
        QFETCH(QString, text);
        QFETCH(bool, wrap);
        QFETCH(int, align);
        QFETCH(int, margin);
        QFETCH(int, indent);
        QFETCH(int, frame);
        QFETCH(int, inset);
        QFETCH(int, minWidth);
        QFETCH(int, maxWidth);
        QFETCH(int, pixels);
        MeasuredLabel measured(text);
        QLabel plain(text);
        for (QLabel *label : {static_cast<QLabel *>(&measured), &plain}) {
            label->setWordWrap(wrap);
            label->setAlignment(Qt::Alignment(align));
            label->setMargin(margin);
            label->setIndent(indent);
            label->setFrameStyle(frame);
            label->setContentsMargins(inset, inset, inset, inset);
            label->setMinimumWidth(minWidth);
            label->setMaximumWidth(maxWidth);
            if (pixels > 0)
                label->setFont(hudFont(pixels, 400));
        }
        QCOMPARE(measured.sizeHint(), plain.sizeHint());
        QCOMPARE(measured.minimumSizeHint(), plain.minimumSizeHint());
        for (const int width : {1, 40, 90, 150, 200, 260, 400, 900})
            QCOMPARE(measured.heightForWidth(width), plain.heightForWidth(width));
        // Around the width the text takes on one line, where it starts to wrap.
        const int oneLine = plain.sizeHint().width();
        for (int width = oneLine - 12; width <= oneLine + 12; ++width)
            QCOMPARE(measured.heightForWidth(width), plain.heightForWidth(width));
    }

    void menuButtonOpensTheRowMenu() {
        const Occ occ = current();
        auto *row = taskRow(occ, *occ.task(1006), page);
        column->addWidget(row);
        row->show();
        auto *button = row->findChild<QAbstractButton *>(QStringLiteral("taskMenuButton"));
        QStringList shown;
        QStringList values;
        QString name;
        // The menu runs its own loop while open: look at it and close it from inside.
        QTimer::singleShot(0, row, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu)
                return;
            name = menu->objectName();
            for (const QAction *action : menu->actions()) {
                shown << action->text();
                values << action->data().toString();
            }
            menu->close();
        });
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(name, QStringLiteral("taskMenuButtonMenu"));
        QCOMPARE(shown, (QStringList{"Change", "Not for us (skip)", "Delete"}));
        QCOMPARE(values, (QStringList{"edit", "skip", "delete"}));
    }

    void rowGoneWhenTheFormClosesPostsNothing() {
        const Occ occ = current();
        auto *row = taskRow(occ, *occ.task(1006), page);
        column->addWidget(row);
        row->findChild<QAction *>(QStringLiteral("taskMenu_edit"))->trigger();
        QTRY_COMPARE(nav->panels().size(), 1);
        row->retire();
        QTest::mouseClick(nav->panels().first()->findChild<QPushButton *>(QStringLiteral("formSave")),
                          Qt::LeftButton);
        QTRY_VERIFY(nav->panels().isEmpty());
        settle();
        QCOMPARE(actionPosts(lb->service).size(), 0);
    }

    void linkOpensTheServicePage_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("opened"); // empty: no link is offered
        QTest::newRow("service page")
            << "/tools/vendors?kind=caterer" << Occ::base() + QStringLiteral("/tools/vendors?kind=caterer");
        QTest::newRow("another host") << "@evil.example/x"
                                      << "";
    }

    void linkOpensTheServicePage() {
        QFETCH(QString, link);
        QFETCH(QString, opened);
        RecordingUrlOpener opener;
        setUrlOpener(&opener);
        json::object doc;
        doc["today"] = "2026-11-02";
        json::object task{{"id", 7}, {"text", "Book the caterer"}, {"done", false}, {"skipped", false}};
        task["link"] = jsontext::jstr(link);
        TaskRow row(OccasionRef(Occ(doc, 5, nullptr)), readTask(task, str(doc, "today")));
        auto *button = row.findChild<QPushButton *>(QStringLiteral("taskLink"));
        QCOMPARE(button != nullptr && !button->isHidden(), !opened.isEmpty());
        if (opened.isEmpty())
            return;
        QCOMPARE(button->text(), QStringLiteral("Do it here ↗"));
        button->ensurePolished();
        QCOMPARE(button->palette().color(QPalette::ButtonText), colors::accent); // shown as a link
        button->click();
        QCOMPARE(opener.opened(), QList<QUrl>{QUrl(opened)});
    }

    // A name from another user shows in every tool tip as the text it is, never as markup (an
    // image tag would load its file on hover); assistive technology reads it as it is too.
    void toolTipsShowNamesAsTheyAre_data() {
        QTest::addColumn<QString>("kind");
        for (const char *kind :
             {"task", "function", "member", "checklist", "payment", "gift", "directory review",
              "desk profile", "moderation", "own profile", "programme entry"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void toolTipsShowNamesAsTheyAre() {
        QFETCH(QString, kind);
        const QString name = QStringLiteral("<img src=\"file:///etc/hostname\"> Rao & <b>family</b>");
        json::object doc;
        doc["today"] = "2026-11-02";
        const std::unique_ptr<QWidget> widget = widgetNaming(kind, name, doc);
        QVERIFY(widget);
        const QStringList tips = toolTipsIn(widget.get());
        QVERIFY2(std::any_of(tips.cbegin(), tips.cend(),
                             [&](const QString &tip) { return shownTip(tip).contains(name); }),
                 qPrintable(tips.join(QLatin1Char('\n'))));
        for (QWidget *w : widget->findChildren<QWidget *>())
            if (w->toolTip().contains(QStringLiteral("&lt;")))
                QVERIFY(
                    QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description).contains(name));
    }

private:
    Occ current() const { return f->occ(); }

    // Lets a post that was started reach the service: a read of the occasion after it.
    void settle() {
        QCoreApplication::processEvents();
        QVERIFY(await(store->loadOccasion(101)));
    }

    std::unique_ptr<OccasionFixture> f;
    Loopback *lb = nullptr;
    EventsStore *store = nullptr;
    Navigator *nav = nullptr;
    Page *page = nullptr;
    QVBoxLayout *column = nullptr;
};

QTEST_MAIN(TestRows)
#include "tst_rows.moc"
