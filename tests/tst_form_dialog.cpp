#include "support/await.h"
#include "ui/nav/navigator.h"
#include "ui/widgets/form_dialog.h"
#include "ui/widgets/suggest_field.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

namespace {
FieldSpec text(const QString &key) {
    return FieldSpec{key, key.toUpper()};
}
} // namespace

class TestFormDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        nav = std::make_unique<Navigator>();
        nav->resize(420, 760);
        page = new Page;
        nav->setRoot(page);
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
    }
    void cleanup() { nav.reset(); }

    void answersEveryKeyTrimmedTextsFirst() {
        FieldSpec kind = text(QStringLiteral("kind"));
        kind.options = Fields{{QStringLiteral("a"), QStringLiteral("Alpha")},
                              {QStringLiteral("b"), QStringLiteral("Beta")}};
        FieldSpec note = text(QStringLiteral("note"));
        note.multiline = true;
        FieldSpec amount = text(QStringLiteral("amount"));
        amount.number = true;
        FieldSpec when = text(QStringLiteral("when"));
        when.date = true;
        FieldSpec at = text(QStringLiteral("at"));
        at.time = true;
        FieldSpec who = text(QStringLiteral("who"));
        who.suggest = QStringList{QStringLiteral("Mama")};
        std::vector<FieldSpec> fields{kind, text(QStringLiteral("name")), note, amount, when, at, who};
        Fields initial{{QStringLiteral("name"), QStringLiteral("  Asha \t")},
                       {QStringLiteral("kind"), QStringLiteral("zzz")},
                       {QStringLiteral("note"), QStringLiteral("\n line one\nline two \n")}};
        auto answer = formDialog(page, QStringLiteral("Edit"), std::move(fields), std::move(initial));
        field<QLineEdit>("amount")->setText(QStringLiteral(" 12.5 "));
        QTest::mouseClick(button("formSave"), Qt::LeftButton);
        const Fields expected{{QStringLiteral("name"), QStringLiteral("Asha")},
                              {QStringLiteral("note"), QStringLiteral("line one\nline two")},
                              {QStringLiteral("amount"), QStringLiteral("12.5")},
                              {QStringLiteral("when"), QString()},
                              {QStringLiteral("at"), QString()},
                              {QStringLiteral("who"), QString()},
                              {QStringLiteral("kind"), QStringLiteral("a")}};
        QCOMPARE(await(std::move(answer)), std::optional<Fields>(expected));
    }

    void choiceAnswersTheChosenValue() {
        FieldSpec kind = text(QStringLiteral("kind"));
        kind.options = Fields{{QStringLiteral("a"), QStringLiteral("Alpha")},
                              {QStringLiteral("b"), QStringLiteral("Beta")}};
        kind.suggest = QStringList{QStringLiteral("ignored")};
        std::vector<FieldSpec> fields{kind};
        Fields initial{{QStringLiteral("kind"), QStringLiteral("b")}};
        auto answer = formDialog(page, QStringLiteral("Pick"), std::move(fields), std::move(initial));
        auto *combo = field<QComboBox>("kind");
        QCOMPARE(combo->currentText(), QStringLiteral("Beta"));
        combo->setCurrentIndex(0);
        QTest::mouseClick(button("formSave"), Qt::LeftButton);
        QCOMPARE(await(std::move(answer)),
                 std::optional<Fields>(Fields{{QStringLiteral("kind"), QStringLiteral("a")}}));
    }

    void choiceWithoutOptionsAnswersEmpty() {
        FieldSpec kind = text(QStringLiteral("kind"));
        kind.options = Fields{};
        std::vector<FieldSpec> fields{kind};
        auto answer = formDialog(page, QStringLiteral("Pick"), std::move(fields));
        QTest::mouseClick(button("formSave"), Qt::LeftButton);
        QCOMPARE(await(std::move(answer)),
                 std::optional<Fields>(Fields{{QStringLiteral("kind"), QString()}}));
    }

    void validationOnSave_data() {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("required text") << "required"
                                       << "   "
                                       << "Required";
        QTest::newRow("required number") << "required number"
                                         << ""
                                         << "Required";
        QTest::newRow("comma decimal") << "number"
                                       << "12,5"
                                       << "Enter a number";
        QTest::newRow("word") << "number"
                              << "twelve"
                              << "Enter a number";
        QTest::newRow("not a number") << "number"
                                      << "nan"
                                      << "Enter a number";
        QTest::newRow("infinite") << "number"
                                  << "inf"
                                  << "Enter a number";
        QTest::newRow("too large") << "number"
                                   << "1e999"
                                   << "Enter a number";
        QTest::newRow("required suggestions") << "required suggest"
                                              << " "
                                              << "Required";
        QTest::newRow("suggestions are not numbers") << "number suggest"
                                                     << "abc"
                                                     << "";
        QTest::newRow("negative") << "number"
                                  << "-3"
                                  << "";
        QTest::newRow("optional empty number") << "number"
                                               << ""
                                               << "";
    }
    void validationOnSave() {
        QFETCH(QString, flags);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        FieldSpec spec = text(QStringLiteral("f"));
        spec.required = flags.contains(QStringLiteral("required"));
        spec.number = flags.contains(QStringLiteral("number"));
        if (flags.contains(QStringLiteral("suggest")))
            spec.suggest = QStringList{QStringLiteral("abcd")};
        std::vector<FieldSpec> fields{spec};
        auto answer = formDialog(page, QStringLiteral("Check"), std::move(fields));
        field<QLineEdit>("f")->setText(typed);
        QTest::mouseClick(button("formSave"), Qt::LeftButton);
        auto *error = nav->findChild<QLabel *>(QStringLiteral("formError_f"));
        if (message.isEmpty()) {
            QVERIFY(await(std::move(answer)));
            return;
        }
        QCOMPARE(nav->panels().size(), 1);
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), message);
        nav->panels().first()->cancel();
        QVERIFY(!await(std::move(answer)));
    }

    void requiredDateHasNoClearButton() {
        FieldSpec when = text(QStringLiteral("when"));
        when.date = true;
        when.required = true;
        std::vector<FieldSpec> fields{when};
        auto answer = formDialog(page, QStringLiteral("Date"), std::move(fields));
        QVERIFY(!nav->findChild<QToolButton *>(QStringLiteral("formClear_when")));
        QTest::mouseClick(button("formSave"), Qt::LeftButton);
        QCOMPARE(nav->findChild<QLabel *>(QStringLiteral("formError_when"))->text(),
                 QStringLiteral("Required"));
        nav->panels().first()->cancel();
        QVERIFY(!await(std::move(answer)));
    }

    void datePickerFillsTheField_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QDate>("opensAt");
        QTest::newRow("its date") << "2026-03-05" << QDate(2026, 3, 5);
        QTest::newRow("empty") << "" << QDate::currentDate();
        QTest::newRow("not a date") << "soon" << QDate::currentDate();
        QTest::newRow("before the range") << "1990-06-01" << QDate(2000, 1, 1);
        QTest::newRow("after the range") << "2200-06-01" << QDate(2100, 1, 1);
    }
    void datePickerFillsTheField() {
        QFETCH(QString, initial);
        QFETCH(QDate, opensAt);
        FieldSpec when = text(QStringLiteral("when"));
        when.date = true;
        when.time = true;
        std::vector<FieldSpec> fields{when};
        Fields start{{QStringLiteral("when"), initial}};
        auto answer = formDialog(page, QStringLiteral("Date"), std::move(fields), std::move(start));
        auto *edit = field<QLineEdit>("when");
        QVERIFY(edit->isReadOnly());
        QTest::mouseClick(edit, Qt::LeftButton);
        QCOMPARE(nav->panels().size(), 2);
        auto *calendar = nav->findChild<QCalendarWidget *>(QStringLiteral("datePicker"));
        QCOMPARE(calendar->selectedDate(), opensAt);
        QCOMPARE(calendar->minimumDate(), QDate(2000, 1, 1));
        QCOMPARE(calendar->maximumDate(), QDate(2100, 1, 1));
        calendar->setSelectedDate(QDate(2027, 1, 9));
        QTest::mouseClick(button("pickerOk"), Qt::LeftButton);
        QTRY_COMPARE(edit->text(), QStringLiteral("2027-01-09"));
        QCOMPARE(nav->panels().size(), 1);
        // Cancelling the picker changes nothing; the clear button empties the field.
        QTest::mouseClick(edit, Qt::LeftButton);
        nav->findChild<QCalendarWidget *>(QStringLiteral("datePicker"))->setSelectedDate(QDate(2030, 1, 1));
        QTest::mouseClick(button("pickerCancel"), Qt::LeftButton);
        QTRY_COMPARE(nav->panels().size(), 1);
        QCOMPARE(edit->text(), QStringLiteral("2027-01-09"));
        auto *clear = nav->findChild<QToolButton *>(QStringLiteral("formClear_when"));
        QVERIFY(!clear->accessibleName().isEmpty());
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(edit->text(), QString());
        nav->panels().first()->cancel();
        QVERIFY(!await(std::move(answer)));
    }

    void timePickerFillsTheField_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QTime>("opensAt");
        QTest::newRow("short") << "9:5" << QTime(9, 5);
        QTest::newRow("word") << "noon" << QTime(10, 0);
        QTest::newRow("bad hour") << "x:30" << QTime(10, 30);
        QTest::newRow("bad minute") << "14:y" << QTime(14, 0);
        QTest::newRow("three parts") << "1:2:3" << QTime(10, 0);
        QTest::newRow("beyond the clock") << "25:99" << QTime(23, 59);
    }
    void timePickerFillsTheField() {
        QFETCH(QString, initial);
        QFETCH(QTime, opensAt);
        FieldSpec at = text(QStringLiteral("at"));
        at.time = true;
        std::vector<FieldSpec> fields{at};
        Fields start{{QStringLiteral("at"), initial}};
        auto answer = formDialog(page, QStringLiteral("Time"), std::move(fields), std::move(start));
        QTest::mouseClick(field<QLineEdit>("at"), Qt::LeftButton);
        auto *clock = nav->findChild<QTimeEdit *>(QStringLiteral("timePicker"));
        QCOMPARE(clock->time(), opensAt);
        clock->setTime(QTime(7, 3));
        QTest::mouseClick(button("pickerOk"), Qt::LeftButton);
        QTRY_COMPARE(field<QLineEdit>("at")->text(), QStringLiteral("07:03"));
        QTest::mouseClick(button("formSave"), Qt::LeftButton);
        QCOMPARE(await(std::move(answer)),
                 std::optional<Fields>(Fields{{QStringLiteral("at"), QStringLiteral("07:03")}}));
    }

    void suggestionsFilterWhileTyping() {
        QStringList words;
        for (int i = 1; i <= 20; ++i)
            words << QStringLiteral("Mango %1").arg(i);
        words.insert(3, QStringLiteral("Lemon"));
        words.insert(5, QStringLiteral("SUMAN"));
        FieldSpec who = text(QStringLiteral("who"));
        who.suggest = words;
        who.date = true;
        std::vector<FieldSpec> fields{who};
        auto answer = formDialog(page, QStringLiteral("Who"), std::move(fields));
        auto *edit = field<SuggestField>("who");
        QVERIFY(!edit->isReadOnly());
        QTest::keyClicks(edit, QStringLiteral("a"));
        QVERIFY(edit->offered().isEmpty());
        QVERIFY(!edit->completer()->popup()->isVisible());
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral(" Ma"));
        QCOMPARE(edit->offered().size(), 12);
        QCOMPARE(edit->offered().at(0), QStringLiteral("Mango 1"));
        QVERIFY(edit->offered().contains(QStringLiteral("SUMAN")));
        QVERIFY(!edit->offered().contains(QStringLiteral("Lemon")));
        QTRY_VERIFY(edit->completer()->popup()->isVisible());
        const QModelIndex second = edit->completer()->popup()->model()->index(1, 0);
        Q_EMIT edit->completer()->activated(second.data().toString());
        QCOMPARE(edit->text(), QStringLiteral("Mango 2"));
        QTest::mouseClick(button("formSave"), Qt::LeftButton);
        QCOMPARE(await(std::move(answer)),
                 std::optional<Fields>(Fields{{QStringLiteral("who"), QStringLiteral("Mango 2")}}));
    }

    void cancelAnswersNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("cancel button") << false;
        QTest::newRow("escape") << true;
    }
    void cancelAnswersNothing() {
        QFETCH(bool, escape);
        std::vector<FieldSpec> fields{text(QStringLiteral("name"))};
        auto answer = formDialog(page, QStringLiteral("Name"), std::move(fields));
        field<QLineEdit>("name")->setText(QStringLiteral("Asha"));
        if (escape)
            QTest::keyClick(field<QLineEdit>("name"), Qt::Key_Escape);
        else
            QTest::mouseClick(button("formCancel"), Qt::LeftButton);
        QVERIFY(!await(std::move(answer)));
    }

    void enterSavesAndLabelsNameTheirFields() {
        FieldSpec note = text(QStringLiteral("note"));
        note.multiline = true;
        std::vector<FieldSpec> fields{text(QStringLiteral("name")), note};
        auto answer = formDialog(page, QStringLiteral("Name"), std::move(fields));
        QCOMPARE(nav->findChild<QLabel *>(QStringLiteral("formLabel_name"))->buddy(), field<QWidget>("name"));
        QCOMPARE(nav->findChild<QLabel *>(QStringLiteral("formLabel_note"))->buddy(), field<QWidget>("note"));
        auto *lines = field<QPlainTextEdit>("note");
        QTest::keyClicks(lines, QStringLiteral("a"));
        QTest::keyClick(lines, Qt::Key_Return);
        QTest::keyClicks(lines, QStringLiteral("b"));
        QCOMPARE(nav->panels().size(), 1);
        QTest::keyClicks(field<QLineEdit>("name"), QStringLiteral("Asha"));
        QTest::keyClick(field<QLineEdit>("name"), Qt::Key_Return);
        const Fields expected{{QStringLiteral("name"), QStringLiteral("Asha")},
                              {QStringLiteral("note"), QStringLiteral("a\nb")}};
        QCOMPARE(await(std::move(answer)), std::optional<Fields>(expected));
    }

    // With room in the window the form shows every field whole, without a scroll bar of its own,
    // also when long labels wrap over several lines; a drop-down shows its arrow.
    void formFitsWithoutScrollingWhenThereIsRoom() {
        const QString longLabel =
            QStringLiteral("A label long enough to wrap over several lines of the form, "
                           "as some translations of the form labels do");
        FieldSpec kind{QStringLiteral("kind"), longLabel};
        kind.options = Fields{{QStringLiteral("a"), QStringLiteral("Alpha")}};
        FieldSpec when{QStringLiteral("when"), longLabel};
        when.date = true;
        FieldSpec note{QStringLiteral("note"), longLabel};
        note.multiline = true;
        std::vector<FieldSpec> fields{FieldSpec{QStringLiteral("name"), longLabel}, kind, when, note};
        auto answer = formDialog(page, QStringLiteral("Change"), std::move(fields));
        auto *scroll = nav->findChild<QScrollArea *>(QStringLiteral("formScroll"));
        QTRY_VERIFY(scroll->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
        QWidget *last = field<QWidget>("note");
        const QRect shown(last->mapTo(scroll->viewport(), QPoint()), last->size());
        QVERIFY(scroll->viewport()->rect().contains(shown));

        // The drop-down's arrow is drawn: its end holds more than the fill seen in its middle.
        auto *combo = field<QComboBox>("kind");
        const QImage image = combo->grab().toImage();
        const QPoint middle(combo->width() / 2, combo->height() / 2);
        const QColor fill = image.pixelColor(middle * image.devicePixelRatio());
        int marked = 0;
        for (int x = combo->width() - 32; x < combo->width() - 6; ++x)
            for (int y = middle.y() - 4; y <= middle.y() + 4; ++y)
                marked += image.pixelColor(QPoint(x, y) * image.devicePixelRatio()) != fill ? 1 : 0;
        QVERIFY(marked > 4);
        QTest::mouseClick(button("formCancel"), Qt::LeftButton);
        QCOMPARE(await(std::move(answer)), std::nullopt);
    }

    // The date picker's month arrows are the theme's glyphs.
    void datePickerArrowsFollowTheTheme() {
        auto chosen =
            chooseDate(page, QStringLiteral("Day"), QDate(2026, 1, 1), QDate(2027, 1, 1), QDate(2026, 5, 5));
        auto *calendar = nav->findChild<QCalendarWidget *>(QStringLiteral("datePicker"));
        QVERIFY(calendar);
        QCOMPARE(calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_prevmonth"))->icon().name(),
                 QStringLiteral("chevron_left"));
        QCOMPARE(calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_nextmonth"))->icon().name(),
                 QStringLiteral("chevron_right"));
        QTest::mouseClick(button("pickerCancel"), Qt::LeftButton);
        QCOMPARE(await(std::move(chosen)), std::nullopt);
    }

private:
    template <typename W>
    W *field(const char *key) {
        auto *widget = nav->findChild<W *>(QStringLiteral("formField_") + QLatin1String(key));
        if (!widget)
            qFatal("no field %s", key);
        return widget;
    }
    QPushButton *button(const char *name) {
        return nav->panels().last()->findChild<QPushButton *>(QLatin1String(name));
    }

    std::unique_ptr<Navigator> nav;
    Page *page = nullptr;
};

QTEST_MAIN(TestFormDialog)
#include "tst_form_dialog.moc"
