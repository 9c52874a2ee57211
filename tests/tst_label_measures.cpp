#include "ui/widgets/label_measures.h"
#include "ui/widgets/measured_label.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Counts the layout requests a widget gets: a label whose sizes change asks its parent for one.
class LayoutRequests : public QObject {
public:
    explicit LayoutRequests(QWidget *watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

const LabelMeasures::Sizes kWrong{QSize(7, 7), QSize(3, 3), QRect(0, 0, 7, 7)};
constexpr int kWrongHeight = 777;

} // namespace

// Labels measured in one run and laid out from those measures in the next, as the application's
// starts do: a run ends with its measures in a file, the next reads them back.
class TestLabelMeasures : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("label-measures")); }

    // A run that kept measures unlike the ones labels of text take now, as after a change of
    // fonts: the sizes of a label of text, and its height at 120 wide when it wraps.
    void keepWrongMeasures(const QStringList &texts, bool wrap) {
        LabelMeasures &kept = LabelMeasures::shared();
        kept.keepAt(path());
        for (const QString &text : texts) {
            MeasuredLabel label(text);
            label.setWordWrap(wrap);
            kept.setSizes(label.measureKey(), kWrong);
            if (wrap)
                kept.setHeight(LabelMeasures::heightKey(120, label.measureKey()), kWrongHeight);
        }
        kept.settle();
    }

private Q_SLOTS:
    void init() {
        QFile::remove(path());
        LabelMeasures::shared().keepAt(path());
    }

    void cleanupTestCase() { LabelMeasures::shared().keepAt(QString()); }

    void keptMeasuresStandUntilChecked_data() {
        QTest::addColumn<bool>("wrap");
        QTest::addColumn<bool>("heightFirst");
        QTest::newRow("one line") << false << false;
        QTest::newRow("wrapped") << true << false;
        QTest::newRow("wrapped, its height asked first") << true << true;
    }

    // A start lays its labels out with the measures of the run before, then measures them again
    // once it has settled: the labels take the sizes a plain label has and are laid out again, the
    // file holds the new measures, and the rest of the earlier run's measures are dropped.
    void keptMeasuresStandUntilChecked() {
        QFETCH(bool, wrap);
        QFETCH(bool, heightFirst);
        const QString text = QStringLiteral("🏠 Our new home — Griha Pravesh");
        const QString other = QStringLiteral("💍 Ananya weds Karthik");
        keepWrongMeasures({text, other}, wrap);
        QVERIFY(QFile::exists(path()));
        QCOMPARE(QFile::permissions(path()) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        LabelMeasures &kept = LabelMeasures::shared();
        kept.keepAt(path());
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        auto *label = new MeasuredLabel(text);
        label->setWordWrap(wrap);
        column->addWidget(label);
        QLabel plain(text);
        plain.setWordWrap(wrap);
        if (heightFirst)
            QCOMPARE(label->heightForWidth(120), kWrongHeight);
        QCOMPARE(label->sizeHint(), kWrong.hint);
        QCOMPARE(label->minimumSizeHint(), kWrong.minimum);
        if (wrap && !heightFirst)
            QCOMPARE(label->heightForWidth(120), kWrongHeight);
        // A height at another width, worked out from the kept sizes, is checked with them.
        if (wrap)
            label->heightForWidth(90);
        column->activate();
        const LayoutRequests requests(&page);

        kept.settle();
        QCOMPARE(label->sizeHint(), plain.sizeHint());
        QCOMPARE(label->minimumSizeHint(), plain.minimumSizeHint());
        QCOMPARE(label->heightForWidth(120), plain.heightForWidth(120));
        QCOMPARE(label->heightForWidth(90), plain.heightForWidth(90));
        QTRY_VERIFY(requests.count > 0);
        // Another text of the earlier run is measured, not taken from it.
        MeasuredLabel later(other);
        later.setWordWrap(wrap);
        QLabel plainLater(other);
        plainLater.setWordWrap(wrap);
        QCOMPARE(later.sizeHint(), plainLater.sizeHint());
        QCOMPARE(later.heightForWidth(120), plainLater.heightForWidth(120));

        // The next run reads the measures this one took.
        kept.keepAt(path());
        MeasuredLabel next(text);
        next.setWordWrap(wrap);
        QCOMPARE(next.sizeHint(), plain.sizeHint());
        QCOMPARE(next.heightForWidth(120), plain.heightForWidth(120));
    }

    // Left alone, a start checks what it took from the run before once it has settled, and
    // writes what it found changed.
    void startChecksOnceSettled() {
        const QString text = QStringLiteral("🗓️ Festivals coming up");
        keepWrongMeasures({text}, true);
        LabelMeasures::shared().keepAt(path());
        MeasuredLabel label(text);
        label.setWordWrap(true);
        QLabel plain(text);
        plain.setWordWrap(true);
        QCOMPARE(label.sizeHint(), kWrong.hint);
        QCOMPARE(label.heightForWidth(120), kWrongHeight);
        QVERIFY(QFile::remove(path()));
        QTRY_COMPARE_WITH_TIMEOUT(label.sizeHint(), plain.sizeHint(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(label.heightForWidth(120), plain.heightForWidth(120), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path()), 10000);
    }

    // Measures that still hold are not written again.
    void unchangedMeasuresAreNotWrittenAgain() {
        const QString text = QStringLiteral("📌 My occasions");
        {
            MeasuredLabel label(text);
            label.sizeHint();
        }
        LabelMeasures::shared().settle();
        QVERIFY(QFile::exists(path()));

        LabelMeasures::shared().keepAt(path());
        MeasuredLabel label(text);
        QLabel plain(text);
        QCOMPARE(label.sizeHint(), plain.sizeHint());
        QVERIFY(QFile::remove(path()));
        LabelMeasures::shared().settle();
        QVERIFY(!QFile::exists(path()));
    }

    void fileThatDoesNotReadIsLeftOutWhole_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("cut short") << QStringLiteral("cut");
        QTest::newRow("not ours") << QStringLiteral("garbage");
        QTest::newRow("another toolkit") << QStringLiteral("toolkit");
        QTest::newRow("empty") << QStringLiteral("empty");
    }

    // A file cut short, of another kind or of another toolkit's measures is not used at all: each
    // label measures itself.
    void fileThatDoesNotReadIsLeftOutWhole() {
        QFETCH(QString, damage);
        const QString text = QStringLiteral("⚠️ 5 late");
        keepWrongMeasures({text}, false);
        QFile file(path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray bytes = file.readAll();
        file.close();
        if (damage == QLatin1String("cut")) {
            bytes.chop(3);
        } else if (damage == QLatin1String("garbage")) {
            bytes = QByteArray("<html>not measures</html>").repeated(20);
        } else if (damage == QLatin1String("toolkit")) {
            // The toolkit's version, as the file holds it: big-endian UTF-16.
            QByteArray version;
            for (const QChar c : QString::fromLatin1(qVersion()))
                version += QByteArray(1, 0) + QByteArray(1, char(c.unicode()));
            const qsizetype at = bytes.indexOf(version);
            QVERIFY(at > 0);
            bytes[at + 1] = bytes[at + 1] == '9' ? '8' : '9';
        } else {
            bytes.clear();
        }
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        LabelMeasures::shared().keepAt(path());
        MeasuredLabel label(text);
        QLabel plain(text);
        QCOMPARE(label.sizeHint(), plain.sizeHint());
        QCOMPARE(label.minimumSizeHint(), plain.minimumSizeHint());
    }
};

QTEST_MAIN(TestLabelMeasures)
#include "tst_label_measures.moc"
