#include "ui/theme/button_look.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/window/mivo_zoom.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A widget as it shows on a page: painted over the page's colour.
QImage onPage(QWidget &widget) {
    widget.ensurePolished();
    widget.resize(widget.sizeHint().expandedTo(widget.size()));
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(colors::page);
    widget.render(&image, {}, {}, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

// A colour of the theme as it shows over the page.
QColor overPage(const QColor &color) {
    return colors::over(colors::page, color, 1.0);
}

bool near(const QColor &a, const QColor &b) {
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
           std::abs(a.blue() - b.blue()) <= 2;
}

// Whether some pixel of the image is of the colour (the inside of a letter, say).
bool shows(const QImage &image, const QColor &color) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixelColor(x, y), color))
                return true;
    return false;
}

// Counts the Escape keys that reach a widget.
class EscapeCount : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The application's look, drawn by its style: what each role of a control shows and how much
// room it takes.
class TestHudStyle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installHudTheme(*qApp); }

    void pushButtonsShowTheirRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QSize>("room"); // beyond the text: padding and border on both sides
        QTest::newRow("filled") << "" << false << true << colors::accent << colors::onPrimary
                                << QSize(36, 28);
        QTest::newRow("filled, disabled")
            << "" << false << false << colors::highest << colors::muted << QSize(36, 28);
        QTest::newRow("outlined") << "outlined" << false << true << colors::page << colors::accent
                                  << QSize(38, 22);
        QTest::newRow("text") << "text" << false << true << colors::page << colors::accent << QSize(20, 12);
        QTest::newRow("floating") << "fab" << false << true << colors::accent << colors::onPrimary
                                  << QSize(28, 28);
        QTest::newRow("chip") << "chip" << false << true << colors::fill << colors::onSurface
                              << QSize(26, 14);
        QTest::newRow("chip, chosen")
            << "chip" << true << true << overPage(colors::accentAt(0.18)) << colors::accent << QSize(26, 14);
        QTest::newRow("segment") << "segment" << false << true << colors::page << colors::muted
                                 << QSize(30, 18);
        QTest::newRow("segment, chosen") << "segment" << true << true << overPage(colors::accentAt(0.18))
                                         << colors::accent << QSize(30, 18);
        QTest::newRow("link") << "link" << false << true << colors::page << colors::accent << QSize(0, 0);
        QTest::newRow("danger") << "danger" << false << true << colors::danger << colors::onPrimary
                                << QSize(36, 28);
    }

    // Each role's fill, text colour (in its palette too, for a label inside the button) and spacing.
    void pushButtonsShowTheirRole() {
        QFETCH(QString, role);
        QFETCH(bool, checked);
        QFETCH(bool, enabled);
        QFETCH(QColor, fill);
        QFETCH(QColor, text);
        QFETCH(QSize, room);
        QPushButton button(QStringLiteral("Save"));
        setHudRole(&button, role);
        button.setCheckable(checked);
        button.setChecked(checked);
        button.setEnabled(enabled);
        const QImage image = onPage(button);
        QVERIFY2(near(image.pixelColor(button.width() / 2, 3), fill),
                 qPrintable(image.pixelColor(button.width() / 2, 3).name()));
        QVERIFY(shows(image, text));
        if (!checked)
            QCOMPARE(button.palette().color(QPalette::ButtonText), text);
        const QSize words = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
        QCOMPARE(button.sizeHint(), words + room);
    }

    // A screen's own colours for one button (a card of its own colours, a warning) replace its
    // role's, and are read again when changed on a button already shown.
    void givenColoursReplaceTheRole() {
        QPushButton button(QStringLiteral("Open"));
        setButtonColors(&button, {.fill = QColor(Qt::white), .text = QColor(Qt::black)});
        QImage image = onPage(button);
        QCOMPARE(image.pixelColor(button.width() / 2, 3), QColor(Qt::white));
        QCOMPARE(button.palette().color(QPalette::ButtonText), QColor(Qt::black));

        setButtonColors(&button, {.text = colors::danger});
        image = onPage(button);
        QCOMPARE(image.pixelColor(button.width() / 2, 3), colors::accent);
        QCOMPARE(button.palette().color(QPalette::ButtonText), colors::danger);
        button.setEnabled(false); // a disabled button shows as disabled, whatever its colours
        image = onPage(button);
        QCOMPARE(image.pixelColor(button.width() / 2, 3), colors::highest);
    }

    // A tool button is clear until pointed at, pressed or checked; its menu opens from the whole
    // button, with no arrow taking room.
    void toolButtonsTintWhenChecked() {
        QToolButton plain;
        plain.setText(QStringLiteral("A"));
        QToolButton checked;
        checked.setText(QStringLiteral("A"));
        checked.setCheckable(true);
        checked.setChecked(true);
        QCOMPARE(onPage(plain).pixelColor(plain.width() / 2, 2), colors::page);
        QVERIFY(near(onPage(checked).pixelColor(checked.width() / 2, 2), overPage(colors::accentAt(0.18))));

        QToolButton withMenu;
        withMenu.setText(QStringLiteral("A"));
        withMenu.setPopupMode(QToolButton::InstantPopup);
        QMenu menu;
        menu.addAction(QStringLiteral("One"));
        withMenu.setMenu(&menu);
        QCOMPARE(withMenu.sizeHint(), plain.sizeHint());
    }

    void labelsShowTheirRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("weight");
        QTest::newRow("none") << "" << colors::onSurface << 400;
        QTest::newRow("muted") << "muted" << colors::muted << 400;
        QTest::newRow("label") << "label" << colors::muted << 700;
        QTest::newRow("danger") << "danger" << colors::danger << 400;
        QTest::newRow("late") << "late" << colors::danger << 700;
        QTest::newRow("soon") << "soon" << colors::amber << 400;
        QTest::newRow("title") << "title" << colors::onSurface << 800;
    }

    void labelsShowTheirRole() {
        QFETCH(QString, role);
        QFETCH(QColor, color);
        QFETCH(int, weight);
        QLabel label(QStringLiteral("Ten guests"));
        setHudRole(&label, role);
        label.ensurePolished();
        QCOMPARE(label.palette().color(QPalette::WindowText), color);
        QCOMPARE(int(label.font().weight()), weight);
        if (role == QLatin1String("title"))
            QCOMPARE(label.font().pixelSize(), 19);
        // A role given to a label already shown is taken at once.
        QLabel shown(QStringLiteral("Ten guests"));
        shown.ensurePolished();
        setHudRole(&shown, role);
        QCOMPARE(shown.palette().color(QPalette::WindowText), color);
    }

    // A label's new role replaces the old one whole: a count no longer late is not left bold.
    void aNewRoleReplacesTheOld() {
        QLabel label(QStringLiteral("2 late"));
        const QFont font = label.font();
        setHudRole(&label, QStringLiteral("late"));
        label.ensurePolished();
        QCOMPARE(int(label.font().weight()), 700);
        setHudRole(&label, QStringLiteral("soon"));
        QCOMPARE(label.font(), font);
        QCOMPARE(label.palette().color(QPalette::WindowText), colors::amber);
        setHudRole(&label, QString());
        QCOMPARE(label.palette().color(QPalette::WindowText), colors::onSurface);

        QPushButton button(QStringLiteral("Delete"));
        button.ensurePolished();
        setHudRole(&button, QStringLiteral("text"));
        QCOMPARE(int(button.font().weight()), 700);
        setHudRole(&button, QString());
        QCOMPARE(int(button.font().weight()), 800);
        QCOMPARE(button.palette().color(QPalette::ButtonText), colors::onPrimary);
    }

    // A text field's box has the theme's spacing inside it and a border that turns to the accent,
    // 1.6 wide, with the focus.
    void textFieldsShowTheirFocus() {
        QWidget window;
        auto *field = new QLineEdit(&window);
        auto *other = new QLineEdit(&window);
        other->move(0, 100);
        window.resize(300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QFontMetrics metrics = field->fontMetrics();
        QCOMPARE(field->sizeHint().height(), std::max(metrics.height(), 14) + 2 + 2 * (1 + 6));
        other->setFocus();
        QImage image = field->grab().toImage();
        const int middle = field->height() / 2;
        QCOMPARE(image.pixelColor(0, middle), colors::outline);
        QCOMPARE(image.pixelColor(1, middle), colors::fill);
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        image = field->grab().toImage();
        QCOMPARE(image.pixelColor(0, middle), colors::accent);
        const QColor inner = image.pixelColor(1, middle); // the accent laid 0.6 over the fill
        QVERIFY2(near(inner, colors::over(colors::fill, colors::accent, 0.6)), qPrintable(inner.name()));
    }

    // In the zoomed window a drop-down's list is an item of the window's scene: when the list
    // closes, the keyboard comes back to the drop-down, so that Tab goes on to the next field and
    // the next Escape reaches the dialog; the Escape that closed the list goes no further.
    void aDropDownKeepsTheKeyboardWhenItsListCloses() {
        auto *content = new QWidget;
        auto *layout = new QVBoxLayout(content);
        auto *box = new QComboBox;
        box->addItems({QStringLiteral("Cash"), QStringLiteral("Card")});
        auto *next = new QLineEdit;
        layout->addWidget(box);
        layout->addWidget(next);
        EscapeCount escapes;
        content->installEventFilter(&escapes);
        MivoZoom zoom(content);
        zoom.resize(300, 200);
        zoom.show();
        QVERIFY(QTest::qWaitForWindowExposed(&zoom));
        QGraphicsView *view = zoom.view();
        const QPointF inScene =
            content->graphicsProxyWidget()->mapToScene(box->mapTo(content, box->rect().center()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(inScene));
        QTRY_VERIFY(box->view()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // the window's, as the system sends it
        QTRY_VERIFY(!box->view()->isVisible());
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(escapes.count, 0); // the Escape that closed the list went no further
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_VERIFY(next->hasFocus());
    }

    void panelsShowTheirRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QColor>("middle");
        QTest::addColumn<bool>("squareBottom");
        QTest::newRow("dialog") << "dialog" << colors::surface << false;
        QTest::newRow("sheet") << "sheet" << colors::surface << true;
        QTest::newRow("snack") << "snack" << colors::fill << false;
        QTest::newRow("snack, bad") << "snack-bad" << colors::danger << false;
        QTest::newRow("card") << "card" << overPage(colors::withOpacity(colors::surface, 0.92)) << false;
        QTest::newRow("app bar") << "appbar" << colors::bar << true;
    }

    // A panel's fill and corners come from its role; a sheet rises from the bottom, so its lower
    // corners are square.
    void panelsShowTheirRole() {
        QFETCH(QString, role);
        QFETCH(QColor, middle);
        QFETCH(bool, squareBottom);
        QFrame panel;
        setHudRole(&panel, role);
        panel.resize(200, 100);
        const QImage image = onPage(panel);
        QVERIFY(near(image.pixelColor(100, 50), middle));
        QCOMPARE(image.pixelColor(0, 99) != colors::page, squareBottom);
        QCOMPARE(image.pixelColor(0, 0) != colors::page, role == QLatin1String("appbar"));
    }

    // Scroll bars are thin, with no arrows: the handle's length is the part of the page shown,
    // and a click beside it turns a page.
    void scrollBarsAreThinWithoutArrows() {
        QScrollBar bar(Qt::Vertical);
        bar.setRange(0, 300);
        bar.setPageStep(100);
        bar.resize(bar.sizeHint().width(), 400);
        QCOMPARE(bar.sizeHint().width(), 8);
        QStyleOptionSlider option;
        option.initFrom(&bar);
        option.orientation = Qt::Vertical;
        option.minimum = 0;
        option.maximum = 300;
        option.pageStep = 100;
        option.sliderPosition = 300;
        QStyle *style = bar.style();
        QCOMPARE(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar),
                 QRect(0, 300, 8, 100));
        QVERIFY(style->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSubLine, &bar)
                    .isEmpty());
        QCOMPARE(style->hitTestComplexControl(QStyle::CC_ScrollBar, &option, QPoint(4, 2), &bar),
                 QStyle::SC_ScrollBarSubPage);
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(4, 380));
        QCOMPARE(bar.value(), 100);
    }

    // A tab is as wide as its text in the weight it shows it in: the chosen one, in bold, widens
    // as it is chosen, and is underlined in the accent.
    void tabsFitTheirTextAsShown() {
        QTabBar tabs;
        tabs.setExpanding(false); // as the occasion's tabs
        tabs.addTab(QStringLiteral("Plan"));
        tabs.addTab(QStringLiteral("Guests and gifts"));
        const int plain = tabs.tabRect(1).width();
        tabs.setCurrentIndex(1);
        const QRect chosen = tabs.tabRect(1);
        QVERIFY(chosen.width() > plain);
        QFont bold = tabs.font();
        bold.setPixelSize(11);
        bold.setWeight(QFont::Weight(800));
        QCOMPARE(chosen.width(), QFontMetrics(bold).size(Qt::TextShowMnemonic, tabs.tabText(1)).width() + 28);
        tabs.resize(tabs.sizeHint());
        const QImage image = onPage(tabs);
        QCOMPARE(image.pixelColor(chosen.center().x(), chosen.bottom()), colors::accent);
        QCOMPARE(image.pixelColor(tabs.tabRect(0).center().x(), chosen.bottom()), colors::bar);
    }
};

QTEST_MAIN(TestHudStyle)
#include "tst_hud_style.moc"
