/*
 * Builds the form for making a plan from the way named by m_wayKey, fills it from a fetched
 * template and posts the result. The controls are made once; load() fetches the template,
 * drawTemplate() rebuilds what depends on it, and draw() then sets visibility, checks and button
 * states from the members. Choices such as day, size, variant and programmes live in members,
 * typed text lives in the line edits, and pairs() joins both for make(). make() reads the new
 * occasion's id from the reply and puts that occasion's screen in place of this page.
 */
#include "ui/screens/new/new_screen.h"

#include "core/i18n/i18n.h"
#include "core/occ/plan_template.h"
#include "core/platform/clock.h"
#include "core/store/events_store.h"
#include "core/store/session.h"
#include "core/util/data.h"
#include "core/util/format.h"
#include "core/util/log.h"
#include "core/util/path_segment.h"
#include "core/util/read_rows.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/draw_when_shown.h"
#include "ui/nav/navigator.h"
#include "ui/screens/occasion/occasion_screen.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/form_dialog.h"
#include "ui/widgets/loading_body.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString kPickDayText = N_(QStringLiteral("Pick the day"));

// A day written "YYYY-MM-DD" as a date (invalid when it does not read as one).
QDate dayOf(const std::optional<QString> &text) {
    return text ? QDate::fromString(*text, Qt::ISODate) : QDate();
}

// "05 Mar 2027": the short day and month followed by the year.
QString dayWithYear(const QString &date) {
    // Text shorter than four characters has no year to append and goes through dmy() alone.
    return date.size() >= 4 ? dmy(date) + QLatin1Char(' ') + date.left(4) : dmy(date);
}

// A one-line field under its label; the label is given, or made from `english` (see fieldLabel).
QLineEdit *labelledField(QVBoxLayout *into, const QString &objectName, const QString &english,
                         QLabel *label = nullptr) {
    // The edit gets its parent when the layout it sits in becomes part of a widget's layout. A
    // label passed in brings its own text, so `english` is then ignored; person1 uses this, as its
    // label changes with the template.
    auto *edit = new QLineEdit;
    edit->setObjectName(objectName);
    if (label)
        label->setBuddy(edit);
    else
        label = fieldLabel(english, edit);
    auto *box = new QVBoxLayout;
    box->setSpacing(4);
    box->addWidget(label);
    box->addWidget(edit);
    into->addLayout(box);
    return edit;
}

// Choice chips in rows that wrap, so that every chip shows whatever the width.
struct ChipRow {
    // The area must stay declared before the layout, which is constructed on it. It starts without
    // a parent, so the page has to add it to one of its own layouts.
    QWidget *area;
    FlowLayout *chips;

    ChipRow()
        : area(new QWidget)
        , chips(new FlowLayout(area, 8, 8)) {
        chips->setContentsMargins(0, 0, 0, 0);
    }
    // A layout item does not own its widget, so both are deleted. The chips go at once and not
    // through deleteLater(), so this must not run inside a chip's own clicked handler; those
    // handlers call draw(), which only sets the checks again.
    void clear() {
        while (QLayoutItem *item = chips->takeAt(0)) {
            delete item->widget();
            delete item;
        }
    }
    QPushButton *add(const QString &text, const QString &objectName) {
        QPushButton *chip = chipButton(objectName, ChipKind::Choice);
        chip->setText(text);
        chips->addWidget(chip);
        return chip;
    }
    QList<QPushButton *> all() const { return area->findChildren<QPushButton *>(); }
};

// A collapsed section that opens when its head is pressed.
struct Expander {
    // The struct is only a handle for building: it owns nothing, and the widgets live on in the
    // page after it goes out of scope.
    QWidget *box;
    QToolButton *head;
    QVBoxLayout *body;

    Expander(const QString &objectName, QLabel *subtitle) {
        box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        head = new QToolButton;
        head->setObjectName(objectName);
        head->setCheckable(true);
        head->setArrowType(Qt::RightArrow);
        head->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        head->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        layout->addWidget(head);
        // The subtitle sits outside the part that folds, so it can be read while the section is
        // closed.
        if (subtitle)
            layout->addWidget(subtitle);
        auto *inner = new QWidget;
        body = new QVBoxLayout(inner);
        body->setContentsMargins(12, 0, 0, 0);
        inner->hide();
        layout->addWidget(inner);
        // The pointers are copied into the lambda because the Expander itself is a local of
        // buildExtras() and is gone when the head is pressed. With inner as context the connection
        // ends when inner is destroyed.
        QObject::connect(head, &QToolButton::toggled, inner, [head = head, inner](bool open) {
            inner->setVisible(open);
            head->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
    }
};

} // namespace

// The controls of the page; made once, drawn again in place.
struct NewScreen::Form {
    // The pointers own nothing; the widgets belong to the page's widget tree. They are null until
    // build() has run, so nothing may draw before it. The two ChipRow members are the exception:
    // they make their widgets together with the Form, and build() only places them.
    Spinner *spinner = nullptr;
    EmptyState *empty = nullptr;
    QScrollArea *scroll = nullptr;
    QLabel *about = nullptr;
    QLabel *summary = nullptr;
    HudPanel *variantBox = nullptr;
    QLabel *variantLabel = nullptr;
    QComboBox *variant = nullptr;
    QLineEdit *title = nullptr;
    QLabel *person1Label = nullptr;
    QLineEdit *person1 = nullptr;
    QWidget *person2Box = nullptr;
    QLineEdit *person2 = nullptr;
    QPushButton *day = nullptr;
    QPushButton *notFixed = nullptr;
    QLabel *fixed = nullptr;
    QWidget *goodBox = nullptr;
    QLabel *goodLine = nullptr;
    ChipRow goodChips;
    ChipRow sizeChips;
    QLineEdit *city = nullptr;
    QLineEdit *guests = nullptr;
    QLineEdit *budget = nullptr;
    QWidget *extraBox = nullptr;
    QToolButton *extraHead = nullptr;
    QVBoxLayout *extraRows = nullptr;
    QToolButton *clientHead = nullptr;
    QLineEdit *client = nullptr;
    QPushButton *make = nullptr;
    SectionCard *tips = nullptr;
    QLabel *tipsText = nullptr;
};

NewScreen::NewScreen(EventsStore *store, QString wayKey, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_wayKey(std::move(wayKey))
    , m_form(std::make_unique<Form>()) {
    setObjectName(QStringLiteral("newScreen"));
    build();
    // Both steps are needed after a language change: drawTemplate() makes the chips and check rows
    // anew with translated texts, and draw() then puts back which are chosen. Neither writes to
    // the line edits, so typed text stays.
    auto *drawer = new DrawWhenShown(this, [this] {
        drawTemplate();
        draw();
    });
    connect(&appLang(), &AppLang::changed, drawer, &DrawWhenShown::request);
    drawer->request();
    load();
}

// Defined here, where Form is complete: the unique_ptr to it cannot delete a type that is only
// declared.
NewScreen::~NewScreen() = default;

// Takes the first run of digits that follows "/occasions/" anywhere in the text:
// "/occasions/42/tasks" gives 42, while "/occasions/new" or an empty text gives nothing. Digits
// too large for a qint64 make toLongLong() fail and also give nothing, so a caller never gets a
// cut-off id.
std::optional<qint64> NewScreen::occasionIdIn(const QString &location) {
    static const QRegularExpression pattern(QStringLiteral("/occasions/(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(location);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 id = match.captured(1).toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

// The order of the calls is the order of the sections on the page, and the stretch at the end
// keeps them at the top.
void NewScreen::build() {
    Form &f = *m_form;
    const LoadingBody body = buildLoadingBody(this, QStringLiteral("cloud_off"), QStringLiteral("newError"),
                                              QStringLiteral("newForm"));
    f.spinner = body.spinner;
    f.empty = body.empty;
    f.scroll = body.scroll;
    QVBoxLayout *col = body.column;
    col->setContentsMargins(16, 16, 16, 24);
    buildAbout(col);
    buildVariant(col);
    buildPeople(col);
    buildMainDay(col);
    buildSize(col);
    buildExtras(col);
    buildMake(col);
    col->addStretch();
}

// The way's about line and what the plan will hold.
void NewScreen::buildAbout(QVBoxLayout *col) {
    Form &f = *m_form;
    f.about = mutedLabel(QStringLiteral("wayAbout"));
    col->addWidget(f.about);
    f.summary = plainLabel();
    f.summary->setObjectName(QStringLiteral("waySummary"));
    col->addWidget(f.summary);
}

// The drop-down of regional or community variants; a choice loads the template again.
void NewScreen::buildVariant(QVBoxLayout *col) {
    Form &f = *m_form;
    f.variantBox = new HudPanel(0.3, colors::gold);
    f.variantBox->setContentsMargins(14, 12, 14, 12);
    auto *variantCol = new QVBoxLayout(f.variantBox);
    f.variantLabel = plainLabel();
    onLanguage(f.variantLabel, [label = f.variantLabel] {
        label->setText(QStringLiteral("🗺️ ") + t(QStringLiteral("Your region / community")));
    });
    f.variant = new QComboBox;
    f.variant->setObjectName(QStringLiteral("variantChoice"));
    f.variantLabel->setBuddy(f.variant);
    variantCol->addWidget(f.variantLabel);
    variantCol->addWidget(f.variant);
    QLabel *variantHint = mutedLabel({});
    liveText(variantHint,
             QStringLiteral("The functions, rites and samagri follow your choice. Your family does it "
                            "differently still? Change the plan, then save it as your own way."));
    variantCol->addWidget(variantHint);
    col->addWidget(f.variantBox);
    // activated is emitted for the user's choice only. drawTemplate() and draw() clear, fill and
    // set this box in code, and a signal for index changes would start a new load from each of
    // them.
    connect(f.variant, &QComboBox::activated, this, [this](int index) {
        const QString key = m_form->variant->itemData(index).toString();
        // A choice with an empty key means no variant, and load() then leaves "v" out of the
        // query.
        m_variant = key.isEmpty() ? std::nullopt : std::optional(key);
        load();
    });
}

// The occasion's name and the people it is for.
void NewScreen::buildPeople(QVBoxLayout *col) {
    Form &f = *m_form;
    f.title = labelledField(col, QStringLiteral("titleField"), N_(QStringLiteral("Name of this occasion")));
    // Made without a text: drawTemplate() writes it, since the wording depends on whether the way
    // is a marriage.
    f.person1Label = plainLabel();
    setHudRole(f.person1Label, QStringLiteral("label"));
    f.person1 = labelledField(col, QStringLiteral("person1Field"), {}, f.person1Label);
    // Label and edit share one box so that drawTemplate() can hide them together when the way is
    // not a marriage.
    f.person2Box = new QWidget;
    auto *person2Col = new QVBoxLayout(f.person2Box);
    person2Col->setContentsMargins(0, 0, 0, 0);
    f.person2 = labelledField(person2Col, QStringLiteral("person2Field"),
                              N_(QStringLiteral("Groom / second person")));
    col->addWidget(f.person2Box);
}

// The main day: its picker, the festival's fixed day and the good days.
void NewScreen::buildMainDay(QVBoxLayout *col) {
    Form &f = *m_form;
    QLabel *dayHeading = titleLabel({});
    onLanguage(dayHeading, [dayHeading] {
        dayHeading->setText(QStringLiteral("📅 ") + t(QStringLiteral("The main day")));
    });
    col->addWidget(dayHeading);
    auto *dayRow = new QHBoxLayout;
    f.day =
        pushButton(QStringLiteral("mainDayButton"), ButtonKind::Outlined, QStringLiteral("calendar_today"));
    dayRow->addWidget(f.day);
    f.notFixed = textButton(QStringLiteral("notFixedButton"), {}, QStringLiteral("Not fixed yet"));
    dayRow->addWidget(f.notFixed);
    dayRow->addStretch();
    col->addLayout(dayRow);
    connect(f.day, &QPushButton::clicked, this, [this] { pickMainDay(); });
    // Clears the day; pairs() then sends main_date as an empty text.
    connect(f.notFixed, &QPushButton::clicked, this, [this] {
        m_mainDate.reset();
        draw();
    });

    f.fixed = plainLabel();
    f.fixed->setObjectName(QStringLiteral("fixedLine"));
    f.fixed->setStyleSheet(QStringLiteral("color: %1;").arg(colors::green.name()));
    col->addWidget(f.fixed);

    f.goodBox = new QWidget;
    auto *goodCol = new QVBoxLayout(f.goodBox);
    goodCol->setContentsMargins(0, 0, 0, 0);
    f.goodLine = plainLabel();
    f.goodLine->setObjectName(QStringLiteral("goodLine"));
    goodCol->addWidget(f.goodLine);
    goodCol->addWidget(f.goodChips.area);
    QPushButton *goodFrom = textButton(QStringLiteral("goodFromButton"), QStringLiteral("date_range"),
                                       QStringLiteral("Show good days from this date"));
    goodCol->addWidget(goodFrom, 0, Qt::AlignLeft);
    connect(goodFrom, &QPushButton::clicked, this, [this] { pickGoodDaysStart(); });
    col->addWidget(f.goodBox);

    QLabel *dayHint = mutedLabel({});
    liveText(dayHint,
             QStringLiteral("Not fixed yet? Leave it empty — tasks get their dates once you set the day."));
    col->addWidget(dayHint);
}

// The size chips, the city, and the guests and budget they fill in.
void NewScreen::buildSize(QVBoxLayout *col) {
    Form &f = *m_form;
    QLabel *sizeHeading = titleLabel({});
    liveText(sizeHeading, QStringLiteral("How big?"));
    col->addWidget(sizeHeading);
    col->addWidget(f.sizeChips.area);
    QLabel *sizeHint = mutedLabel({});
    liveText(sizeHint,
             QStringLiteral("Grand and destination add the organising layers of big events: a team, "
                            "contracts and payment schedule, permissions and safety, hospitality and "
                            "travel."));
    col->addWidget(sizeHint);

    f.city = labelledField(col, QStringLiteral("cityField"), N_(QStringLiteral("City / place")));
    auto *figures = new QHBoxLayout;
    auto *guestsCol = new QVBoxLayout;
    auto *budgetCol = new QVBoxLayout;
    f.guests = labelledField(guestsCol, QStringLiteral("guestsField"), N_(QStringLiteral("Guests (about)")));
    f.budget =
        labelledField(budgetCol, QStringLiteral("budgetField"), N_(QStringLiteral("Total budget (₹)")));
    // The hint only steers an on-screen keyboard and refuses no input. Both figures stay text and
    // are posted as typed, apart from spaces trimmed at the ends.
    for (QLineEdit *number : {f.guests, f.budget})
        number->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    figures->addLayout(guestsCol);
    figures->addLayout(budgetCol);
    col->addLayout(figures);
}

// The programmes from the library and the client, each in a collapsed section.
void NewScreen::buildExtras(QVBoxLayout *col) {
    Form &f = *m_form;
    QLabel *extraSubtitle = mutedLabel({});
    liveText(
        extraSubtitle,
        QStringLiteral("Each comes with its rites, timings, participants, samagri and preparation tasks."));
    Expander extra(QStringLiteral("extraSection"), extraSubtitle);
    f.extraBox = extra.box;
    f.extraHead = extra.head;
    // Left empty here; drawProgrammes() fills it for each template and hides the whole section
    // when the library offers none.
    f.extraRows = extra.body;
    onLanguage(f.extraHead, [head = f.extraHead] {
        head->setText(QStringLiteral("➕ ") + t(QStringLiteral("Add more programmes from your library")));
    });
    col->addWidget(f.extraBox);

    Expander client(QStringLiteral("clientSection"), nullptr);
    liveText(client.head, QStringLiteral("Planning this for a client? (event planners)"));
    f.clientHead = client.head;
    f.client = labelledField(client.body, QStringLiteral("clientField"),
                             N_(QStringLiteral("Client name and phone")));
    col->addWidget(client.box);
}

// "Make my full plan" and the tips of the way.
void NewScreen::buildMake(QVBoxLayout *col) {
    Form &f = *m_form;
    f.make = new QPushButton;
    f.make->setObjectName(QStringLiteral("makeButton"));
    liveText(f.make, QStringLiteral("Make my full plan"));
    col->addWidget(f.make);
    // m_busy stays set from the post until make() ends. draw() disables the button for that time
    // as well, and this test keeps a second click from posting a second plan.
    connect(f.make, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            make();
    });

    f.tipsText = plainLabel();
    f.tips = new SectionCard(QString(), f.tipsText, QStringLiteral("lightbulb"));
    f.tips->setObjectName(QStringLiteral("tipsCard"));
    col->addWidget(f.tips);
}

// Rebuilds what comes from the template: texts, variants, chips and check rows. The new controls
// start with nothing chosen, so draw() must follow, as it does both in load() and in the language
// redraw. Without a template it only empties the page title.
void NewScreen::drawTemplate() {
    Form &f = *m_form;
    const PlanTemplate *tpl = m_template.get();
    setTitle(tpl ? tpl->emoji + QLatin1Char(' ') + t(tpl->name) : QString());
    if (!tpl)
        return;
    f.about->setText(t(tpl->about));
    f.summary->setText(t(QStringLiteral("You will get")) + QStringLiteral(": ") + tpl->nTasks +
                       QLatin1Char(' ') + t(QStringLiteral("tasks")) + QStringLiteral(" · ") +
                       QString::number(tpl->nFunctions) + QLatin1Char(' ') +
                       t(QStringLiteral("functions with their rites and samagri")));

    f.variantBox->setVisible(!tpl->variants.empty());
    f.variant->clear();
    for (const PlanTemplate::Choice &c : tpl->variants)
        f.variant->addItem(t(c.label), c.key);

    const bool marriage = tpl->section == QLatin1String("marriage");
    f.person1Label->setText(
        t(marriage ? QStringLiteral("Bride / first person") : QStringLiteral("Whose occasion (name)")));
    f.person2Box->setVisible(marriage);

    f.fixed->setVisible(tpl->fixed.has_value());
    if (tpl->fixed)
        f.fixed->setText(QStringLiteral("✓ ") + t(QStringLiteral("This year it falls on")) +
                         QLatin1Char(' ') + dmy(*tpl->fixed));

    drawGoodDays(*tpl);
    drawSizes(*tpl);
    drawProgrammes(*tpl);

    f.tips->setVisible(!tpl->tips.isEmpty());
    f.tips->setTitle(t(QStringLiteral("Good to know")));
    QStringList lines;
    for (const QString &tip : tpl->tips)
        lines << QStringLiteral("• ") + t(tip);
    f.tipsText->setText(lines.join(QLatin1Char('\n')));
}

// The good days from the template's start, one chip each; a tap makes it the main day.
void NewScreen::drawGoodDays(const PlanTemplate &tpl) {
    Form &f = *m_form;
    f.goodBox->setVisible(!tpl.good.empty());
    f.goodLine->setText(t(QStringLiteral("Good days (muhurta) from")) + QLatin1Char(' ') +
                        dmy(tpl.start.value_or(QString())) + QStringLiteral(" — ") +
                        t(QStringLiteral("tap one")) + QLatin1Char(':'));
    // The old chips go before the new ones are added; otherwise each load or language change would
    // add another set.
    f.goodChips.clear();
    for (const PlanTemplate::GoodDay &g : tpl.good) {
        QPushButton *chip =
            f.goodChips.add(dmy(g.date) + QStringLiteral(" · ") + g.score, QStringLiteral("goodDay"));
        // The date is also kept on the chip so that draw() can compare it with m_mainDate. A day
        // picked in the calendar therefore marks its chip too, if it is one of the good days.
        chip->setProperty("date", g.date);
        connect(chip, &QPushButton::clicked, this, [this, date = g.date] {
            m_mainDate = date;
            draw();
        });
    }
}

// One chip per size row; a tap applies its guests and budget.
void NewScreen::drawSizes(const PlanTemplate &tpl) {
    Form &f = *m_form;
    f.sizeChips.clear();
    for (const PlanTemplate::Size &s : tpl.sizes) {
        // A size for 200 guests reads as its label, then "· ~200 ·", then the budget as inr()
        // writes it.
        QPushButton *chip = f.sizeChips.add(t(s.label) + QStringLiteral(" · ~") + s.guests +
                                                QStringLiteral(" · ") + inr(s.budgetAmount),
                                            QStringLiteral("sizeChip"));
        chip->setProperty("key", s.key);
        connect(chip, &QPushButton::clicked, this, [this, key = s.key] {
            applySize(key);
            draw();
        });
    }
}

// One check row per programme of the library.
void NewScreen::drawProgrammes(const PlanTemplate &tpl) {
    Form &f = *m_form;
    f.extraBox->setVisible(!tpl.extra.empty());
    // Here too the item and its row widget are deleted separately; the check box and subtitle go
    // with the row that is their parent.
    while (QLayoutItem *item = f.extraRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Programme &e : tpl.extra) {
        auto *row = new QWidget;
        auto *rowCol = new QVBoxLayout(row);
        rowCol->setContentsMargins(0, 0, 0, 0);
        rowCol->setSpacing(0);
        auto *check = new QCheckBox(t(e.name));
        check->setObjectName(QStringLiteral("programme"));
        // The untranslated name identifies the programme: m_progs stores it and draw() looks it
        // up, so a choice survives a change of language and a rebuilt list.
        check->setProperty("name", e.name);
        rowCol->addWidget(check);
        QLabel *subtitle = mutedLabel({});
        subtitle->setText(e.own ? t(QStringLiteral("ours")) : t(e.source));
        subtitle->setContentsMargins(26, 0, 0, 0);
        rowCol->addWidget(subtitle);
        f.extraRows->addWidget(row);
        // clicked and not toggled: draw() calls setChecked(), which emits toggled on a change and
        // would lead back into setProgramme() and draw().
        connect(check, &QCheckBox::clicked, this, [this, name = e.name](bool on) { setProgramme(name, on); });
    }
}

// Spinner, message and form exclude each other. The form wins as soon as there is a template, so
// it stays on screen while a later load runs; the error text is visible only while no template has
// been read.
void NewScreen::draw() {
    Form &f = *m_form;
    const bool shown = m_template != nullptr;
    f.spinner->setVisible(!shown && !m_error);
    f.empty->setVisible(!shown && m_error.has_value());
    f.empty->setText(m_error.value_or(QString()));
    f.scroll->setVisible(shown);
    if (!shown)
        return;

    // findData() also gives -1 for a key that is not in the list, and index -1 leaves the box with
    // nothing chosen.
    const int index = m_variant ? f.variant->findData(*m_variant) : -1;
    f.variant->setCurrentIndex(index);

    f.day->setText(m_mainDate ? dayWithYear(*m_mainDate) : t(kPickDayText));
    f.notFixed->setVisible(m_mainDate.has_value());
    // The members decide what is checked, not the click. Tapping a chosen chip again makes Qt
    // uncheck it, but its handler stores the same value and ends here, which checks it once more.
    for (QPushButton *chip : f.goodChips.all())
        chip->setChecked(m_mainDate && chip->property("date").toString() == *m_mainDate);
    for (QPushButton *chip : f.sizeChips.all())
        chip->setChecked(chip->property("key").toString() == m_size);
    // The search goes by object name so that it finds the programme rows and no other check box.
    for (QCheckBox *check : f.extraBox->findChildren<QCheckBox *>(QStringLiteral("programme")))
        check->setChecked(m_progs.contains(check->property("name").toString()));

    f.make->setEnabled(!m_busy);
    f.make->setIcon(
        icon(m_busy ? QStringLiteral("hourglass_top") : QStringLiteral("auto_awesome"), colors::onPrimary));
}

// Before the template arrives only the key is stored; load() calls this again once there are sizes
// to look it up in. A key that no size has leaves guests and budget as they are.
void NewScreen::applySize(const QString &key) {
    m_size = key;
    if (!m_template)
        return;
    for (const PlanTemplate::Size &s : m_template->sizes)
        if (s.key == key) {
            m_form->guests->setText(s.guests);
            m_form->budget->setText(s.budget);
            return;
        }
}

// Removing the name first keeps it in the list at most once, even if it is chosen twice. The list
// follows the order of choosing, so a programme taken out and chosen again moves to the end.
void NewScreen::setProgramme(const QString &name, bool chosen) {
    m_progs.removeAll(name);
    if (chosen)
        m_progs.append(name);
    draw();
}

// Runs at the start, after a change of variant and after a new start for the good days. The first
// draw() shows the spinner if there is no template yet. After the wait, self is tested before any
// member is touched, because the page may be gone.
QCoro::Task<void> NewScreen::load() {
    m_error.reset();
    draw();
    QPointer<NewScreen> self(this);
    QString path = QStringLiteral("/api/v1/occasions/new/") + pathSegment(m_wayKey);
    Fields query;
    if (m_variant)
        query.emplace_back(QStringLiteral("v"), *m_variant);
    if (m_start)
        query.emplace_back(QStringLiteral("start"), *m_start);
    const std::optional<json::object> answer = co_await m_store->fetch(std::move(path), std::move(query));
    if (!self)
        co_return;
    // There are three outcomes: no answer gives the offline text, an answer that does not read as
    // a template gives the general error, and only a readable one replaces m_template. A failed
    // load thus keeps the template already held.
    std::optional<PlanTemplate> tpl;
    if (answer) {
        tpl = readRow(*answer, readPlanTemplate, "template");
        if (!tpl)
            m_error = t(QStringLiteral("Something went wrong."));
    } else {
        m_error = t(EventsStore::kOfflineText);
    }
    if (tpl) {
        // Must be noted before m_template is replaced. Only the first template sets the title and
        // the main day; later loads for another variant or start leave what the user has entered
        // there.
        const bool first = !m_template;
        m_template = std::make_unique<PlanTemplate>(std::move(*tpl));
        // Taken from the answer and not from the request, so the drop-down shows the variant this
        // template is really for, also when none was asked for.
        m_variant = m_template->variant;
        if (first) {
            m_form->title->setText(t(m_template->name));
            m_mainDate = m_template->fixed;
        }
        // Needs the new m_template in place, as it looks the size up there and writes that size's
        // guests and budget into the fields.
        applySize(m_size);
        drawTemplate();
    }
    draw();
}

// Gathers the form for the post from the line edits and the members. Unset values are sent as
// empty texts and not left out, so the single keys are present in each post.
Fields NewScreen::pairs() const {
    const Form &f = *m_form;
    Fields out{
        {QStringLiteral("title"), f.title->text().trimmed()},
        {QStringLiteral("main_date"), m_mainDate.value_or(QString())},
        {QStringLiteral("city"), f.city->text().trimmed()},
        {QStringLiteral("size"), m_size},
        {QStringLiteral("guests"), f.guests->text().trimmed()},
        {QStringLiteral("budget"), f.budget->text().trimmed()},
        {QStringLiteral("person1"), f.person1->text().trimmed()},
        {QStringLiteral("person2"), f.person2->text().trimmed()},
        {QStringLiteral("client"), f.client->text().trimmed()},
        {QStringLiteral("variant"), m_variant.value_or(QString())},
    };
    // The key repeats, once per programme: two choices give two "progs" pairs, and no choice gives
    // none.
    for (const QString &name : m_progs)
        out.emplace_back(QStringLiteral("progs"), name);
    return out;
}

// The post may outlast the page, so the store is held in a local pointer and self is tested before
// the page is used again. m_busy is set before the first wait, so a click that comes during the
// post finds it set.
QCoro::Task<void> NewScreen::make() {
    QPointer<NewScreen> self(this);
    QPointer<EventsStore> store = m_store;
    m_busy = true;
    draw();
    QString path = QStringLiteral("/occasions/new/") + pathSegment(m_wayKey);
    Fields sent = pairs();
    std::optional<qint64> id;
    QString failure;
    try {
        const json::object reply =
            co_await store->session()->api()->postPairs(std::move(path), std::move(sent));
        const json::value *location = reply.if_contains("location");
        // A location that is absent or not a string is read as an empty text, which holds no id,
        // so it takes the same path as a location without a number.
        id = occasionIdIn(location && location->is_string() ? jsontext::qstr(location->get_string())
                                                            : QString());
        if (!id) {
            const json::value *error = reply.if_contains("error");
            const QString text = jsontext::textOf(error);
            // Caught by the handler just below, so a reply that names no occasion ends like a
            // refused post: with its own error text if it has one, otherwise with the general one.
            throw ApiException(400, text.isEmpty() ? t(QStringLiteral("Something went wrong.")) : text);
        }
    } catch (const ApiException &e) {
        failure = e.message();
    } catch (...) {
        qCDebug(lcApi) << "making the plan failed:" << caughtText();
        failure = t(EventsStore::kOfflineText);
    }
    // The plan exists once there is an id, so the store is refreshed even if the page was closed
    // meanwhile; only the change of screen needs the page. store is tested again after the wait
    // because it can go away too.
    if (id && store) {
        co_await store->loadOccasion(*id);
        if (store)
            store->loadHome();
        Navigator *nav = self ? Navigator::of(self) : nullptr;
        if (nav && store)
            nav->replace(new OccasionScreen(store, *id, true));
    } else if (self) {
        snack(self, failure, true);
    }
    // Tested again after the change of screen, since this page may no longer exist by then. If it
    // does, the button is released so that a failed attempt can be repeated.
    if (!self)
        co_return;
    m_busy = false;
    draw();
}

// The picker opens at the day already chosen, or at today when there is none or it does not read
// as a date. Past days are allowed here, unlike for the start of the good days.
QCoro::Task<void> NewScreen::pickMainDay() {
    QPointer<NewScreen> self(this);
    const QDate today = appClock().today();
    const QDate at = dayOf(m_mainDate).isValid() ? dayOf(m_mainDate) : today;
    QString title = t(kPickDayText);
    const std::optional<QDate> day =
        co_await chooseDate(this, std::move(title), QDate(2000, 1, 1), QDate(2100, 1, 1), at);
    // Closing the picker without a day leaves the earlier choice as it was.
    if (!self || !day)
        co_return;
    // Stored as text in the form that dayOf() reads back and the good-day chips are compared with.
    m_mainDate = ymd(*day);
    draw();
}

QCoro::Task<void> NewScreen::pickGoodDaysStart() {
    QPointer<NewScreen> self(this);
    const QDate today = appClock().today();
    const QDate start = m_template ? dayOf(m_template->start) : QDate();
    // A start before today opens the picker at today, the first day it offers.
    const QDate at = start.isValid() ? std::max(start, today) : today;
    QString title = t(QStringLiteral("Show good days from this date"));
    const std::optional<QDate> day =
        co_await chooseDate(this, std::move(title), today, QDate(2100, 1, 1), at);
    if (!self || !day)
        co_return;
    // load() sends it as "start" from now on, also after a later change of variant. The chosen
    // main day stays, because only the first template sets it.
    m_start = ymd(*day);
    co_await load();
}
