#include "support/screen_fixture.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "ui/nav/page.h"
#include "ui/screens/home/home_screen.h"
#include "ui/screens/login/login_screen.h"
#include "ui/screens/new/new_screen.h"
#include "ui/screens/occasion/occasion_screen.h"
#include "ui/screens/occasion/step_row.h"
#include "ui/screens/run/run_screen.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/offline_strip.h"
#include "ui/widgets/pill.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>

using standin::Failure;

namespace {

const QString kTick = QStringLiteral("/occasions/101/task/1006");

QString assetCatalogue() {
    QFile file(QStringLiteral(":/assets/i18n.json"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The English texts of the catalogue that Hindi shows otherwise.
QSet<QString> translatedInHindi(const QString &catalogue) {
    QSet<QString> keys;
    const std::optional<json::object> doc = jsontext::parseObject(catalogue.toUtf8());
    if (!doc || !doc->contains("hi"))
        return keys;
    for (const auto &entry : doc->at("hi").as_object()) {
        const QString key = QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
        if (jsontext::textOf(entry.value()) != key)
            keys.insert(key);
    }
    return keys;
}

// The fixed texts a shown text may be made of: the whole, the whole without a lead of symbols,
// figures and blanks ("📌 ", "2 ") and without a count in brackets at its end, and each part
// between " · ".
QStringList partsOf(const QString &text) {
    static const QRegularExpression lead(QStringLiteral("^[^\\p{L}]+"));
    static const QRegularExpression count(QStringLiteral(" \\(\\d*\\)$"));
    QStringList parts;
    for (const QString &part : text.split(QStringLiteral(" · "))) {
        QString bare = part.trimmed();
        parts << bare;
        bare.remove(lead);
        parts << bare << QString(bare).remove(count);
    }
    return parts;
}

// The texts a widget shows: a label's, a button's, a pill's, a page's title, a tab bar's tabs.
QStringList textsOf(const QWidget *w) {
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return {label->text()};
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return {button->text()};
    if (const auto *pill = qobject_cast<const Pill *>(w))
        return {pill->text()};
    if (const auto *page = qobject_cast<const Page *>(w))
        return {page->title()};
    if (const auto *bar = qobject_cast<const QTabBar *>(w)) {
        QStringList tabs;
        for (int i = 0; i < bar->count(); ++i)
            tabs << bar->tabText(i).replace(QStringLiteral("&&"), QStringLiteral("&"));
        return tabs;
    }
    return {};
}

} // namespace

class TestLanguageSwitch : public QObject {
    Q_OBJECT

    QSet<QString> m_english;

    // The fixed texts still shown in English under a widget, each with the name of its widget.
    QStringList leftInEnglish(const QWidget *root) const {
        QStringList left;
        QList<const QWidget *> widgets{root};
        for (const QWidget *w : root->findChildren<QWidget *>())
            widgets << w;
        for (const QWidget *w : widgets) {
            if (!w->isVisible())
                continue;
            for (const QString &text : textsOf(w))
                for (const QString &part : partsOf(text))
                    if (m_english.contains(part)) {
                        left << w->metaObject()->className() + QStringLiteral(" ") + w->objectName() +
                                    QStringLiteral(": ") + text;
                        break;
                    }
        }
        return left;
    }

private Q_SLOTS:
    void initTestCase() {
        const QString catalogue = assetCatalogue();
        m_english = translatedInHindi(catalogue);
        QVERIFY(m_english.contains(QStringLiteral("Send now")));
        initI18n(catalogue, nullptr);
    }
    void cleanup() { setLang(QStringLiteral("en")); }

    // Every built screen is open, with a form, a confirmation and the offline strip, when the
    // user chooses Hindi: nothing that the catalogue translates is left in English.
    void everyScreenFollowsALanguageChange() {
        ScreenFixture f;
        await(f.store->loadHome());
        QVERIFY(await(f.store->loadOccasion(101)));
        // A change waits while the service cannot be reached: the strip shows it and "Send now".
        f.net.service.fail(kTick, Failure{Failure::Drop});
        QVERIFY(await(f.store->act(kTick, {{QStringLiteral("act"), QStringLiteral("toggle")}})).queued);

        LoginScreen login(f.net.session.get());
        login.show();
        f.showRoot(new HomeScreen(f.store.get()));
        auto *occasion = new OccasionScreen(f.store.get(), 101);
        f.nav->push(occasion);
        QTRY_VERIFY(occasion->tabBar()->isVisibleTo(f.nav.get()));
        for (int i = 0; i < occasion->tabBar()->count(); ++i) {
            occasion->tabBar()->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
        auto *fresh = new NewScreen(f.store.get(), QStringLiteral("hindu-wedding"));
        f.nav->push(fresh);
        QTRY_VERIFY(!fresh->findChild<QLabel *>(QStringLiteral("waySummary"))->text().isEmpty());
        auto *run = new RunScreen(f.store.get(), 101);
        f.nav->push(run);
        addStep(run, Occ(*f.store->occasion(101), 101, f.store.get()), 11, QStringLiteral("days"));
        QTRY_COMPARE(f.nav->panels().size(), 1);
        confirmBox(run, t(QStringLiteral("Delete this rite?")));
        QTRY_COMPARE(f.nav->panels().size(), 2);

        setLang(QStringLiteral("hi"));
        QStringList left = leftInEnglish(&login);
        for (const char *cancel : {"confirmCancel", "formCancel"}) {
            left << leftInEnglish(f.nav->panels().last());
            QTest::mouseClick(f.nav->panels().last()->findChild<QPushButton *>(QLatin1String(cancel)),
                              Qt::LeftButton);
            QTRY_VERIFY(!f.nav->panels().isEmpty() || QLatin1String(cancel) == QLatin1String("formCancel"));
        }
        QTRY_VERIFY(f.nav->panels().isEmpty());
        left << leftInEnglish(f.nav.get()); // the run-the-day screen
        f.nav->pop();
        left << leftInEnglish(f.nav.get()); // the new-occasion screen
        f.nav->pop();
        for (int i = 0; i < occasion->tabBar()->count(); ++i) {
            occasion->tabBar()->setCurrentIndex(i);
            QCoreApplication::processEvents();
            left << leftInEnglish(f.nav.get());
        }
        f.nav->pop();
        QCoreApplication::processEvents();
        QVERIFY(f.nav->findChild<OfflineStrip *>()->isShown());
        left << leftInEnglish(f.nav.get()); // the home screen and its offline strip
        left.removeDuplicates();
        QTRY_VERIFY(f.net.api->findChildren<QNetworkReply *>().isEmpty()); // every read has ended
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestLanguageSwitch)
#include "tst_language_switch.moc"
