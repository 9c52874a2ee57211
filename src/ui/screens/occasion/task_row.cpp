/*
 * Shows one task as a row that paints its own texts and keeps real widgets for the tick, the menu
 * and the link. A newer copy of the task comes in through update(), which stores it and has
 * render() refill the texts, colours and labels. The geometry comes from places(), shared by the
 * height, the painting and the link's position, and cached by width until render() drops it.
 * Clicks leave m_task alone: they post to the task's path through the occasion, and the row's
 * texts follow when update() brings a changed copy.
 */
#include "ui/screens/occasion/task_row.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/util/format.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/type_scale.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/measured_button.h"
#include "ui/widgets/tick_box.h"

#include <QAction>
#include <QFontMetricsF>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

// The row's measures: its margins above and below, the gaps around the text column, between
// the text and its details and between the details.
constexpr int kMargin = 4;
constexpr int kGap = 10;
constexpr int kTextGap = 3;
constexpr int kDetailGap = 12;
constexpr int kDetailLineGap = 2;
constexpr int kEmblemGap = 4;

QFont detailFont(bool bold = false) {
    return textFont(TextSize::Small, bold ? 700 : 400);
}

// Where a detail's emblem and its text go within the detail: the text beside the emblem, the
// two centred on the text's first line.
struct Beside {
    // Both rectangles are relative to the detail's own top left corner; the caller adds where the
    // detail stands.
    QRectF emblem;
    QRectF text;
    qreal textWidth = 0; // what the text wraps to
};

// Whichever of the two is lower gets pushed down by half the difference. An emblem 18 high beside
// a 14 high line gives a shift of 2, so the text starts at y 2 and the emblem at 0; with 12
// against 16 the shift is -2 and the emblem moves down instead.
Beside beside(const TextBlock &emblem, const TextBlock &text, qreal width) {
    const QSizeF mark = emblem.size(width);
    const qreal indent = mark.width() + kEmblemGap;
    // At least 1, so that a detail narrower than its emblem still gives the text a positive width
    // to wrap to.
    const qreal textWidth = std::max<qreal>(width - indent, 1);
    const qreal shift = (mark.height() - QFontMetricsF(text.font()).height()) / 2;
    return {QRectF(QPointF(0, std::max<qreal>(-shift, 0)), mark),
            QRectF(QPointF(indent, std::max<qreal>(shift, 0)), text.size(textWidth)), textWidth};
}

QString taskPath(qint64 id) {
    return QStringLiteral("task/") + QString::number(id);
}

} // namespace

TaskRow::TaskRow(const OccasionRef &ref, Task task, QWidget *parent)
    : OccasionRow(ref, parent)
    , m_task(std::move(task)) {
    setObjectName(QStringLiteral("taskRow_") + QString::number(m_task.id));
    // The emblems depend on neither the task nor the language, so they are set once here and
    // render() leaves them alone. The main text gets none, which is how Piece tells the two kinds
    // apart.
    m_due.emblem.set(QStringLiteral("📅"), detailFont());
    m_who.emblem.set(QStringLiteral("👤"), detailFont());
    m_notes.emblem.set(QStringLiteral("📝"), detailFont());
    m_tick = makeTick(QStringLiteral("taskTick"));
    m_menuButton = makeMenuButton(QStringLiteral("taskMenuButton"));
    m_edit = menuEntry(QStringLiteral("taskMenu_edit"), QStringLiteral("edit"));
    m_skip = menuEntry(QStringLiteral("taskMenu_skip"), QStringLiteral("skip"));
    m_delete = menuEntry(QStringLiteral("taskMenu_delete"), QStringLiteral("delete"));

    connect(m_tick, &TickBox::clicked, this, [this] {
        occasion().post(this, path(), {{QStringLiteral("act"), QStringLiteral("toggle")}});
    });
    for (QAction *action : {m_edit, m_skip, m_delete})
        connect(action, &QAction::triggered, this, [this, action] { onMenu(action); });
    // render() uses the tick, the menu button and the three actions, so all of them have to exist
    // before this handler can run.
    onLanguage(this, [this] { render(); });
}

// Expects the same task the row was made for: the object name holds the id from construction and
// is not renewed here. The occasion and the tick are refreshed before the comparison, because both
// can be out of date while the task itself is equal.
void TaskRow::update(const OccasionRef &ref, const Task &task) {
    setOccasion(ref);
    // The tick shows the document's value whatever changed it last.
    m_tick->setValue(task.done);
    // An unchanged task is left as it stands: a notice draws every row.
    if (task == m_task)
        return;
    m_task = task;
    render();
}

void TaskRow::render() {
    const Task &task = m_task;
    // Measured before only when the row has been laid out already.
    const bool placed = testAttribute(Qt::WA_WState_Created) || isVisible();
    // Taken before any text changes, while the cached places still describe the old content. The
    // end of render() compares against these.
    const QSize hintBefore = placed ? sizeHint() : QSize();
    const int heightBefore = placed ? heightForWidth(width()) : -1;

    // Repeated from update() because a row that was just constructed has not been through it.
    m_tick->setValue(task.done);
    m_tick->setAccessibleName(t(task.text));

    // This local hides the textFont() function for the rest of render(), hence the leading colons
    // where the link's font is made.
    QFont textFont = font();
    textFont.setStrikeOut(task.done || task.skipped);
    m_text.block.set(t(task.text), textFont);
    m_text.color = task.done ? doneTextColor : colors::onSurface;
    m_text.visible = true;

    m_due.visible = task.due && !task.due->isEmpty();
    // A missing day becomes an empty string here, which is harmless because a piece that is not
    // visible is neither measured nor painted.
    m_due.block.set(dmy(task.due.value_or(QString())), detailFont(task.late));
    m_due.color = task.late ? colors::danger : colors::muted;

    m_who.visible = task.who && !task.who->isEmpty();
    m_who.block.set(t(task.who.value_or(QString())), detailFont());
    m_who.color = colors::muted;

    m_notes.visible = task.notes && !task.notes->isEmpty();
    // The note is shown as it is stored, while the task's text and its who go through t().
    m_notes.block.set(task.notes.value_or(QString()), detailFont());
    m_notes.color = colors::muted;

    // Only a page of the service is offered: a link that leads elsewhere is not shown.
    const bool offersLink = task.link && Occ::pageUrl(*task.link);
    // The button is made once, on the first link that can be offered. Later renders only rename it
    // and show or hide it, so its connection and tab order are set up a single time.
    if (offersLink && !m_link) {
        m_link = new MeasuredButton(this);
        m_link->setObjectName(QStringLiteral("taskLink"));
        m_link->setFlat(true);
        m_link->setCursor(Qt::PointingHandCursor);
        m_link->setFont(::textFont(TextSize::Small, 600));
        setHudRole(m_link, QStringLiteral("link"));
        connect(m_link, &QPushButton::clicked, this, &TaskRow::openLink);
        // Read and reached between the text and the menu, as it stands on screen.
        m_link->stackUnder(m_menuButton);
        setTabOrder(m_tick, m_link);
        setTabOrder(m_link, m_menuButton);
    }
    if (m_link) {
        m_link->setText(t(QStringLiteral("Do it here")) + QStringLiteral(" ↗"));
        m_link->setAccessibleName(t(QStringLiteral("Do it here")));
        m_link->setVisible(offersLink);
    }

    // The description follows the visible pieces, each with its emblem in front; the link is left
    // out because it is a widget with an accessible name of its own.
    QStringList details;
    for (const Piece *piece : {&m_due, &m_who, &m_notes})
        if (piece->visible)
            details << piece->text();
    setAccessibleName(m_text.block.text());
    setAccessibleDescription(details.join(QStringLiteral(", ")));
    nameMenu(m_text.block.text());

    m_edit->setText(t(QStringLiteral("Change")));
    m_skip->setText(task.skipped ? t(QStringLiteral("Not for us — undo"))
                                 : t(QStringLiteral("Not for us (skip)")));
    m_delete->setText(t(QStringLiteral("Delete")));

    // The fade is reused while the task stays skipped. The widget owns its effect, and setting a
    // null one deletes it, so no pointer to it is kept.
    if (task.skipped) {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(0.45);
    } else if (graphicsEffect()) {
        setGraphicsEffect(nullptr);
    }

    // A change that keeps the row's size (a tick, mostly) is only painted again: asking the
    // layouts would lay out the whole list up to the window.
    forgetPlaces();
    // Both sizes are compared because either can change alone: a text already wider than the
    // hint's 320 limit can grow without changing the hint's width, yet wrap to another line at the
    // present width.
    if (!placed || hintBefore != sizeHint() || heightBefore != heightForWidth(width()))
        updateGeometry();
    // The link may have appeared or moved without the row being resized, in which case no resize
    // event would place it.
    placeButtons();
    QWidget::update();
}

const TaskRow::Piece *TaskRow::piece(Part part) const {
    switch (part) {
    case Part::Text:
        return &m_text;
    case Part::Due:
        return &m_due;
    case Part::Who:
        return &m_who;
    case Part::Notes:
        return &m_notes;
    }
    // Reached only by a value outside the enum; shown() turns the null into nothing.
    return nullptr;
}

std::optional<TaskRow::Shown> TaskRow::shown(Part part) const {
    const Piece *p = piece(part);
    if (!p || !p->visible)
        return std::nullopt;
    return Shown{p->text(), p->block.font(), p->color};
}

QString TaskRow::Piece::text() const {
    return emblem.text().isEmpty() ? block.text() : emblem.text() + QLatin1Char(' ') + block.text();
}

QSizeF TaskRow::Piece::size(qreal width) const {
    if (emblem.text().isEmpty())
        return block.size(width);
    // The size covers emblem and text together, so with a 16 wide emblem and a 70 wide text the
    // detail is 16 + 4 + 70 = 90 wide.
    const Beside at = beside(emblem, block, width);
    return at.emblem.united(at.text).size();
}

void TaskRow::Piece::draw(QPainter &painter, const QPointF &at, qreal width) const {
    if (emblem.text().isEmpty()) {
        block.draw(painter, at, width);
        return;
    }
    // Worked out again from the same width that size() was given, so the lines break where they
    // were measured.
    const Beside parts = beside(emblem, block, width);
    emblem.draw(painter, at + parts.emblem.topLeft(), width);
    block.draw(painter, at + parts.text.topLeft(), parts.textWidth);
}

// Has to run after any change to a text, a font or the link's visibility. A width of -1 marks a
// slot as empty; without this the old positions would be used for as long as the width stays the
// same.
void TaskRow::forgetPlaces() {
    for (Places &places : m_places)
        places.width = -1;
}

// Returns the cached places for this width or works them out. The reference points into the cache,
// so it holds only until its slot is reused or emptied; callers copy what they need straight away.
const TaskRow::Places &TaskRow::places(int width) const {
    for (const Places &places : m_places)
        if (places.width == width)
            return places;
    Places places;
    places.width = width;
    const QSize tick = m_tick->sizeHint();
    const QSize menu = m_menuButton->sizeHint();
    const qreal left = tick.width() + kGap;
    // What remains between the tick and the menu with a gap on either side, and at least 1 when
    // the row is too narrow for both.
    const qreal column = std::max(1, width - tick.width() - menu.width() - 2 * kGap);

    places.text = QRectF(QPointF(left, kMargin), m_text.size(column));
    qreal bottom = places.text.bottom();

    // The details flow from left to right and go on below when the next one does not fit.
    qreal x = 0;
    qreal y = bottom + kTextGap;
    qreal lineHeight = 0;
    bool any = false;
    const auto flow = [&](QSizeF size) {
        // The test on x keeps the first detail of a line where it is even when it is too wide, as
        // moving it down would leave an empty line. In a column of 200, details 90 and 80 wide
        // stand at 0 and 102; a third, 60 wide, would start at 194 and end at 254, so it goes to
        // the next line.
        if (x > 0 && x + size.width() > column) {
            y += lineHeight + kDetailLineGap;
            x = 0;
            lineHeight = 0;
        }
        const QRectF at(QPointF(left + x, y), size);
        x += size.width() + kDetailGap;
        lineHeight = std::max(lineHeight, size.height());
        any = true;
        return at;
    };
    if (m_due.visible)
        places.due = flow(m_due.size(column));
    if (m_who.visible)
        places.who = flow(m_who.size(column));
    // Asks whether the link itself was hidden, not whether it is visible: before the row is shown,
    // isVisible() would be false and the link would get no room. Its width is limited to the
    // column so that it stays clear of the menu.
    if (m_link && !m_link->isHidden())
        places.link = flow(QSizeF(m_link->sizeHint()).boundedTo(QSizeF(column, QWIDGETSIZE_MAX))).toRect();
    if (m_notes.visible)
        places.notes = flow(m_notes.size(column));
    // Without details the gap below the text is not counted.
    if (any)
        bottom = y + lineHeight;

    // The buttons set a lower limit for the height: with a text ending at 22 and buttons 28 high,
    // the row is 28 + 4 + 4 = 36 high.
    const qreal buttons = std::max(tick.height(), menu.height()) + kMargin;
    places.height = int(std::ceil(std::max(bottom, buttons))) + kMargin;
    // The slots are filled in turn, so a fifth width replaces the oldest one.
    Places &kept = m_places[m_nextPlaces];
    m_nextPlaces = (m_nextPlaces + 1) % m_places.size();
    kept = places;
    return kept;
}

int TaskRow::heightForWidth(int width) const {
    return places(width).height;
}

QSize TaskRow::sizeHint() const {
    const int width = m_tick->sizeHint().width() + m_menuButton->sizeHint().width() + 2 * kGap +
                      int(std::ceil(std::min<qreal>(m_text.block.naturalWidth(), 320)));
    return {width, heightForWidth(width)};
}

QSize TaskRow::minimumSizeHint() const {
    // Leaves 48 for the text. The height covers the buttons alone, since the wrapped height is
    // given by heightForWidth().
    const int width = m_tick->sizeHint().width() + m_menuButton->sizeHint().width() + 2 * kGap + 48;
    return {width, std::max(m_tick->sizeHint().height(), m_menuButton->sizeHint().height()) + 2 * kMargin};
}

bool TaskRow::event(QEvent *event) {
    // An event that takePolish() claims does not reach OccasionRow.
    return takePolish(this, event) || OccasionRow::event(event);
}

void TaskRow::resizeEvent(QResizeEvent *event) {
    OccasionRow::resizeEvent(event);
    placeButtons();
}

void TaskRow::placeButtons() {
    m_tick->move(0, kMargin);
    m_menuButton->move(width() - m_menuButton->width(), kMargin);
    if (m_link && !m_link->isHidden())
        m_link->setGeometry(places(width()).link);
}

void TaskRow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const Places &at = places(width());
    // The texts wrap to this width while painting, so it has to agree with the column in places();
    // otherwise lines would break differently from the measured height.
    const qreal column = std::max(1, width() - m_tick->width() - m_menuButton->width() - 2 * kGap);
    const std::pair<const Piece *, QRectF> parts[] = {
        {&m_text, at.text}, {&m_due, at.due}, {&m_who, at.who}, {&m_notes, at.notes}};
    for (const auto &[piece, rect] : parts) {
        if (!piece->visible)
            continue;
        painter.setPen(piece->color);
        piece->draw(painter, rect.topLeft(), column);
    }
}

QString TaskRow::path() const {
    return taskPath(m_task.id);
}

// The action's data picks the branch, and a value not named here does nothing. Edit and delete go
// through a dialog first, while skip is posted at once. The same skip is posted whether the entry
// reads as skip or undo.
void TaskRow::onMenu(QAction *action) {
    const QString value = action->data().toString();
    if (value == QLatin1String("edit")) {
        Fields initial{{QStringLiteral("text"), m_task.text},
                       {QStringLiteral("who"), m_task.who.value_or(QString())},
                       {QStringLiteral("due"), m_task.due.value_or(QString())},
                       {QStringLiteral("notes"), m_task.notes.value_or(QString())}};
        const OccasionRef &o = occasion();
        askThenPost(this, o, t(QStringLiteral("Change")),
                    {taskTextField(o),
                     whoField(o),
                     dueField(),
                     {.key = QStringLiteral("notes"), .label = t(QStringLiteral("Note")), .multiline = true}},
                    std::move(initial), path(), {{QStringLiteral("act"), QStringLiteral("edit")}});
    } else if (value == QLatin1String("skip")) {
        occasion().post(this, path(), {{QStringLiteral("act"), QStringLiteral("skip")}});
    } else if (value == QLatin1String("delete")) {
        confirmThenPost(this, occasion(), t(QStringLiteral("Delete this task?")), path(),
                        {{QStringLiteral("act"), QStringLiteral("delete")}});
    }
}

void TaskRow::openLink() {
    if (!m_task.link)
        return;
    // Checked again on the click, so that a link which is not a page of the service opens nothing.
    if (const std::optional<QString> url = Occ::pageUrl(*m_task.link))
        openUrl(*url);
}
