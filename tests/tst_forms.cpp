/*
 * Opens the add and change forms of the occasion screen and compares each with a table of expected
 * fields. A row names a tab, the object that opens the form, the title and the fields, each field
 * as one string. The test opens the form through the screen, then fieldsOf turns the live widgets
 * back into strings of the same shape, with kindOf supplying the input part, so a single list
 * comparison covers order, label, input, choices and whether a field is required. The steps count
 * open panels: the form is the first, a picker on top of it the second.
 */
#include "support/screen_fixture.h"

#include "ui/screens/occasion/occasion_screen.h"
#include "ui/widgets/suggest_field.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// These strings must match what kindOf builds, character for character: the prefix, the order of
// the entries and "; " between them.
const QString kTasks = QStringLiteral(
    "suggest: Book the caterer and fix the menu; Order the flower garlands (maalai); Confirm timings with "
    "every vendor");
const QString kRites =
    QStringLiteral("suggest: Ganesh puja; Kanyadaan; Saptapadi; Aarti; Blessings of the elders");
const QString kWho =
    QStringLiteral("suggest: Papa; Mummy; Ravi mama; Priya (cousin); Ananya; Karthik; Pandit Sharma ji");
// A choice is written as data=text for each option. Here the two are the same, so every stage
// appears twice.
const QString kStages = QStringLiteral(
    "choice: Fix the date and budget=Fix the date and budget; Book venue and vendors=Book venue and "
    "vendors; Invitations and guests=Invitations and guests; Clothes and jewellery=Clothes and jewellery; "
    "Rituals and samagri=Rituals and samagri; Final week=Final week; After the wedding=After the wedding");

// One field as the table writes it: "key | label | kind | required".
QString field(const char *key, const char *label, const QString &kind, bool required = false) {
    // The label goes through fromUtf8 because one of them starts with an ellipsis, which is not
    // Latin-1. For example, field("due", "Due", "date") gives "due | Due | date | optional".
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(QLatin1String(key), QString::fromUtf8(label), kind,
             required ? QStringLiteral("required") : QStringLiteral("optional"));
}

} // namespace

class TestForms : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> f;

    // The topmost panel, or null when none is open, so it also serves as a condition to wait on.
    // While a picker is open this is the picker, not the form.
    QWidget *panel() const { return f->nav->panels().isEmpty() ? nullptr : f->nav->panels().last(); }

    // The kind of a field's input as the user meets it; a picker is opened and closed to tell.
    QString kindOf(QWidget *input) {
        if (const auto *choice = qobject_cast<QComboBox *>(input)) {
            QStringList options;
            for (int i = 0; i < choice->count(); ++i)
                options << choice->itemData(i).toString() + QLatin1Char('=') + choice->itemText(i);
            return QStringLiteral("choice: ") + options.join(QStringLiteral("; "));
        }
        // Asked before the QLineEdit cast below, which would report plain text for a suggest field
        // that is also a line edit and lose its suggestions.
        if (const auto *suggest = qobject_cast<SuggestField *>(input))
            return QStringLiteral("suggest: ") + suggest->suggestions().join(QStringLiteral("; "));
        if (qobject_cast<QPlainTextEdit *>(input))
            return QStringLiteral("multiline");
        auto *line = qobject_cast<QLineEdit *>(input);
        if (!line)
            return QStringLiteral("?");
        // A line the user can type in is told apart only by its input hint. A read-only one goes
        // on to the picker test below.
        if (!line->isReadOnly())
            return line->inputMethodHints() & Qt::ImhFormattedNumbersOnly ? QStringLiteral("number")
                                                                          : QStringLiteral("text");
        QTest::mouseClick(line, Qt::LeftButton);
        // The form is already one panel, so a picker makes two. If none comes before the wait runs
        // out, the line is simply read-only.
        if (!QTest::qWaitFor([this] { return f->nav->panels().size() == 2; }))
            return QStringLiteral("read-only");
        const QString kind = panel()->findChild<QWidget *>(QStringLiteral("datePicker"))
                                 ? QStringLiteral("date")
                                 : QStringLiteral("time");
        // Cancelled rather than accepted, so that looking at the field picks no value.
        QTest::mouseClick(panel()->findChild<QPushButton *>(QStringLiteral("pickerCancel")), Qt::LeftButton);
        // The form must be the only panel again before the next field is looked at, as the wait
        // above counts to two. The text returned on failure matches no row, so it shows up in the
        // comparison.
        const bool closed = QTest::qWaitFor([this] { return f->nav->panels().size() == 1; });
        return closed ? kind : QStringLiteral("picker left open");
    }

    // The open form's fields top to bottom, as the table writes them. Saving it emptied tells
    // which fields are required; the form is then cancelled.
    QStringList fieldsOf(QWidget *form) {
        QList<QLabel *> labels;
        for (QLabel *label : form->findChildren<QLabel *>())
            if (label->objectName().startsWith(QLatin1String("formLabel_")))
                labels << label;
        // findChildren follows the object tree, not the layout. The heights are mapped to the form
        // because a label's own y is relative to its parent, and the labels need not share one.
        std::sort(labels.begin(), labels.end(), [form](QLabel *a, QLabel *b) {
            return a->mapTo(form, QPoint()).y() < b->mapTo(form, QPoint()).y();
        });
        QList<std::pair<QString, QString>> shown; // key, "key | label | kind"
        for (QLabel *label : labels) {
            // The key ties the widgets of a field together: "formLabel_at_time" gives "at_time",
            // which then finds "formField_at_time" and "formError_at_time".
            const QString key = label->objectName().mid(int(qstrlen("formLabel_")));
            QWidget *input = form->findChild<QWidget *>(QStringLiteral("formField_") + key);
            shown << std::pair{key, key + QStringLiteral(" | ") + label->text() + QStringLiteral(" | ") +
                                        kindOf(input)};
            // A change form opens filled in, and a filled required field would show no error on
            // saving. Choices are not emptied and keep their current entry.
            if (auto *line = qobject_cast<QLineEdit *>(input))
                line->clear();
            else if (auto *lines = qobject_cast<QPlainTextEdit *>(input))
                lines->clear();
        }
        // Each form in the table has a required text, so saving it emptied is expected to leave it
        // open with its errors showing.
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("formSave")), Qt::LeftButton);
        QStringList out;
        for (const auto &[key, text] : shown) {
            const auto *error = form->findChild<QLabel *>(QStringLiteral("formError_") + key);
            // The label's presence is not enough: it must be visible and say exactly "Required",
            // so a hidden label or another message counts as optional.
            const bool required = error && error->isVisible() && error->text() == QLatin1String("Required");
            out << text + (required ? QStringLiteral(" | required") : QStringLiteral(" | optional"));
        }
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("formCancel")), Qt::LeftButton);
        return out;
    }

private Q_SLOTS:
    void init() { f = std::make_unique<ScreenFixture>(); }
    void cleanup() {
        // The screen's own read of the occasion ends before the service goes.
        QTRY_VERIFY(f->net.api->findChildren<QNetworkReply *>().isEmpty());
        f.reset();
    }

    void everyFormAsBuilt_data() {
        // The index given to the tab bar: 1 for the rites, 2 for the tasks.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("opener"); // the object name of a button or a row's menu action
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("add a task") << 2 << "planAddTask"
                                    << "Add a task"
                                    << QStringList{field("text", "What needs doing", kTasks, true),
                                                   field("phase", "Stage name", kStages),
                                                   field("new_phase", "…or a new stage", "text"),
                                                   field("who", "Who", kWho), field("due", "Due", "date")};
        QTest::newRow("change a task")
            << 2 << "taskMenu_edit"
            << "Change"
            << QStringList{field("text", "What needs doing", kTasks, true), field("who", "Who", kWho),
                           field("due", "Due", "date"), field("notes", "Note", "multiline")};
        QTest::newRow("add a rite") << 1 << "addRite"
                                    << "Add a rite / small event"
                                    << QStringList{field("at_time", "Time", "time"),
                                                   field("text", "Add a rite / small event", kRites, true),
                                                   field("who", "Who", kWho)};
        QTest::newRow("change a rite")
            << 1 << "stepMenu_edit"
            << "Change"
            << QStringList{field("at_time", "Time", "time"),
                           field("text", "Add a rite / small event", kRites, true), field("who", "Who", kWho),
                           field("notes", "Note", "text")};
    }

    // Each form of the occasion screen: its title, and each field's label, input, choices or
    // suggestions, and whether it must be filled.
    void everyFormAsBuilt() {
        QFETCH(int, tab);
        QFETCH(QString, opener);
        QFETCH(QString, title);
        QFETCH(QStringList, fields);
        QVERIFY(await(f->store->loadOccasion(101)));
        f->showRoot(new Page);
        auto *screen = new OccasionScreen(f->store.get(), 101);
        f->nav->push(screen);
        QTRY_VERIFY(f->store->occasion(101));
        screen->tabBar()->setCurrentIndex(tab);
        // The opener may be a button or an action, so it is looked up as a plain QObject, and
        // waited for because the tab may fill later.
        QTRY_VERIFY(screen->findChild<QObject *>(opener));
        // A row's menu action is triggered directly, without opening the menu.
        if (auto *button = screen->findChild<QPushButton *>(opener))
            button->click();
        else
            screen->findChild<QAction *>(opener)->trigger();
        QTRY_VERIFY(panel());
        QCOMPARE(panel()->objectName(), QStringLiteral("formDialog"));
        QCOMPARE(panel()->findChild<QLabel *>(QStringLiteral("dialogTitle"))->text(), title);
        QCOMPARE(fieldsOf(panel()), fields);
        // fieldsOf has pressed Cancel but does not wait for the form to close.
        QTRY_VERIFY(!panel());
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
