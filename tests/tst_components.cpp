/*
 * Checks the shared widgets one by one: sizes, colours, texts, accessible names and reactions to
 * taps, read through their own accessors and, for one of them, from painted pixels. Most tests
 * build a widget on the stack or under a local page, put it into one state and compare the result
 * with numbers worked out by hand or with a freshly made twin. Where geometry matters the widget
 * is shown first and the test waits until it is exposed, as layouts settle only then. The offline
 * strip is tested together with a real store that talks to a loopback service. The theme and the
 * chosen language are application-wide, so they carry over from one test to the next.
 */
#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "support/loopback.h"
#include "ui/theme/colors.h"
#include "ui/theme/glow_text.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/line_list.h"
#include "ui/widgets/offline_strip.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/progress_row.h"
#include "ui/widgets/responsive_grid.h"
#include "ui/widgets/sanatan_text.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/stat_card.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"
#include "ui/widgets/tick_box.h"
#include "ui/widgets/tonal_button.h"

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// The pictures of a rich text in order, and its text with each picture as its alt text.
struct Shown {
    // Base names of the image files, in the order in which they stand in the text.
    QStringList pictures;
    // Built only from the fragments that are not images; a picture adds nothing here, so "a",
    // picture, "b" gives "ab".
    QString text;
};

// Lets QTextDocument parse the markup instead of searching the string, so escaped characters come
// back as the text a user would read. Blocks are joined without a separator, which means a line
// break between paragraphs would not show in the result.
Shown shownOf(const QString &html) {
    QTextDocument doc;
    doc.setHtml(html);
    Shown shown;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // An image takes one placeholder character in the document. Taking this branch keeps
            // that character out of the text.
            if (fragment.charFormat().isImageFormat()) {
                const QString name = fragment.charFormat().toImageFormat().name();
                // Keeps what follows the last slash and then what comes before the first dot:
                // "some/dir/walk.png" becomes "walk".
                shown.pictures << name.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
            } else {
                shown.text += fragment.text();
            }
        }
    }
    return shown;
}

} // namespace

// Qt Test runs each private slot as a test, apart from its reserved names. A slot ending in _data
// fills the table for the slot with the same name without that ending, which then runs once per
// row.
class TestComponents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first test, so that each widget below is created with the theme
    // already in place.
    void initTestCase() { installHudTheme(*qApp); }

    // 599 and 600 stand on both sides of the step from three to four columns. 120 shows that a
    // narrow grid still has one column, and 1200 that doubling the width from 600 adds no fifth.
    void gridColumns_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("599") << 599 << 3;
        QTest::newRow("600") << 600 << 4;
        QTest::newRow("120") << 120 << 1;
        QTest::newRow("1200") << 1200 << 4;
        QTest::newRow("300") << 300 << 2;
    }
    void gridColumns() {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(ResponsiveGrid::columnsFor(width), columns);
    }

    // Five children in four columns: a row of four, then one child in a cell as wide as the others,
    // every child of a row as high as the tallest.
    void gridLaysOutRows() {
        // The expected numbers follow from a width of 612 and gaps of 12: three gaps leave 576, so
        // each of the four cells is 144 wide. The width lies above the 600 step, and 576 divides
        // by four without a remainder.
        ResponsiveGrid grid;
        QList<QWidget *> children;
        for (int i = 0; i < 5; ++i) {
            auto *child = new QWidget;
            // The third child alone is 70 high and must stretch its whole row. The fifth stands in
            // the second row, which stays 40 high.
            child->setMinimumHeight(i == 2 ? 70 : 40);
            children << child;
            grid.addWidget(child);
        }
        // The height is asked for the same width, as it depends on how many rows that width gives.
        grid.resize(612, grid.heightForWidth(612));
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.columns(), 4);
        const int cell = children[0]->width();
        QCOMPARE(cell, (612 - 3 * 12) / 4);
        for (QWidget *child : children)
            QCOMPARE(child->width(), cell);
        QCOMPARE(children[1]->x() - children[0]->x(), cell + 12);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(children[i]->height(), 70);
        QCOMPARE(children[4]->x(), 0);
        QCOMPARE(children[4]->y(), 70 + 12);
        // First row 70, gap 12, second row 40: 122 in all.
        QCOMPARE(grid.heightForWidth(612), 70 + 12 + 40);
    }

    void progressClamps_data() {
        QTest::addColumn<qreal>("value");
        QTest::addColumn<qreal>("shown");
        QTest::newRow("above one") << 1.7 << 1.0;
        QTest::newRow("below zero") << -0.2 << 0.0;
        // NaN compares false with every number, so a clamp made of plain comparisons can let it
        // through. The row must treat it as empty.
        QTest::newRow("not a number") << std::numeric_limits<qreal>::quiet_NaN() << 0.0;
        QTest::newRow("half") << 0.5 << 0.5;
    }
    // The same clamped value has to drive both the accessor and the painted bar: 0.5 fills 100 of
    // the 200 pixels, and 1.7 fills 200, not 340.
    void progressClamps() {
        QFETCH(qreal, value);
        QFETCH(qreal, shown);
        ProgressRow row(value, colors::green, 8);
        row.resize(200, 8);
        QCOMPARE(row.value(), shown);
        QCOMPARE(row.fillRect().width(), 200 * shown);
        QCOMPARE(row.height(), 8);
    }

    // With no colour given, the pill tints its fill and border from the accent but uses a separate
    // colour for the text. With a colour given, all three derive from it: 15% opacity for the
    // fill, 40% for the border, full strength for the text.
    void pillColours() {
        const Pill plain(QStringLiteral("12 days to go"));
        QCOMPARE(plain.fillColor(), colors::withOpacity(colors::accent, 0.15));
        QCOMPARE(plain.borderColor(), colors::withOpacity(colors::accent, 0.40));
        QCOMPARE(plain.textColor(), colors::pillText);
        const Pill late(QStringLiteral("late"), colors::danger);
        QCOMPARE(late.fillColor(), colors::withOpacity(colors::danger, 0.15));
        QCOMPARE(late.borderColor(), colors::withOpacity(colors::danger, 0.40));
        QCOMPARE(late.textColor(), colors::danger);
        QCOMPARE(late.accessibleName(), QStringLiteral("late"));
    }

    // A pill and a tonal button keep their measured size only while their text and font stay:
    // each change takes the size a new one with that text and font has.
    void selfPaintedSizesFollowTextAndFont_data() {
        QTest::addColumn<bool>("pill");
        QTest::newRow("pill") << true;
        QTest::newRow("tonal button") << false;
    }
    void selfPaintedSizesFollowTextAndFont() {
        QFETCH(bool, pill);
        QWidget page;
        // Makes the widget under test and the fresh ones it is compared with. They share a parent,
        // so that nothing but text and font can make their sizes differ.
        const auto make = [&](const QString &text, const QFont &font = {}) -> QWidget * {
            // The cast gives both branches one common type; Pill and TonalButton pointers do not
            // convert to each other.
            QWidget *made = pill ? static_cast<QWidget *>(new Pill(text, std::nullopt, &page))
                                 : new TonalButton(text, &page);
            // A default font means "leave it alone": the widget then keeps the font it was made
            // with.
            if (font != QFont())
                made->setFont(font);
            return made;
        };
        const auto setText = [pill](QWidget *w, const QString &text) {
            if (pill)
                static_cast<Pill *>(w)->setText(text);
            else
                static_cast<TonalButton *>(w)->setText(text);
        };
        QWidget *shown = make(QStringLiteral("near you"));
        // Asking for the size before the change matters: it gives the widget a measurement to
        // keep, so a stale one would show in the comparisons below.
        const QSize first = shown->sizeHint();
        setText(shown, QStringLiteral("🌟 Ask for a quote now"));
        QVERIFY(shown->sizeHint() != first);
        QCOMPARE(shown->sizeHint(), make(QStringLiteral("🌟 Ask for a quote now"))->sizeHint());
        const QFont bigger = hudFont(22, 800);
        shown->setFont(bigger);
        QCOMPARE(shown->sizeHint(), make(QStringLiteral("🌟 Ask for a quote now"), bigger)->sizeHint());
    }

    void sectionCardHead() {
        auto *child = new QLabel(QStringLiteral("body"));
        SectionCard card(QStringLiteral("Guest list"), child, QStringLiteral("group"));
        card.resize(360, card.sizeHint().height());
        // Title and child get their final places only when the card is laid out, hence the show
        // and the wait before any position is read.
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        auto *title = card.findChild<SanatanText *>(QStringLiteral("sectionTitle"));
        QVERIFY(title);
        QCOMPARE(title->sourceText(), QStringLiteral("GUEST LIST"));
        QVERIFY(card.findChild<QLabel *>(QStringLiteral("sectionIcon")));
        QCOMPARE(card.barRect().size(), QSize(4, 18));
        QCOMPARE(card.barRect().left(), 16);
        // QRect::bottom() is the last row inside the rectangle, so one more is taken off to count
        // the free rows. With a bottom of 40 and a child at 53, the gap is 12. Both positions must
        // be relative to the same parent for this to hold.
        QCOMPARE(child->y() - title->geometry().bottom() - 1, 12);
        // No icon name and no child are given here: the card must then leave out the icon label
        // instead of keeping an empty one.
        const SectionCard bare(QStringLiteral("Notes"));
        QVERIFY(!bare.findChild<QLabel *>(QStringLiteral("sectionIcon")));
    }

    // A card made inside a window already on screen keeps its inner spacing once it is shown.
    void sectionCardShownInAShownWindow() {
        QWidget window;
        auto *column = new QVBoxLayout(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *card = new SectionCard(QStringLiteral("Replies"), new QLabel(QStringLiteral("body")), QString(),
                                     &window);
        column->addWidget(card);
        card->show();
        // The margins can be read at once, while the label moves only when the layout has run, so
        // its position is polled.
        QCOMPARE(card->contentsMargins(), QMargins(16, 14, 16, 16));
        QTRY_VERIFY(card->findChild<QLabel *>()->x() >= 16);
    }

    // A line cut short shows whole in its tool tip, as the text it is, never as markup.
    void lineListToolTipIsPlainText() {
        // Holds a tag and a bare ampersand, the two things that would change if the tip took the
        // line as markup.
        const QString line = QStringLiteral("<b>Rao</b> family & friends (4) — 20 Nov, by the evening train");
        LineList lines;
        lines.setLines({line});
        // 80 pixels are far too few for this line, so it is cut short and needs a tip.
        lines.resize(80, lines.sizeHint().height());
        lines.show();
        QVERIFY(QTest::qWaitForWindowExposed(&lines));
        // Sends the tool tip event directly, which spares the test a real hover and its delay.
        QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), lines.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&lines, &help);
        QTRY_VERIFY(!QToolTip::text().isEmpty());
        // Reads the tip the way a rich text tip is displayed. Unescaped, "<b>Rao</b>" would come
        // back as "Rao" and the comparison would fail; escaped, the tags survive as characters.
        QTextDocument shown;
        shown.setHtml(QToolTip::text());
        QCOMPARE(shown.toPlainText(), line);
        // The tool tip belongs to the application, not to the list, so it is taken down before the
        // next test.
        QToolTip::hideText();
    }

    void statCardTexts() {
        StatCard card(QStringLiteral("Still to pay"), QStringLiteral("₹74,500"), colors::amber);
        QCOMPARE(card.findChild<QLabel *>(QStringLiteral("statLabel"))->text(),
                 QStringLiteral("STILL TO PAY"));
        auto *value = card.findChild<GlowLabel *>(QStringLiteral("statValue"));
        QCOMPARE(value->text(), QStringLiteral("₹74,500"));
        QCOMPARE(value->style().color, colors::amber);
        // Clearing the colour must reach the label that already exists: the value falls back to
        // the normal text colour, and the border to the accent.
        card.setColor(std::nullopt);
        QCOMPARE(value->style().color, colors::onSurface);
        // rgb() leaves out the opacity, so only the hue of the border is compared, however faint
        // it is drawn.
        QCOMPARE(card.look().border.rgb(), colors::accent.rgb());
    }

    void emptyStateShowsPlainText() {
        const EmptyState empty(QStringLiteral("group"), QStringLiteral("<b>No guests</b> yet."));
        auto *text = empty.findChild<QLabel *>(QStringLiteral("emptyText"));
        QCOMPARE(text->text(), QStringLiteral("<b>No guests</b> yet."));
        QCOMPARE(text->textFormat(), Qt::PlainText);
        // Qt polishes a widget before it is first shown, and this one never is. Forcing it lets
        // the palette read next include what the style sets.
        text->ensurePolished();
        QCOMPARE(text->palette().color(QPalette::WindowText), colors::muted);
        QVERIFY(empty.findChild<QLabel *>(QStringLiteral("emptyIcon")));
    }

    // A tap is reported; the box keeps its value until its owner sets it.
    void tickBoxReportsTaps() {
        TickBox box(false, 26);
        QSignalSpy taps(&box, &TickBox::clicked);
        QTest::mouseClick(&box, Qt::LeftButton);
        QCOMPARE(taps.size(), 1);
        // The click alone must not change the value; a box that ticked itself would fail here.
        QVERIFY(!box.value());
        box.setValue(true);
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        // A transparent start means that the colour sampled below can only come from the box. The
        // image has one pixel per widget unit, so widget coordinates serve as pixel coordinates.
        image.fill(Qt::transparent);
        box.render(&image);
        // Three pixels in from the corner lies inside the box and off its edge.
        const QPoint corner = box.boxRect().topLeft().toPoint() + QPoint(3, 3);
        QCOMPARE(image.pixelColor(corner).rgb(), colors::green.rgb());
    }

    // Offline with two ticks queued for one occasion, then back online, then "Send now".
    // A field's label, a button and a chip made from an English text show its translation and
    // follow a change of language; the field's label names the field for assistive technology.
    void sharedFactoriesFollowTheLanguage() {
        // The table is keyed by language and then by the English text itself. It has no entry for
        // English, where the key is what must be shown.
        initI18n(QByteArrayLiteral(R"({"hi": {"Username": "उपयोगकर्ता नाम", "Send now": "अभी भेजें",
                                              "Not fixed yet": "अभी तय नहीं"}})"),
                 nullptr);
        QWidget page;
        auto *field = new QLineEdit(&page);
        QLabel *label = fieldLabel(QStringLiteral("Username"), field);
        // Hands the label to the page, which then deletes it along with the other widgets.
        label->setParent(&page);
        const QPushButton *button = textButton(QStringLiteral("send"), {}, QStringLiteral("Send now"), &page);
        const QPushButton *chip =
            chipButton(QStringLiteral("notFixed"), ChipKind::Choice, QStringLiteral("Not fixed yet"), &page);
        QCOMPARE(label->buddy(), field);
        const QStringList hindi = {QStringLiteral("उपयोगकर्ता नाम"), QStringLiteral("अभी भेजें"),
                                   QStringLiteral("अभी तय नहीं")};
        const QStringList english = {QStringLiteral("Username"), QStringLiteral("Send now"),
                                     QStringLiteral("Not fixed yet")};
        // Hindi comes first, so that texts created in English must change and then change back.
        // Ending on English also leaves the application in the language that the later tests
        // expect.
        for (const auto &[lang, texts] : {std::pair{"hi", hindi}, std::pair{"en", english}}) {
            appLang().set(QLatin1String(lang));
            QCOMPARE(QStringList({label->text(), button->text(), chip->text()}), texts);
            QCOMPARE(field->accessibleName(), texts.first());
        }
    }

    // A choice chip stays checked once chosen and says so to assistive technology; an action chip
    // only acts.
    void chipKinds_data() {
        QTest::addColumn<ChipKind>("kind");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("choice") << ChipKind::Choice << true;
        QTest::newRow("action") << ChipKind::Action << false;
    }
    void chipKinds() {
        QFETCH(ChipKind, kind);
        QFETCH(bool, checkable);
        QPushButton *chip = chipButton(QStringLiteral("chip"), kind);
        // The chip is made without a parent, so the test has to own it.
        const std::unique_ptr<QPushButton> owner(chip);
        chip->setText(QStringLiteral("12 Mar · 9/10"));
        QSignalSpy clicked(chip, &QPushButton::clicked);
        QTest::mouseClick(chip, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(chip);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("12 Mar · 9/10"));
        QCOMPARE(bool(accessible->state().checkable), checkable);
        // The table needs no column for this: after one click a choice chip is checked and an
        // action chip is not, which is the same as whether it can be checked.
        QCOMPARE(bool(accessible->state().checked), checkable);
    }

    // The shared buttons take the size a plain push button of the same look has, also when
    // another button has measured the same text before.
    void sharedButtonsSizedLikePushButtons_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("iconName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withMenu");
        QTest::newRow("chip with an emoji") << "chip"
                                            << ""
                                            << "🔎 Find pandits & vendors" << false;
        QTest::newRow("text with an icon") << "text"
                                           << "share"
                                           << "Share the link ↗" << false;
        QTest::newRow("filled, empty") << ""
                                       << ""
                                       << "" << false;
        QTest::newRow("outlined with a menu") << "outlined"
                                              << ""
                                              << "📅 Days" << true;
    }
    // Compares each shared button with a plain QPushButton that went through the same steps, so
    // the expected size comes from the style and not from fixed numbers.
    void sharedButtonsSizedLikePushButtons() {
        QFETCH(QString, role);
        QFETCH(QString, iconName);
        QFETCH(QString, text);
        QFETCH(bool, withMenu);
        // An empty role stands for the filled kind. "chip" falls through to Text as well, but that
        // row calls chipButton below and does not use the kind.
        const ButtonKind kind = role == QLatin1String("outlined") ? ButtonKind::Outlined
                                : role.isEmpty()                  ? ButtonKind::Filled
                                                                  : ButtonKind::Text;
        QWidget page;
        QMenu menu;
        // Gives the plain and the shared button the same name, role, icon, text and menu in the
        // same order, so that a difference in size can only come from the kind of button.
        const auto make = [&](QPushButton *button) {
            button->setObjectName(QStringLiteral("button"));
            if (!role.isEmpty())
                setHudRole(button, role);
            if (!iconName.isEmpty())
                button->setIcon(icon(iconName, colors::accent));
            button->setText(text);
            if (withMenu)
                button->setMenu(&menu);
            return button;
        };
        QPushButton *plain = make(new QPushButton(&page));
        // The first round has the size measured; the second makes another button with the same
        // text and look, which must get the same answer if the size was remembered.
        for (int i = 0; i < 2; ++i) {
            QPushButton *shared = make(role == QLatin1String("chip")
                                           ? chipButton(QStringLiteral("button"), ChipKind::Action, {}, &page)
                                           : pushButton(QStringLiteral("button"), kind, {}, {}, &page));
            QCOMPARE(shared->sizeHint(), plain->sizeHint());
            QCOMPARE(shared->minimumSizeHint(), plain->minimumSizeHint());
        }
        // A new font is measured again.
        const QFont bigger = hudFont(18, 700);
        plain->setFont(bigger);
        // Children are listed in the order they were added, so the last one is the shared button
        // from the second round. Its size has already been asked for with the old font.
        QPushButton *shared = page.findChildren<QPushButton *>().last();
        shared->setFont(bigger);
        QCOMPARE(shared->sizeHint(), plain->sizeHint());
    }

    // A scrolling column keeps its lines as wide as the view and scrolls down to the last one.
    void scrollColumnScrollsDown() {
        QWidget page;
        ScrollColumn *scroll =
            ScrollColumn::fill(&page, QStringLiteral("pageScroll"), ScrollColumn::Backdrop::Page);
        QLabel *last = nullptr;
        // Forty wrapped lines are much taller than the 300 pixel page, so the last one is sure to
        // start out of view.
        for (int i = 0; i < 40; ++i) {
            last = plainLabel(QStringLiteral("line"));
            last->setText(
                QStringLiteral("A line long enough to wrap onto a second line in a narrow window, %1")
                    .arg(i));
            scroll->column()->addWidget(last);
        }
        page.resize(240, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.findChild<ScrollColumn *>(QStringLiteral("pageScroll")), scroll);
        QCOMPARE(scroll->content()->width(), scroll->viewport()->width());
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // An empty visible region means that the line is clipped away completely. It is checked
        // first so that the same check after scrolling proves something.
        QVERIFY(last->visibleRegion().isEmpty());
        scroll->ensureWidgetVisible(last);
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        QVERIFY(!last->visibleRegion().isEmpty());
    }

    void offlineStrip() {
        Loopback lb;
        lb.signIn();
        EventsStore store(lb.session.get(), lb.prefs.get());
        await(store.init());
        // The strips exist before anything is queued and must follow the store from there. The
        // first two are each tied to one occasion; the third has none and counts the whole queue.
        const OfflineStrip wedding(&store, 101);
        const OfflineStrip other(&store, 102);
        const OfflineStrip all(&store);
        const auto textOf = [](const OfflineStrip &strip) {
            return strip.findChild<QLabel *>(QStringLiteral("offlineText"))->text();
        };
        const auto sendOf = [](const OfflineStrip &strip) {
            return strip.findChild<QPushButton *>(QStringLiteral("sendNow"));
        };
        QVERIFY(!wedding.isShown() && !all.isShown());
        // A strip with nothing to say takes no height, so it leaves no gap in a page.
        QCOMPARE(wedding.sizeHint().height(), 0);

        const QString tick = QStringLiteral("/occasions/101/task/1006");
        // Requests to this path get dropped, which is what makes the store queue the action and
        // count itself offline.
        lb.service.fail(tick, standin::Failure{standin::Failure::Drop});
        const Fields toggle{{QStringLiteral("act"), QStringLiteral("toggle")}};
        QVERIFY(await(store.act(tick, toggle)).queued);
        // The same toggle a second time must be queued as a second change, neither merged with the
        // first nor cancelling it.
        QVERIFY(await(store.act(tick, toggle)).queued);
        const QString offline = QStringLiteral("Offline — showing the copy on this phone.");
        const QString waiting = QStringLiteral("2 changes will be sent when you are online.");
        QCOMPARE(textOf(wedding), offline + QLatin1Char(' ') + waiting);
        // The strips are never put on screen, so isVisible() would be false in any case.
        // isHidden() tells whether the button itself was hidden.
        QVERIFY(!sendOf(wedding)->isHidden());
        // Occasion 102 has nothing queued: its strip still says that the phone is offline but
        // offers nothing to send.
        QVERIFY(other.isShown());
        QCOMPARE(textOf(other), offline);
        QVERIFY(sendOf(other)->isHidden());
        QCOMPARE(all.count(), 2);

        // An action outside the occasions goes through: online again, the queue still waiting.
        lb.service.clearFailures();
        // One successful request ends the offline state without sending the queue. The strip for
        // 101 then drops the offline sentence and keeps the waiting one, and the strip for 102 has
        // no reason left to show.
        const QString elsewhere = QStringLiteral("/matrimony/seen");
        lb.service.answer(elsewhere, standin::Reply::ok());
        QVERIFY(await(store.act(elsewhere, {})).ok);
        QVERIFY(!store.offline());
        QCOMPARE(textOf(wedding), waiting);
        QVERIFY(!other.isShown());

        // Forgets the earlier attempts, so the count of two below covers only what the tap sends.
        lb.service.clearRequests();
        QTest::mouseClick(sendOf(wedding), Qt::LeftButton);
        QTRY_VERIFY(!wedding.isShown());
        QCOMPARE(lb.service.requestsTo(tick).size(), 2);
        QVERIFY(!all.isShown());
    }

    // Most of these emoji are sequences: a base sign, perhaps a skin tone, then a joiner with a
    // gender sign or an arrow. The whole sequence must turn into one picture; a leftover part
    // would appear in the "rest" column.
    void sanatanPictures_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("pictures");
        QTest::addColumn<QString>("rest");
        QTest::newRow("weights with male sign") << QString::fromUtf8("🏋️‍♂️ 20 min")
                                                << QStringList{"mudgar"} << QStringLiteral(" 20 min");
        QTest::newRow("lotus, skin tone, female sign")
            << QString::fromUtf8("🧘🏽‍♀️") << QStringList{"health"} << QString();
        QTest::newRow("runner facing right") << QString::fromUtf8("a🏃‍➡️b💪")
                                             << QStringList{"walk", "strength"} << QStringLiteral("ab");
        // Had the tags been taken as markup, the img would count as a second picture and the
        // letters of the tags would be missing from the rest.
        QTest::newRow("markup stays text")
            << QString::fromUtf8("<b>bold</b> & <img src=x> 🤸") << QStringList{"asana"}
            << QStringLiteral("<b>bold</b> & <img src=x> ");
    }
    void sanatanPictures() {
        QFETCH(QString, text);
        QFETCH(QStringList, pictures);
        QFETCH(QString, rest);
        const SanatanText label(text);
        QVERIFY(label.hasPictures());
        // Assistive technology gets the original text with its emoji, not the generated markup.
        QCOMPARE(label.accessibleName(), text);
        const Shown shown = shownOf(label.text());
        QCOMPARE(shown.pictures, pictures);
        QCOMPARE(shown.text, rest);
        // A name without a file would still pass the checks above yet show a broken picture, so
        // the file is looked up too.
        for (const QString &name : pictures)
            QVERIFY(QFile::exists(sanatanPicturePath(name)));
    }

    // An emoji that has no picture leaves the label in plain text mode. The text is then passed on
    // unchanged and its tags show as typed.
    void sanatanPlainText() {
        const QString text = QStringLiteral("<i>Haldi</i> at 10 🙂");
        const SanatanText label(text);
        QVERIFY(!label.hasPictures());
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), text);
    }

    void sanatanPictureSize() {
        SanatanText label(QString::fromUtf8("🚶"));
        // The font is set after the text, so the label has to rebuild its markup: a font of 20
        // asks for pictures of 26, and the width attribute must carry the new number.
        label.setFont(hudFont(20));
        QCOMPARE(label.pictureSize(), 26.0);
        QVERIFY(label.text().contains(QStringLiteral("width=\"26\"")));
    }
};

// Supplies main() with a QApplication, which widgets need before they can be created.
QTEST_MAIN(TestComponents)
#include "tst_components.moc"
