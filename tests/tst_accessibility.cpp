#include "support/screen_fixture.h"

#include "core/util/format.h"
#include "ui/link/help/mivo_help_page.h"
#include "ui/nav/overlay.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/library/library_screen.h"
#include "ui/screens/occasion/occasion_screen.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/tick_box.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QNetworkReply>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

using standin::Failure;

namespace {

QAccessibleInterface *iface(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Every interface under root, depth first, in the order assistive technology reads them.
QList<QAccessibleInterface *> tree(QAccessibleInterface *root) {
    QList<QAccessibleInterface *> out;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child)
            continue;
        out << child << tree(child);
    }
    return out;
}

// The first interface under root, in reading order, with the role and name.
QAccessibleInterface *find(QAccessibleInterface *root, QAccessible::Role role, const QString &name) {
    for (QAccessibleInterface *i : tree(root))
        if (i->role() == role && i->text(QAccessible::Name) == name)
            return i;
    return nullptr;
}

QList<QAccessible::Role> rolesOf(QAccessibleInterface *parent) {
    QList<QAccessible::Role> roles;
    for (int i = 0; i < parent->childCount(); ++i)
        roles << parent->child(i)->role();
    return roles;
}

// Every control that is shown has a name, and no panel reads as a bare border.
void everyControlNamed(QAccessibleInterface *root) {
    static const QList<QAccessible::Role> named{
        QAccessible::Button, QAccessible::CheckBox,   QAccessible::ListItem,    QAccessible::ProgressBar,
        QAccessible::Link,   QAccessible::StaticText, QAccessible::EditableText};
    for (QAccessibleInterface *i : tree(root)) {
        if (i->state().invisible)
            continue;
        const QString what = QString::fromLatin1(i->object()->metaObject()->className()) + QLatin1Char(' ') +
                             i->object()->objectName();
        if (qobject_cast<HudPanel *>(i->object()) || qobject_cast<OverlayPanel *>(i->object()))
            QVERIFY2(i->role() != QAccessible::Border, qPrintable(what));
        if (named.contains(i->role()))
            QVERIFY2(!i->text(QAccessible::Name).isEmpty(), qPrintable(what));
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<ScreenFixture> f;
    OccasionScreen *screen = nullptr;
    QWidget *tab = nullptr;

    // Opens occasion 101 on the tab at `index` and answers the tab's interface.
    QAccessibleInterface *openTab(int index, const char *tabName) {
        f->showRoot(new Page);
        screen = new OccasionScreen(f->store.get(), 101);
        f->nav->push(screen);
        [&] { QTRY_VERIFY(f->store->occasion(101)); }();
        screen->tabBar()->setCurrentIndex(index);
        tab = screen->findChild<QWidget *>(QString::fromLatin1(tabName));
        [&] { QTRY_VERIFY(tab && tab->isVisible()); }();
        return iface(tab);
    }
    TickBox *tickOf(qint64 taskId) const {
        auto *row = tab->findChild<QWidget *>(QStringLiteral("taskRow_%1").arg(taskId));
        return row ? row->findChild<TickBox *>(QStringLiteral("taskTick")) : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        installHudTheme(*qApp);
        QAccessible::setActive(true);
    }
    void init() { f = std::make_unique<ScreenFixture>(); }
    void cleanup() {
        // Every post and reload has ended before the service goes.
        QTRY_VERIFY(f->net.api->findChildren<QNetworkReply *>().isEmpty());
        f.reset();
    }

    void homeScreen() {
        await(f->store->loadHome());
        f->showRoot(new HomeScreen(f->store.get()));
        QAccessibleInterface *root = iface(f->nav.get());

        QAccessibleInterface *card = find(root, QAccessible::Button, QStringLiteral("💍 Ananya weds Karthik"));
        QVERIFY(card);
        QAccessibleInterface *progress =
            find(card, QAccessible::ProgressBar, QStringLiteral("9/34 tasks done"));
        QVERIFY(progress);
        QCOMPARE(progress->valueInterface()->currentValue().toInt(), 26);
        QCOMPARE(progress->valueInterface()->maximumValue().toInt(), 100);
        QCOMPARE(progress->text(QAccessible::Value), QStringLiteral("26%"));
        QVERIFY(find(card, QAccessible::StaticText, daysLabel(19)));
        QCOMPARE(card->text(QAccessible::Description),
                 QStringLiteral("21 Nov · Bengaluru, 9/34 tasks done, ⚠️ 5 late"));

        // The first section starts open, the others and the finished tile closed.
        const QList<std::pair<QString, bool>> tiles{
            {QStringLiteral("💍 Marriage"), true},
            {QStringLiteral("🏠 Home and family"), false},
            {QStringLiteral("🗃️ Finished and cancelled (2)"), false}};
        for (const auto &[title, open] : tiles) {
            QAccessibleInterface *head = find(root, QAccessible::Button, title);
            QVERIFY2(head, qPrintable(title));
            QVERIFY(head->state().expandable);
            QCOMPARE(head->state().expanded, open);
            QCOMPARE(head->state().collapsed, !open);
            QVERIFY(find(root, QAccessible::Grouping, title));
        }
        // Opening a tile through its action is seen in its state.
        QAccessibleInterface *finished = find(root, QAccessible::Button, tiles[2].first);
        finished->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(finished->state().expanded);
        everyControlNamed(root);
    }

    // The buttons inside a search field read with what they do: the icon as the search, Qt's
    // clear button (shown once there is text) as "Clear".
    void searchFieldButtonsNamed_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("iconName");
        QTest::newRow("help") << "help"
                              << "mivo-help-search"
                              << "Search help";
        QTest::newRow("library") << "library"
                                 << "librarySearch"
                                 << "Search";
    }
    void searchFieldButtonsNamed() {
        QFETCH(QString, page);
        QFETCH(QString, field);
        QFETCH(QString, iconName);
        f->showRoot(new Page);
        if (page == QLatin1String("help"))
            f->nav->push(new MivoHelpPage);
        else
            f->nav->push(new LibraryScreen(f->store.get()));
        QLineEdit *search = nullptr;
        QTRY_VERIFY((search = f->nav->top()->findChild<QLineEdit *>(field)) && search->isVisible());
        QAccessibleInterface *root = iface(f->nav.get());
        QAccessibleInterface *icon = find(root, QAccessible::Button, iconName);
        QVERIFY(icon);
        QTest::keyClicks(search, QStringLiteral("haldi"));
        QTRY_VERIFY(find(root, QAccessible::Button, QStringLiteral("Clear")));
        everyControlNamed(iface(search));
        // Pressing the icon puts the cursor in the field.
        search->clearFocus();
        icon->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(search->hasFocus());
    }

    // A vendor's phone number is a link named by the number it shows.
    void vendorPhoneLinksNamed() {
        QAccessibleInterface *view = openTab(8, "vendorsTab");
        QList<QPushButton *> phones = tab->findChildren<QPushButton *>(QStringLiteral("vendorPhone"));
        phones.removeIf([](QPushButton *phone) { return !phone->isVisibleTo(phone->window()); });
        QVERIFY(!phones.isEmpty());
        for (QPushButton *phone : phones) {
            const QString number = QString(phone->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
            QCOMPARE(iface(phone)->role(), QAccessible::Link);
            QCOMPARE(iface(phone)->text(QAccessible::Name), number);
        }
        everyControlNamed(view);
    }

    void todayTab() {
        QAccessibleInterface *view = openTab(0, "todayTab");
        QVERIFY(find(view, QAccessible::Grouping, QStringLiteral("⚠️ Late — do these first")));

        const QString caterer = QStringLiteral("Book the caterer and fix the menu");
        QAccessibleInterface *row = find(view, QAccessible::ListItem, caterer);
        QVERIFY(row);
        QVERIFY(row->state().checkable);
        QVERIFY(!row->state().checked);
        QVERIFY(row->text(QAccessible::Description).contains(QStringLiteral("Mummy")));
        // Read as they stand: the tick, the link under the text, the menu at the end.
        QCOMPARE(rolesOf(row),
                 QList<QAccessible::Role>({QAccessible::CheckBox, QAccessible::Link, QAccessible::Button}));
        QCOMPARE(row->child(0)->text(QAccessible::Name), caterer);
        QCOMPARE(row->child(1)->text(QAccessible::Name), QStringLiteral("Do it here"));
        QCOMPARE(row->child(2)->text(QAccessible::Name), QStringLiteral("Menu for ") + caterer);

        // The figures above the tabs read as texts.
        QAccessibleInterface *shell = iface(screen);
        QVERIFY(find(shell, QAccessible::StaticText, QStringLiteral("✓ 9/34")));
        everyControlNamed(view);
    }

    void planTab() {
        QAccessibleInterface *view = openTab(2, "planTab");
        // A complete first stage starts closed, an open one expanded, the fourth closed.
        const QList<std::pair<QString, bool>> stages{{QStringLiteral("Fix the date and budget"), false},
                                                     {QStringLiteral("Book venue and vendors"), true},
                                                     {QStringLiteral("Clothes and jewellery"), false}};
        for (const auto &[name, open] : stages) {
            QVERIFY2(find(view, QAccessible::Grouping, name), qPrintable(name));
            QAccessibleInterface *head = find(view, QAccessible::Button, name);
            QVERIFY2(head, qPrintable(name));
            QCOMPARE(head->state().expanded, open);
        }
        // A done task reads as checked, row and tick alike; an open one as not.
        QAccessibleInterface *done =
            find(view, QAccessible::ListItem, QStringLiteral("Book the kalyana mantapa"));
        QVERIFY(done);
        QVERIFY(done->state().checked);
        QVERIFY(done->child(0)->state().checked);
        QAccessibleInterface *open =
            find(view, QAccessible::ListItem, QStringLiteral("Book the photographer"));
        QVERIFY(open);
        QVERIFY(!open->child(0)->state().checked);
        QCOMPARE(find(open, QAccessible::Button, QStringLiteral("Menu for Book the photographer")) != nullptr,
                 true);
        everyControlNamed(view);
    }

    void formDialogIsModal() {
        openTab(2, "planTab");
        auto *row = tab->findChild<QWidget *>(QStringLiteral("taskRow_1007"));
        row->findChild<QAction *>(QStringLiteral("taskMenu_edit"))->trigger();
        QTRY_VERIFY(f->panel());
        QAccessibleInterface *dialog = iface(f->panel());
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QVERIFY(dialog->state().modal);
        QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("Change"));
        for (const char *label : {"What needs doing", "Who", "Note"})
            QVERIFY2(find(dialog, QAccessible::EditableText, QString::fromUtf8(label)), label);
        QVERIFY(find(dialog, QAccessible::Button, QStringLiteral("Save")));
        everyControlNamed(dialog);
        qobject_cast<OverlayPanel *>(f->panel())->cancel();
        QTRY_VERIFY(!f->panel());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every way of ticking posts the one toggle; the box then shows what the service holds.
    void everyWayOfTickingPosts_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("refused");
        for (const char *way : {"mouse", "space", "toggle action", "press action"}) {
            QTest::newRow(way) << QString::fromLatin1(way) << false;
            QTest::newRow(qPrintable(QString::fromLatin1(way) + QStringLiteral(", refused")))
                << QString::fromLatin1(way) << true;
        }
    }
    void everyWayOfTickingPosts() {
        QFETCH(QString, way);
        QFETCH(bool, refused);
        openTab(2, "planTab");
        const QString path = QStringLiteral("/occasions/101/task/1006");
        if (refused)
            f->net.service.fail(path, Failure{.kind = Failure::Answer, .status = 400});
        f->net.service.clearRequests();
        TickBox *tick = tickOf(1006);
        QVERIFY(tick);
        if (way == QLatin1String("mouse")) {
            QTest::mouseClick(tick, Qt::LeftButton);
        } else if (way == QLatin1String("space")) {
            tick->setFocus();
            QTest::keyClick(tick, Qt::Key_Space);
        } else {
            const QString action = way == QLatin1String("toggle action")
                                       ? QAccessibleActionInterface::toggleAction()
                                       : QAccessibleActionInterface::pressAction();
            QVERIFY(iface(tick)->actionInterface()->actionNames().contains(action));
            iface(tick)->actionInterface()->doAction(action);
        }
        QTRY_COMPARE(f->net.service.requestsTo(path).size(), 1);
        const standin::Request post = f->net.service.requestsTo(path).first();
        QCOMPARE(post.method, QByteArray("POST"));
        QCOMPARE(post.fields, (std::vector<std::pair<QString, QString>>{{"act", "toggle"}}));
        // After the reload: ticked when the service took it, not ticked when it refused.
        QTRY_VERIFY(!f->net.service.requestsTo(QStringLiteral("/api/v1/occasions/101")).isEmpty());
        QTRY_COMPARE(tickOf(1006)->value(), !refused);
        QCOMPARE(iface(tickOf(1006))->state().checked, !refused);
    }

    // The day-by-day tab reads and tabs through its days as they stand on screen: each
    // function's rites before its add button, the functions before the day's tasks.
    void daysReadInScreenOrder() {
        QAccessibleInterface *view = openTab(1, "daysTab");
        QWidget *days = tab;
        QTRY_VERIFY(days->findChild<TickBox *>() && days->findChild<TickBox *>()->isVisible());
        const auto isControl = [](QObject *o) {
            return qobject_cast<TickBox *>(o) || o->objectName() == QLatin1String("addRite") ||
                   o->objectName() == QLatin1String("runDay");
        };
        QList<QWidget *> read;
        for (QAccessibleInterface *i : tree(view))
            if (isControl(i->object()) && !i->state().invisible)
                read << static_cast<QWidget *>(i->object());
        // Once laid out: every row has its height.
        QTRY_VERIFY(std::all_of(read.cbegin(), read.cend(),
                                [](QWidget *w) { return w->parentWidget()->height() > 0; }));
        QList<QWidget *> shown = read;
        std::sort(shown.begin(), shown.end(), [days](QWidget *a, QWidget *b) {
            const QPoint pa = a->mapTo(days, QPoint());
            const QPoint pb = b->mapTo(days, QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        QVERIFY(shown.size() > 20);
        QCOMPARE(read, shown);

        QList<QWidget *> tabbed{shown.first()};
        for (QWidget *w = shown.first()->nextInFocusChain();
             w != shown.first() && tabbed.size() < shown.size(); w = w->nextInFocusChain())
            if (shown.contains(w))
                tabbed << w;
        QCOMPARE(tabbed, shown);
        QVERIFY(find(view, QAccessible::Grouping, QStringLiteral("🪔 Haldi · 10:00")));
        everyControlNamed(view);
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
