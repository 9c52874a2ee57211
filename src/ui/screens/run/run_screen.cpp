/*
 * Shows one day of an occasion as a checklist and sends off the ticks. The constructor builds the
 * widgets once and keeps pointers to them in View; after that, draw() only fills, shows or hides
 * them. Each drawing runs from draw() through drawDay(), which picks the day, to drawChips() and
 * drawRites(), which sets the current rite through drawNowAndNext() before the lines are marked
 * with it. Taps on a line, on its box or on the large button all end in tick(), which sends the
 * action and leaves the redrawing to the store's notice.
 */
#include "ui/screens/run/run_screen.h"

#include "core/i18n/i18n.h"
#include "core/occ/day.h"
#include "core/occ/occ.h"
#include "core/occ/occasion_details.h"
#include "core/occ/occasion_function.h"
#include "core/occ/step.h"
#include "core/occ/task.h"
#include "core/store/events_store.h"
#include "core/util/format.h"
#include "core/util/log.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/draw_when_shown.h"
#include "ui/screens/occasion/days_tab.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/task_list.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/keyed_widgets.h"
#include "ui/widgets/loading_body.h"
#include "ui/widgets/offline_strip.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/progress_row.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_labels.h"
#include "ui/widgets/tick_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>

namespace {

// The gradient runs from nowStart at the left edge to nowEnd at the right. The values are alpha,
// red, green, blue, and the leading FF makes them opaque.
const QColor nowStart = QColor::fromRgba(0xFFE11D48);
const QColor nowEnd = QColor::fromRgba(0xFFF59E0B);
const QColor nowButtonText = QColor::fromRgba(0xFFBE123C);

// One rite of the checklist: its box, its time, its text and who performs it. A tap anywhere on
// the line, or on its box, ticks the rite.
class RiteLine : public OccasionRow {
public:
    RiteLine(const OccasionRef &ref, const Step &rite, std::function<void(qint64)> onTap, QWidget *parent)
        : OccasionRow(ref, parent)
        , m_id(rite.id)
        , m_onTap(std::move(onTap))
        , m_tick(new TickBox(false, 34, this))
        , m_time(plainLabel(QStringLiteral("riteTime"), this, LabelWrap::OneLine))
        , m_text(plainLabel(QStringLiteral("riteText"), this))
        , m_who(mutedLabel(QStringLiteral("riteWho"), TextSize::Body, this)) {
        // setNow() uses this name as the selector of its style sheet, so that the background goes
        // to the line and not to the labels inside it.
        setObjectName(QStringLiteral("riteLine"));
        // FunctionCard::markNow() reads this property back to find the line of the current rite.
        setProperty("riteId", m_id);
        // Without this attribute a plain QWidget subclass does not paint a style sheet background,
        // and the highlight of setNow() would not show.
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        singleTaps(this);
        singleTaps(m_tick);
        m_tick->setObjectName(QStringLiteral("riteTick"));
        // The box reports a tap through its own signal, so it is joined here to the same callback
        // that the line's mouse handlers call.
        QObject::connect(m_tick, &TickBox::clicked, this, [this] { m_onTap(m_id); });
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(6, 6, 6, 6);
        row->setSpacing(10);
        row->addWidget(m_tick, 0, Qt::AlignTop);
        m_time->setFont(textFont(TextSize::Small, 800));
        // The fixed width lines up the texts of all rites, also of one without a time, whose label
        // is empty but still takes its 52 pixels.
        m_time->setFixedWidth(52);
        setTextColor(m_time, colors::accent);
        row->addWidget(m_time, 0, Qt::AlignTop);
        auto *texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(m_text);
        texts->addWidget(m_who);
        row->addLayout(texts, 1);
        // The first fill goes through update() too, so a new line and a redrawn one look the same.
        // The id is set only in the constructor: a line stays with its rite for life.
        update(ref, rite);
    }

    // Expects the rite the line was made for, as neither m_id nor the property changes here. The
    // name hides QWidget::update(), which the using declaration below brings back for repainting.
    void update(const OccasionRef &ref, const Step &rite) {
        setOccasion(ref);
        const bool done = rite.done;
        const QString text = t(rite.text);
        const std::optional<QString> &who = rite.who;
        m_tick->setValue(done);
        m_tick->setAccessibleName(text);
        m_time->setText(rite.atTime.value_or(QString()));
        // The font is made anew each time, so a rite that is no longer done loses its strike-out
        // again.
        QFont font = textFont(TextSize::Title, 600);
        font.setStrikeOut(done);
        m_text->setFont(font);
        m_text->setText(text);
        setTextColor(m_text, done ? doneTextColor : colors::onSurface);
        m_who->setText(who ? QStringLiteral("👤 ") + t(*who) : QString());
        // Hidden rather than left empty, so that a rite without a performer takes no second row in
        // the layout.
        m_who->setVisible(who.has_value());
    }
    using QWidget::update;

    // The line of the rite to do now has a light accent background.
    void setNow(bool now) {
        setProperty("now", now);
        // The colour is written with its alpha (HexArgb), as the plain name() would drop it and
        // give a solid background. The empty sheet takes the highlight away when the current rite
        // moves on.
        setStyleSheet(now ? QStringLiteral("#riteLine { background: %1; border-radius: 10px; }")
                                .arg(colors::withOpacity(colors::accent, 0.12).name(QColor::HexArgb))
                          : QString());
    }

protected:
    // Accepting the press keeps it from the parent widgets and makes this line receive the
    // matching release. A press of another button clears the flag, so it cannot start a tap.
    void mousePressEvent(QMouseEvent *event) override {
        m_pressed = event->button() == Qt::LeftButton;
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override {
        // A tap needs a left press that began on this line and a release still inside it. Dragging
        // off the line before letting go cancels it.
        const bool tap =
            m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        // Cleared whether or not it was a tap, so that an abandoned press cannot count towards a
        // later release.
        m_pressed = false;
        event->accept();
        if (tap)
            m_onTap(m_id);
    }

private:
    qint64 m_id;
    std::function<void(qint64)> m_onTap;
    TickBox *m_tick;
    QLabel *m_time;
    QLabel *m_text;
    QLabel *m_who;
    bool m_pressed = false;
};

// A function of the day in its card: its rites as lines and the button that adds one.
class FunctionCard : public OccasionRow {
public:
    // The box for the lines is made in the initialisers because m_lines is constructed with it. It
    // has no parent until it is added to the column below.
    FunctionCard(const Occ &occ, const Function &function, std::function<void(qint64)> onTap, QWidget *parent)
        : OccasionRow(occ, parent)
        , m_onTap(std::move(onTap))
        , m_lineBox(new QVBoxLayout)
        , m_lines(m_lineBox) {
        setObjectName(QStringLiteral("runFunction"));
        setProperty("functionId", function.id);
        auto *body = new QWidget;
        auto *column = new QVBoxLayout(body);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        m_lineBox->setSpacing(2);
        // The lines have a layout of their own above the button, so lines added later do not end
        // up below it.
        column->addLayout(m_lineBox);
        column->addWidget(addRiteButton(occ.store(), occ.id(), function.id), 0, Qt::AlignLeft);
        m_card = new SectionCard(QString(), body);
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(m_card);
        // Comes last because update() sets the title on m_card, which exists only from here on.
        update(occ, function);
    }

    // The rites are read from the document again on each call, so the card keeps no copy that
    // could fall behind.
    void update(const Occ &occ, const Function &function) {
        setOccasion(occ);
        QString title = QStringLiteral("🪔 ") + t(function.name);
        // The venue is shown as written, while the name goes through t(). A function "Haldi" at
        // "Hall A" gives "🪔 Haldi · 📍 Hall A"; without a venue the title ends after the name.
        if (function.venue)
            title += QStringLiteral(" · 📍 ") + *function.venue;
        m_card->setTitle(title);
        m_lines.draw(
            OccasionRef(occ), readSteps(occ, function.id),
            [this](const OccasionRef &o, const Step &rite) { return new RiteLine(o, rite, m_onTap, this); });
    }
    using QWidget::update;

    QString title() const { return m_card->title(); }
    // Every card is given the same id, and only the line that carries it lights up; without an id
    // all lines go dark. Call it after the lines are drawn, as a new line starts unmarked.
    void markNow(std::optional<qint64> nowId) {
        for (RiteLine *line : m_lines.rows())
            line->setNow(nowId && line->property("riteId").toLongLong() == *nowId);
    }

private:
    std::function<void(qint64)> m_onTap;
    SectionCard *m_card;
    // Must stay declared before m_lines: members are initialised in the order of declaration, and
    // m_lines takes this pointer.
    QVBoxLayout *m_lineBox;
    KeyedRows<RiteLine> m_lines;
};

// The large card of the rite to do now, on the banner's gradient.
class NowCard : public QFrame {
public:
    // The card does not keep the rite it shows. Its button is handed out by doneButton(), and the
    // screen decides at the click which rite is meant.
    NowCard()
        : m_head(plainLabel(QStringLiteral("nowHead"), this))
        , m_text(plainLabel(QStringLiteral("nowText"), this))
        , m_who(plainLabel(QStringLiteral("nowWho"), this))
        , m_notes(plainLabel(QStringLiteral("nowNotes"), this))
        , m_done(new QPushButton(this)) {
        setObjectName(QStringLiteral("nowCard"));
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(18, 16, 18, 16);
        column->setSpacing(6);
        m_head->setFont(textFont(TextSize::Caption, 800, 1.1));
        m_text->setFont(textFont(TextSize::Display, 900));
        for (QLabel *label : {m_head, m_text, m_who, m_notes}) {
            setTextColor(label, Qt::white);
            column->addWidget(label);
        }
        m_done->setObjectName(QStringLiteral("nowDone"));
        m_done->setFont(textFont(TextSize::Body, 800));
        m_done->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: none; "
                                             "border-radius: 12px; padding: 12px; }")
                                  .arg(nowButtonText.name()));
        singleTaps(m_done);
        column->addSpacing(6);
        column->addWidget(m_done);
    }

    QPushButton *doneButton() const { return m_done; }

    // headLine arrives translated from riteHead() and is only put in capitals here. The performer
    // goes through t(), the notes are shown as written, and either label is hidden when the rite
    // has none.
    void draw(const Step &rite, const QString &headLine) {
        m_head->setText(headLine.toUpper());
        m_text->setText(t(rite.text));
        const std::optional<QString> &who = rite.who;
        const std::optional<QString> &notes = rite.notes;
        m_who->setText(who ? QStringLiteral("👤 ") + t(*who) : QString());
        m_who->setVisible(who.has_value());
        m_notes->setText(notes ? QStringLiteral("📝 ") + *notes : QString());
        m_notes->setVisible(notes.has_value());
        // Set on each drawing rather than once, so that the button follows a change of language.
        m_done->setText(QStringLiteral("✓ ") + t(QStringLiteral("Done — next")));
    }

protected:
    // Takes the place of QFrame's own painting; the labels and the button, being children, are
    // painted on top. The gradient is laid over the current width each time, so it fits after a
    // resize.
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), 0);
        fill.setColorAt(0, nowStart);
        fill.setColorAt(1, nowEnd);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), 18, 18);
    }

private:
    QLabel *m_head;
    QLabel *m_text;
    QLabel *m_who;
    QLabel *m_notes;
    QPushButton *m_done;
};

// "Now · Haldi · 10:00": the label, the rite's function (empty when unknown) and its time.
QString riteHead(const QString &label, const Step &rite, const std::vector<Function> &functions) {
    // A rite holds only the id of its function, so the name is looked up among the functions of
    // the day shown.
    const auto function = std::find_if(functions.begin(), functions.end(),
                                       [&](const Function &f) { return f.id == rite.functionId; });
    QString head =
        t(label) + QStringLiteral(" · ") + t(function != functions.end() ? function->name : QString());
    // A rite without a time ends the head after the function's name, as in "Next · Haldi".
    if (rite.atTime)
        head += QStringLiteral(" · ") + *rite.atTime;
    return head;
}

} // namespace

// The widgets belong to their Qt parents; these pointers only reach them. They are null until the
// build methods have run, which the constructor does before the first draw().
struct RunScreen::View {
    Spinner *spinner = nullptr;
    EmptyState *empty = nullptr;
    QScrollArea *scroll = nullptr;
    QWidget *content = nullptr;
    QHBoxLayout *chipRow = nullptr;
    std::vector<QPushButton *> chips; // one per dated day, in order
    QLabel *title = nullptr;
    QLabel *count = nullptr;
    ProgressRow *progress = nullptr;
    NowCard *now = nullptr;
    HudPanel *next = nullptr;
    QLabel *nextHead = nullptr;
    QLabel *nextText = nullptr;
    QFrame *allDone = nullptr;
    QLabel *allDoneText = nullptr;
    // Held by pointer because it is constructed with a layout that exists only once buildLists()
    // has run.
    std::unique_ptr<KeyedRows<FunctionCard>> functions;
    SectionCard *tasks = nullptr;
    TaskList *taskList = nullptr;
    // The rite to do now, none when nothing is pending. drawNowAndNext() sets it; the large button
    // and the highlight of the lines read it.
    std::optional<qint64> nowId;
};

RunScreen::RunScreen(EventsStore *store, qint64 occasionId, std::optional<QString> date, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_occasionId(occasionId)
    , m_date(std::move(date))
    , m_view(std::make_unique<View>()) {
    setObjectName(QStringLiteral("runScreen"));
    View &v = *m_view;
    const LoadingBody body = buildLoadingBody(this, QStringLiteral("calendar_today"),
                                              QStringLiteral("runEmpty"), QStringLiteral("runDay"));
    v.spinner = body.spinner;
    v.empty = body.empty;
    v.scroll = body.scroll;
    v.content = body.content;
    QVBoxLayout *column = body.column;

    column->addWidget(new OfflineStrip(store, occasionId));

    // Each call appends to the same column, so this order is the order on the page.
    buildDayChips(column);
    buildCount(column);
    buildNowAndNext(column);
    buildAllDone(column);
    buildLists(column);
    // Takes up spare height, so that a short day stays at the top.
    column->addStretch(1);

    auto *drawer = new DrawWhenShown(this, [this] { draw(); });
    // Without a store there is nothing to listen to, and draw() leaves the spinner on.
    if (store)
        connect(store, &EventsStore::occasionChanged, drawer, [this, drawer](qint64 id) {
            // The signal carries the id of the occasion that changed; notices about others are
            // ignored.
            if (id == m_occasionId)
                drawer->request();
        });
    // Most texts are translated while drawing, so a new language needs a new drawing.
    connect(&appLang(), &AppLang::changed, drawer, &DrawWhenShown::request);
    // The first drawing is made directly, without waiting for a notice, and needs all the widgets
    // built above.
    draw();
}

// The row of day chips, scrolling sideways.
void RunScreen::buildDayChips(QVBoxLayout *column) {
    View &v = *m_view;
    auto *chipStrip = new QWidget;
    v.chipRow = new QHBoxLayout(chipStrip);
    v.chipRow->setContentsMargins(0, 0, 0, 0);
    v.chipRow->setSpacing(8);
    // The stretch stays the last item and pushes the chips to the left; drawChips() inserts in
    // front of it.
    v.chipRow->addStretch(1);
    auto *chipScroll = new QScrollArea;
    chipScroll->setWidget(chipStrip);
    chipScroll->setWidgetResizable(true);
    chipScroll->setFrameShape(QFrame::NoFrame);
    chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    chipScroll->setFixedHeight(56);
    column->addWidget(chipScroll);
}

// The occasion's title, the done count and its progress bar.
void RunScreen::buildCount(QVBoxLayout *column) {
    View &v = *m_view;
    auto *countRow = new QHBoxLayout;
    v.title = mutedLabel(QStringLiteral("runTitle"));
    countRow->addWidget(v.title, 1);
    v.count = plainLabel(QStringLiteral("runCount"), nullptr, LabelWrap::OneLine);
    v.count->setFont(textFont(TextSize::Body, 800));
    countRow->addWidget(v.count);
    column->addLayout(countRow);
    v.progress = new ProgressRow(0, colors::green, 8);
    v.progress->setObjectName(QStringLiteral("runProgress"));
    column->addWidget(v.progress);
}

// The card of the rite to do now and the panel of the next one.
void RunScreen::buildNowAndNext(QVBoxLayout *column) {
    View &v = *m_view;
    v.now = new NowCard;
    // Connected once for the life of the card, so the handler looks up nowId at the click instead
    // of capturing a rite.
    connect(v.now->doneButton(), &QPushButton::clicked, this, [this] {
        if (m_view->nowId)
            tick(*m_view->nowId);
    });
    column->addWidget(v.now);
    v.next = new HudPanel(0.2);
    v.next->setObjectName(QStringLiteral("nextCard"));
    v.next->setContentsMargins(14, 10, 14, 10);
    auto *nextColumn = new QVBoxLayout(v.next);
    v.nextHead = mutedLabel(QStringLiteral("nextHead"), TextSize::Caption);
    v.nextText = textLabel(QStringLiteral("nextText"), TextSize::Body, 800);
    nextColumn->addWidget(v.nextHead);
    nextColumn->addWidget(v.nextText);
    column->addWidget(v.next);
}

// The box that shows once every rite of the day is done.
void RunScreen::buildAllDone(QVBoxLayout *column) {
    View &v = *m_view;
    v.allDone = new QFrame;
    v.allDone->setObjectName(QStringLiteral("allDone"));
    v.allDone->setStyleSheet(QStringLiteral("#allDone { background: %1; border-radius: 14px; }")
                                 .arg(colors::withOpacity(colors::green, 0.2).name(QColor::HexArgb)));
    auto *doneRow = new QHBoxLayout(v.allDone);
    doneRow->setContentsMargins(16, 14, 16, 14);
    QLabel *hands = plainLabel(QStringLiteral("allDoneIcon"), nullptr, LabelWrap::OneLine);
    hands->setText(QStringLiteral("🙏"));
    hands->setFont(textFont(TextSize::Headline));
    doneRow->addWidget(hands);
    v.allDoneText = textLabel(QStringLiteral("allDoneText"), TextSize::Title, 900);
    liveText(v.allDoneText, QStringLiteral("Everything for this day is done."));
    doneRow->addWidget(v.allDoneText, 1);
    column->addWidget(v.allDone);
}

// The cards of the day's functions with their rites, and the day's tasks.
void RunScreen::buildLists(QVBoxLayout *column) {
    View &v = *m_view;
    auto *functionBox = new QVBoxLayout;
    functionBox->setSpacing(12);
    column->addLayout(functionBox);
    // The rows get a layout of their own inside the column, which keeps the function cards between
    // the done box and the tasks however many there are.
    v.functions = std::make_unique<KeyedRows<FunctionCard>>(functionBox);

    v.taskList = new TaskList;
    v.tasks = new SectionCard(QString(), v.taskList);
    v.tasks->setObjectName(QStringLiteral("runTasks"));
    column->addWidget(v.tasks);
}

// Defined here because the header only declares View, and unique_ptr needs the complete type to
// destroy it.
RunScreen::~RunScreen() = default;

// Ends in one of three states: the spinner while there is no document, an error text when the
// document does not read, or the day itself.
void RunScreen::draw() {
    View &v = *m_view;
    // m_store is a QPointer and turns null if the store is destroyed, so it is tested on each
    // drawing.
    const json::object *doc = m_store ? m_store->occasion(m_occasionId) : nullptr;
    v.spinner->setVisible(!doc);
    if (!doc) {
        // Waiting for the store's copy; the app bar stays, so the user can always go back.
        setTitle(QString());
        v.empty->hide();
        v.scroll->hide();
        return;
    }
    try {
        const Occ occ(*doc, m_occasionId, m_store);
        drawDay(occ);
    } catch (const DocError &e) {
        // The error can come after drawDay() has already shown the scroll area, so the area is
        // hidden again here rather than left half filled.
        qCDebug(lcDoc) << "the day to run does not read:" << e.what();
        setTitle(t(QStringLiteral("Run the day")));
        v.empty->setText(t(QStringLiteral("Something went wrong.")));
        v.empty->show();
        v.scroll->hide();
    }
}

void RunScreen::drawDay(const Occ &occ) {
    // dates and days are filled side by side, so the position of a date in one is the position of
    // its day in the other.
    View &v = *m_view;
    std::vector<QString> dates;
    std::vector<Day> days;
    for (Day &day : readDays(occ.doc()))
        if (day.isDated()) {
            // The date is copied before the day is moved away; the other way round it would be
            // read from a moved-from object.
            dates.push_back(*day.date);
            days.push_back(std::move(day));
        }
    // Returning here also guarantees below that there is a last day to fall back on.
    if (dates.empty()) {
        setTitle(t(QStringLiteral("Run the day")));
        v.empty->setText(
            t(QStringLiteral("No functions with a date yet. Set the day and the functions first.")));
        v.empty->show();
        v.scroll->hide();
        return;
    }
    setTitle(QStringLiteral("▶️ ") + t(QStringLiteral("Run the day")));
    v.empty->hide();
    v.scroll->show();

    // The day shown: the one chosen, else the first from today on, else the last.
    const QString today = occ.today();
    // With days on the 1st, 3rd and 5th and no choice made, today the 2nd shows the 3rd, and today
    // the 6th shows the 5th. Comparing as text works because year, month and day stand in that
    // order with fixed widths. The fallback is not stored in m_date, so it is worked out again on
    // each drawing.
    auto shown =
        std::find_if(dates.begin(), dates.end(), [&](const QString &d) { return m_date && d == *m_date; });
    if (shown == dates.end())
        shown = std::find_if(dates.begin(), dates.end(), [&](const QString &d) { return d >= today; });
    if (shown == dates.end())
        shown = dates.end() - 1;
    drawChips(dates, *shown, today);
    drawRites(occ, days[size_t(shown - dates.begin())]);
}

// A chip per dated day, kept in place from one drawing to the next.
void RunScreen::drawChips(const std::vector<QString> &dates, const QString &shown, const QString &today) {
    View &v = *m_view;
    // A chip's click runs draw() and can lead here, so a surplus chip is hidden at once but
    // deleted later: deleting it directly could destroy the button in the middle of its own
    // signal.
    while (v.chips.size() > dates.size()) {
        v.chips.back()->hide();
        v.chips.back()->deleteLater();
        v.chips.pop_back();
    }
    while (v.chips.size() < dates.size()) {
        QPushButton *chip = chipButton(QStringLiteral("dayChip"), ChipKind::Choice);
        // The date is read from the chip at the click, because a kept chip may stand for another
        // day after a later drawing.
        connect(chip, &QPushButton::clicked, this, [this, chip] {
            m_date = chip->property("date").toString();
            draw();
        });
        // The last item is the stretch. With two chips the row counts three items, and the new
        // chip goes in at index 2, just before it.
        v.chipRow->insertWidget(v.chipRow->count() - 1, chip);
        v.chips.push_back(chip);
    }
    for (size_t i = 0; i < dates.size(); ++i) {
        const QString &date = dates[i];
        QPushButton *chip = v.chips[i];
        chip->setProperty("date", date);
        chip->setText(dmy(date) +
                      (date == today ? QStringLiteral(" · ") + t(QStringLiteral("Today")) : QString()));
        // Set on every chip, which also unchecks the day shown before.
        chip->setChecked(date == shown);
    }
}

// The day's rites in programme order: the count, "Now" and "Next", the functions' cards, and the
// day's tasks.
void RunScreen::drawRites(const Occ &occ, const Day &day) {
    View &v = *m_view;
    const std::vector<Function> functions = readFunctions(occ, day.functionIds);
    std::vector<Step> rites;
    // The order of the day's function ids, then of the steps within each function, decides which
    // rite counts as the current one.
    for (const qint64 id : day.functionIds) {
        std::vector<Step> ofFunction = readSteps(occ, id);
        std::move(ofFunction.begin(), ofFunction.end(), std::back_inserter(rites));
    }
    std::vector<Step> pending;
    // Copying keeps that order, so the front of pending is the earliest rite not done.
    std::copy_if(rites.begin(), rites.end(), std::back_inserter(pending),
                 [](const Step &r) { return !r.done; });
    // Five rites with three pending give 2 done: the count starts with "2/5" and the bar stands at
    // 0.4. A day without rites puts the bar at 0 instead of dividing by zero.
    const qsizetype total = qsizetype(rites.size());
    const qsizetype done = total - qsizetype(pending.size());

    v.title->setText(readOccasionDetails(occ.doc()).title);
    v.count->setText(QString::number(done) + QLatin1Char('/') + QString::number(total) + QLatin1Char(' ') +
                     t(QStringLiteral("done")));
    v.progress->setValue(total ? qreal(done) / qreal(total) : 0);
    // Has to run before markNow() below, as it sets the nowId that the cards are marked with.
    drawNowAndNext(pending, functions);
    // A day without rites has nothing pending either, so the total is tested as well to keep the
    // box hidden.
    v.allDone->setVisible(total > 0 && pending.empty());

    v.functions->draw(occ, functions, [this](const Occ &o, const Function &function) {
        return new FunctionCard(
            o, function, [this](qint64 rite) { tick(rite); }, m_view->content);
    });
    // Done after the cards are drawn, so that cards and lines made just now are marked too.
    for (FunctionCard *card : v.functions->rows())
        card->markNow(v.nowId);

    const std::vector<Task> tasks = readTasks(occ, day.taskIds);
    v.taskList->draw(OccasionRef(occ), tasks);
    v.tasks->setTitle(QStringLiteral("📋 ") + t(QStringLiteral("Work due this day")));
    v.tasks->setVisible(!tasks.empty());
}

// "Now" is the first rite still to do, "Next" the second.
void RunScreen::drawNowAndNext(const std::vector<Step> &pending, const std::vector<Function> &functions) {
    View &v = *m_view;
    // Cleared first, so that with nothing pending neither the button nor the lines keep the last
    // rite.
    v.nowId.reset();
    if (!pending.empty()) {
        v.nowId = pending[0].id;
        v.now->draw(pending[0], riteHead(N_(QStringLiteral("Now")), pending[0], functions));
    }
    v.now->setVisible(v.nowId.has_value());
    // With a single rite pending only the "Now" card shows.
    v.next->setVisible(pending.size() > 1);
    if (pending.size() > 1) {
        v.nextHead->setText(riteHead(N_(QStringLiteral("Next")), pending[1], functions));
        v.nextText->setText(t(pending[1].text));
    }
}

void RunScreen::tick(qint64 riteId) {
    // The document is fetched again because no drawing keeps it. If it is gone, the tap does
    // nothing.
    const json::object *doc = m_store ? m_store->occasion(m_occasionId) : nullptr;
    if (!doc)
        return;
    // The form asks for a toggle and not for a given state, so the same call serves a rite that is
    // done and one that is not.
    Fields form{{QStringLiteral("act"), QStringLiteral("toggle")},
                {QStringLiteral("sid"), QString::number(riteId)},
                {QStringLiteral("back"), QStringLiteral("days")}};
    QCoro::Task<ActResult> pending =
        Occ(*doc, m_occasionId, m_store).act(QStringLiteral("step"), std::move(form));
    showAfter(this, std::move(pending));
}
