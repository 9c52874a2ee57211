#include "support/await.h"
#include "ui/nav/navigator.h"
#include "ui/widgets/elided_label.h"
#include "ui/window/popup_placer.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

Page *namedPage(const QString &title) {
    auto *page = new Page;
    page->setTitle(title);
    page->setObjectName(title);
    auto *layout = new QVBoxLayout(page);
    auto *edit = new QLineEdit;
    edit->setObjectName(title + QStringLiteral("Edit"));
    layout->addWidget(edit);
    return page;
}

QToolButton *backOf(Page *page) {
    return page->parentWidget()->findChild<QToolButton *>(QStringLiteral("navBack"));
}

// A panel with one answer button and one text field.
DialogPanel *askPanel() {
    auto *panel = new DialogPanel(QStringLiteral("Pick"));
    auto *edit = new QLineEdit;
    edit->setObjectName(QStringLiteral("panelEdit"));
    panel->body()->addWidget(edit);
    QPushButton *yes = panel->addButton(QStringLiteral("Yes"), QStringLiteral("panelYes"), true);
    QObject::connect(yes, &QPushButton::clicked, panel, [panel] { panel->finish(42); });
    panel->setDefaultButton(yes);
    return panel;
}

} // namespace

class TestNavigator : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        nav = std::make_unique<Navigator>();
        nav->resize(400, 700);
        nav->setRoot(namedPage(QStringLiteral("Home")));
        nav->show();
        QVERIFY(QTest::qWaitForWindowExposed(nav.get()));
    }
    void cleanup() { nav.reset(); }

    void pushAnswersThePoppedResult() {
        Page *detail = namedPage(QStringLiteral("Detail"));
        auto task = nav->push(detail);
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->top(), detail);
        QVERIFY(detail->isVisible());
        QCOMPARE(detail->parentWidget()->findChild<QLabel *>(QStringLiteral("appBarTitle"))->text(),
                 "Detail");
        nav->pop(QStringLiteral("saved"));
        QCOMPARE(await(std::move(task)).toString(), QStringLiteral("saved"));
        QCOMPARE(nav->depth(), 1);
        QVERIFY(nav->root()->isVisible());
    }

    void menuOpenedAtTheEdgeStaysInsideTheWindow() {
        PopupPlacer::install();
        QMenu menu(nav->root());
        for (const char *entry : {"First entry of a long menu", "Second", "Third"})
            menu.addAction(QString::fromLatin1(entry));
        const QRect window = nav->window()->geometry();
        menu.popup(nav->mapToGlobal(QPoint(nav->width() - 4, nav->height() - 4)));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QVERIFY(window.contains(menu.geometry()));
        menu.close();
    }

    void longTitleIsCutWithAnEllipsis() {
        const QString title =
            QStringLiteral("Ananya and Karthik — the wedding of the year in Bengaluru, 2026");
        Page *detail = namedPage(title);
        auto task = nav->push(detail);
        auto *label = detail->parentWidget()->findChild<ElidedLabel *>(QStringLiteral("appBarTitle"));
        QVERIFY(label);
        QCOMPARE(label->text(), title);
        QVERIFY(label->shownText().endsWith(QStringLiteral("…")));
        QVERIFY(label->fontMetrics().horizontalAdvance(label->shownText()) <= label->contentsRect().width());
        nav->resize(2400, 700);
        QTRY_COMPARE(label->shownText(), title);
        // A larger font or a longer text is cut again at the same width.
        const QFont font = label->font();
        QFont larger = font;
        larger.setPixelSize(120);
        label->setFont(larger);
        QVERIFY(label->shownText().endsWith(QStringLiteral("…")));
        label->setFont(font);
        QCOMPARE(label->shownText(), title);
        label->setText(title.repeated(4));
        QVERIFY(label->shownText().endsWith(QStringLiteral("…")));
        nav->pop();
        await(std::move(task));
    }

    void backButtonIsNamedAndPopsWithThePageResult() {
        QVERIFY(!backOf(nav->root())->isVisibleTo(nav.get()));
        Page *detail = namedPage(QStringLiteral("Detail"));
        detail->setResult(7);
        auto task = nav->push(detail);
        QToolButton *back = backOf(detail);
        QVERIFY(back->isVisible());
        QCOMPARE(back->accessibleName(), QStringLiteral("Back"));
        QCOMPARE(back->toolTip(), back->accessibleName());
        QTest::mouseClick(back, Qt::LeftButton);
        QCOMPARE(await(std::move(task)).toInt(), 7);
        QCOMPARE(nav->depth(), 1);
    }

    void keysGoBackButNeverPastTheBottomPage_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
        QTest::newRow("alt+left") << int(Qt::Key_Left) << int(Qt::AltModifier);
    }
    void keysGoBackButNeverPastTheBottomPage() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto task = nav->push(namedPage(QStringLiteral("Detail")));
        auto *edit = nav->findChild<QLineEdit *>(QStringLiteral("DetailEdit"));
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(nav->depth(), 1);
        QVERIFY(!await(std::move(task)).isValid());
        QTest::keyClick(nav->findChild<QLineEdit *>(QStringLiteral("HomeEdit")), Qt::Key(key),
                        Qt::KeyboardModifiers(modifiers));
        QCOMPARE(nav->depth(), 1);
    }

    void replacingTheRootKeepsThePagesAbove() {
        auto task = nav->push(namedPage(QStringLiteral("Detail")));
        QPointer<Page> oldRoot = nav->root();
        nav->setRoot(namedPage(QStringLiteral("Login")));
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->top()->title(), QStringLiteral("Detail"));
        QTRY_VERIFY(oldRoot.isNull());
        nav->pop();
        QCOMPARE(nav->top()->title(), QStringLiteral("Login"));
        await(std::move(task));
    }

    void replacingTheTopPageKeepsThePagesBelow() {
        Page *form = namedPage(QStringLiteral("Form"));
        form->setResult(QStringLiteral("made"));
        auto formTask = nav->push(form);
        QPointer<Page> gone = form;
        Page *made = namedPage(QStringLiteral("Made"));
        auto madeTask = nav->replace(made);
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->top(), made);
        QCOMPARE(await(std::move(formTask)).toString(), QStringLiteral("made"));
        QTRY_VERIFY(gone.isNull());
        QVERIFY(backOf(made)->isVisible());
        QTest::mouseClick(backOf(made), Qt::LeftButton);
        await(std::move(madeTask));
        QCOMPARE(nav->top(), nav->root());
        QCOMPARE(nav->root()->title(), QStringLiteral("Home"));
    }

    void modalPanelBlocksThePagesAndKeepsFocus() {
        auto answer = nav->open(askPanel());
        auto *scrim = nav->findChild<QWidget *>(QStringLiteral("overlayScrim"));
        QVERIFY(scrim && scrim->isVisible());
        QCOMPARE(scrim->geometry(), nav->rect());
        auto *pageEdit = nav->findChild<QLineEdit *>(QStringLiteral("HomeEdit"));
        QVERIFY(!pageEdit->isEnabled());
        auto *panelEdit = nav->findChild<QLineEdit *>(QStringLiteral("panelEdit"));
        QTRY_VERIFY(panelEdit->hasFocus());
        // Tab cycles inside the panel: field, button, field again.
        QTest::keyClick(panelEdit, Qt::Key_Tab);
        QVERIFY(nav->findChild<QPushButton *>(QStringLiteral("panelYes"))->hasFocus());
        QTest::keyClick(nav->focusWidget(), Qt::Key_Tab);
        QVERIFY(panelEdit->hasFocus());
        // Enter presses the default button.
        QTest::keyClick(panelEdit, Qt::Key_Return);
        const std::optional<QVariant> value = await(std::move(answer));
        QVERIFY(value);
        QCOMPARE(value->toInt(), 42);
        QTRY_VERIFY(!nav->findChild<QWidget *>(QStringLiteral("overlayScrim")));
        QVERIFY(pageEdit->isEnabled());
        QCOMPARE(nav->depth(), 1);
    }

    void escapeAndScrimCancelTheTopPanelOnly() {
        auto *detail = namedPage(QStringLiteral("Detail"));
        auto page = nav->push(detail);
        auto first = nav->open(askPanel());
        auto second = nav->ask<int>(askPanel());
        QCOMPARE(nav->panels().size(), 2);
        QTest::keyClick(nav->panels().last()->findChild<QLineEdit *>(), Qt::Key_Escape);
        QVERIFY(!await(std::move(second)));
        QCOMPARE(nav->panels().size(), 1);
        QCOMPARE(nav->depth(), 2);
        auto *scrim = nav->panels().first()->parentWidget();
        QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!await(std::move(first)));
        QCOMPARE(nav->depth(), 2);
        nav->pop();
        await(std::move(page));
    }

    void typedAnswerAndNavigatorLookup() {
        DialogPanel *panel = askPanel();
        auto answer = nav->ask<int>(panel);
        QCOMPARE(Navigator::of(panel->findChild<QLineEdit *>()), nav.get());
        QCOMPARE(Navigator::of(nav->findChild<QLineEdit *>(QStringLiteral("HomeEdit"))), nav.get());
        QLineEdit stray;
        QCOMPARE(Navigator::of(&stray), nullptr);
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("panelYes")), Qt::LeftButton);
        QCOMPARE(await(std::move(answer)), std::optional<int>(42));
    }

    void goingAwayAnswersEmpty() {
        auto page = nav->push(namedPage(QStringLiteral("Detail")));
        auto panel = nav->open(askPanel());
        nav.reset();
        QVERIFY(!await(std::move(panel)));
        QVERIFY(!await(std::move(page)).isValid());
    }

    void snackBarReplacesThePreviousOne() {
        QPointer<QLabel> first = new QLabel(QStringLiteral("one"));
        nav->showSnackBar(first);
        QVERIFY(first->isVisible());
        QVERIFY(first->geometry().bottom() < nav->height());
        nav->showSnackBar(new QLabel(QStringLiteral("two")));
        QTRY_VERIFY(first.isNull());
        QCOMPARE(qobject_cast<QLabel *>(nav->snackBar())->text(), QStringLiteral("two"));
    }

private:
    std::unique_ptr<Navigator> nav;
};

QTEST_MAIN(TestNavigator)
#include "tst_navigator.moc"
