/*
 * Drives a real zoomable window through Qt's test runner and checks scaling, panning and what gets
 * embedded inside the zoom. Before each test a fresh window is built around a "Home" page with one
 * line edit, shown and waited for until it is exposed; it is destroyed afterwards, so no zoom
 * factor carries over. Tests change the factor directly or send synthetic mouse and wheel events
 * to the view's viewport, then read back the scale, scroll bars and geometry. The last test builds
 * its own host and leaves the shared window alone.
 */
#include "support/await.h"
#include "ui/widgets/completer_popup.h"
#include "ui/window/window_content.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>

class TestZoom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        content = buildWindowContent();
        // The unique_ptr takes the host, so resetting it in cleanup() destroys the window built
        // for this test.
        window.reset(content.host);
        window->resize(400, 600);
        auto *page = new Page;
        page->setTitle(QStringLiteral("Home"));
        auto *layout = new QVBoxLayout(page);
        auto *edit = new QLineEdit;
        edit->setObjectName(QStringLiteral("field"));
        layout->addWidget(edit);
        layout->addStretch(1);
        content.navigator->setRoot(page);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void pageFillsTheWindowAtFactorOne() {
        QCOMPARE(content.zoom->scale(), 1.0);
        QCOMPARE(content.navigator->size(), content.zoom->view()->viewport()->size());
        window->resize(500, 700);
        // The new size reaches the navigator through the event loop, so the comparison is retried
        // instead of made once.
        QTRY_COMPARE(content.navigator->size(), content.zoom->view()->viewport()->size());
        QCOMPARE(content.zoom->view()->viewport()->size(), QSize(500, 700));
    }

    void pillShowsTheFactorAndATapResets() {
        auto *pill = window->findChild<QPushButton *>(QStringLiteral("mivo-zoom-reset"));
        QVERIFY(!pill->isVisible());
        content.zoom->zoomTo(1.5, QPointF(200, 300));
        QCOMPARE(content.zoom->scale(), 1.5);
        QVERIFY(pill->isVisible());
        QCOMPARE(pill->text(), QStringLiteral("150%  →  100%"));
        // QRect::right() is left + width - 1, so adding 1 gives the true edge: with a zoom width
        // of 500, the pill must end at 490.
        QCOMPARE(pill->geometry().right() + 1, content.zoom->width() - 10);
        QCOMPARE(pill->y(), 6);
        window->resize(500, 700); // it keeps to the top right corner
        QTRY_COMPARE(pill->geometry().right() + 1, content.zoom->width() - 10);
        QTest::mouseClick(pill, Qt::LeftButton);
        QCOMPARE(content.zoom->scale(), 1.0);
        // The view's own matrix must be back to identity too, not just the reported factor.
        QVERIFY(content.zoom->view()->transform().isIdentity());
        QVERIFY(!pill->isVisible());
    }

    void factorStaysWithinOneAndFour() {
        content.zoom->zoomTo(9, QPointF());
        QCOMPARE(content.zoom->scale(), 4.0);
        content.zoom->zoomTo(0.2, QPointF());
        QCOMPARE(content.zoom->scale(), 1.0);
    }

    void smallMovesAreIgnored() {
        // A step of 0.008 from 1.0 is dropped entirely: the scale stays exactly 1.0 and the pill
        // stays hidden.
        content.zoom->zoomTo(1.008, QPointF());
        QCOMPARE(content.zoom->scale(), 1.0);
        QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("mivo-zoom-reset"))->isVisible());
    }

    void ctrlWheelZooms() {
        QWidget *viewport = content.zoom->view()->viewport();
        // Angle deltas are in eighths of a degree, so 480 is 60 degrees, or four usual wheel
        // notches of 120.
        QWheelEvent wheel(QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)), QPoint(),
                          QPoint(0, 480), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        QVERIFY(content.zoom->scale() > 1.5);
    }

    void draggingPansOnlyWhenZoomedIn_data() {
        QTest::addColumn<qreal>("factor");
        QTest::addColumn<bool>("moves");
        // This factor is too close to 1 to take effect, so the drag must leave the scroll bars
        // where they were.
        QTest::newRow("1.005") << 1.005 << false;
        QTest::newRow("2") << 2.0 << true;
    }
    void draggingPansOnlyWhenZoomedIn() {
        QFETCH(qreal, factor);
        QFETCH(bool, moves);
        content.zoom->zoomTo(factor, QPointF(200, 300));
        QGraphicsView *view = content.zoom->view();
        // The scroll bar values stand for the pan position; a change on either axis counts as
        // movement.
        const QPoint before(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
        drag(view->viewport(), QPoint(200, 400), QPoint(120, 300));
        const QPoint after(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
        QCOMPARE(after != before, moves);
    }

    void panelsOpenedWhileZoomedAreZoomed() {
        content.zoom->zoomTo(1.5, QPointF());
        auto *panel = new DialogPanel(QStringLiteral("Question"));
        panel->addButton(QStringLiteral("OK"), QStringLiteral("ok"), true);
        auto answer = content.navigator->open(panel);
        QGraphicsView *view = content.zoom->view();
        // Goes from panel to navigator to scene; the view mapping below then applies the zoom.
        const QPointF inScene = content.navigator->graphicsProxyWidget()->mapToScene(
            QPointF(panel->mapTo(content.navigator, QPoint(0, 0))));
        // The bounding rectangle of an integer polygon includes both end pixels, so a 200 wide
        // panel at 1.5 measures 301; the adjustment brings it to 300. The tolerance of 2 below
        // absorbs rounding.
        const QRect onScreen =
            view->mapFromScene(QRectF(inScene, QSizeF(panel->size()))).boundingRect().adjusted(0, 0, -1, -1);
        QVERIFY(qAbs(onScreen.width() - panel->width() * 1.5) <= 2);
        panel->cancel();
        // Cancelling must complete the pending answer with an empty result, not with the "ok"
        // button's.
        QVERIFY(!await(std::move(answer)));
    }

    void completerListIsEmbeddedInTheZoom() {
        auto *edit = content.navigator->findChild<QLineEdit *>(QStringLiteral("field"));
        const QStringList words{QStringLiteral("Mango"), QStringLiteral("Marigold")};
        auto *completer = new QCompleter(new QStringListModel(words, edit), edit);
        // The completer is never installed on the edit, so it is told here which widget it serves
        // before complete() is called.
        completer->setWidget(edit);
        embedCompleterPopup(completer, edit);
        completer->complete();
        QTRY_VERIFY(completer->popup()->isVisible());
        // A proxy means the popup lives in the graphics scene and not in a top-level window of its
        // own, which is what lets it scale with the page.
        QVERIFY(completer->popup()->graphicsProxyWidget());
        QCOMPARE(Navigator::of(completer->popup()), content.navigator);
    }

    void builderWithoutChildWrapsAnEmptyBox() {
        // A null child must still yield a child widget, one with no children of its own.
        std::unique_ptr<MivoPlacesHost> host(MivoZoom::builder(nullptr));
        auto *zoom = qobject_cast<MivoZoom *>(host->child());
        QVERIFY(zoom && zoom->child());
        QCOMPARE(zoom->child()->children().size(), 0);
        QCOMPARE(zoom->maxScale(), 4.0);
    }

private:
    // Sends press, four evenly spaced moves and release synchronously, so callers can read the
    // result at once. From (200, 400) to (120, 300) the moves land on (180, 375), (160, 350),
    // (140, 325) and (120, 300).
    static void drag(QWidget *target, QPoint from, QPoint to) {
        QMouseEvent press(QEvent::MouseButtonPress, from, target->mapToGlobal(from), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        for (int i = 1; i <= 4; ++i) {
            const QPoint at = from + (to - from) * i / 4;
            // A move has no button that caused it, but the left one must be listed as held for
            // this to count as a drag.
            QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, to, target->mapToGlobal(to), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }

    WindowContent content{};
    std::unique_ptr<QWidget> window;
};

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"
