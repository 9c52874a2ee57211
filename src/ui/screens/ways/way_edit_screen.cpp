#include "ui/screens/ways/way_edit_screen.h"

#include "core/i18n/i18n.h"
#include "core/store/events_store.h"
#include "core/util/data.h"
#include "core/ways/new_way.h"
#include "core/ways/way_paths.h"
#include "core/ways/way_reader.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/screens/ways/read_failure_text.h"
#include "ui/screens/ways/way_help_card.h"
#include "ui/theme/button_look.h"
#include "ui/theme/colors.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/loading_body.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/typed_text.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr int kFewestLines = 18;
constexpr int kMostLines = 40;
constexpr int kLineSlack = 4; // pixels, so that the last line never calls for a scroll bar

const QString kSave = QStringLiteral("save");
const QString kCopy = QStringLiteral("copy");
const QString kReset = QStringLiteral("reset");
const QString kDelete = QStringLiteral("delete");

const QString kFixLines = N_(QStringLiteral("Please fix these lines"));

// Which of the editor's buttons a way offers besides "Save our way".
struct WayButtons {
    bool copy = false;
    bool reset = false;
    bool remove = false;
};

WayButtons buttonsFor(const WayDocument &way, const QString &key) {
    const bool isNew = key == kNewWayKey;
    return {.copy = !isNew, .reset = way.builtin && way.own, .remove = way.own && !way.builtin && !isNew};
}

// The question asked before an act, if it asks one.
std::optional<QString> questionFor(const QString &act) {
    if (act == kReset)
        return t(QStringLiteral("Go back to the original way? Your changes to it will be lost."));
    if (act == kDelete)
        return t(QStringLiteral("Delete this way?"));
    return std::nullopt;
}

} // namespace

WayEditScreen::WayEditScreen(EventsStore *store, QString key, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_key(std::move(key)) {
    setObjectName(QStringLiteral("wayEditScreen"));
    build();
    if (m_key == kNewWayKey) {
        m_way = readWayDocument(newWayDoc());
        m_text->setPlainText(newWayText());
    } else {
        m_reader = new WayReader(store, m_key, this);
        connect(m_reader, &DocReader::changed, this, &WayEditScreen::takeWay);
        m_reader->load();
    }
    onLanguage(this, [this] { draw(); });
}

WayEditScreen::~WayEditScreen() = default;

QString WayEditScreen::text() const {
    return typedText(*m_text);
}

void WayEditScreen::build() {
    m_body = std::make_unique<LoadingBody>(buildLoadingBody(
        this, QStringLiteral("cloud_off"), QStringLiteral("wayLoadError"), QStringLiteral("wayEditor")));
    QVBoxLayout *column = m_body->column;
    m_errorLabel = plainLabel(QStringLiteral("wayError"));
    m_errorLabel->setStyleSheet(QStringLiteral("color: %1;").arg(colors::danger.name()));
    column->addWidget(m_errorLabel);

    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("wayText"));
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setTabChangesFocus(false);
    column->addWidget(m_text);
    connect(m_text, &QPlainTextEdit::textChanged, this, &WayEditScreen::fitText);
    fitText();

    column->addWidget(buildButtons());
    column->addWidget(new WayHelpCard);
    column->addStretch(1);
}

QWidget *WayEditScreen::buildButtons() {
    auto *row = new QWidget;
    auto *flow = new FlowLayout(row, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    m_save = pushButton(QStringLiteral("waySave"), ButtonKind::Filled, {}, QStringLiteral("Save our way"));
    m_copy = pushButton(QStringLiteral("wayCopy"), ButtonKind::Outlined, {},
                        QStringLiteral("Save as a new way (copy)"));
    m_reset = textButton(QStringLiteral("wayReset"), {}, QStringLiteral("Back to the original"));
    m_delete = textButton(QStringLiteral("wayDelete"), {}, QStringLiteral("Delete this way"));
    setButtonColors(m_delete, {.text = colors::danger});
    const std::pair<QPushButton *, QString> acts[] = {
        {m_save, kSave}, {m_copy, kCopy}, {m_reset, kReset}, {m_delete, kDelete}};
    for (const auto &entry : acts) {
        flow->addWidget(entry.first);
        connect(entry.first, &QPushButton::clicked, this, [this, act = entry.second] {
            if (!m_busy)
                save(act);
        });
    }
    return row;
}

// The way as read, once: its text fills the field the first time only.
void WayEditScreen::takeWay() {
    if (!m_way && m_reader->doc()) {
        m_way = readWayDocument(*m_reader->doc());
        m_text->setPlainText(m_way->text);
    }
    draw();
}

void WayEditScreen::draw() {
    drawTitle();
    const bool failed = !m_way && m_reader && m_reader->failure();
    m_body->spinner->setVisible(!m_way && !failed);
    m_body->empty->setVisible(failed);
    if (failed)
        m_body->empty->setText(readFailureText(*m_reader->failure()));
    m_body->scroll->setVisible(m_way.has_value());
    if (!m_way)
        return;
    m_errorLabel->setVisible(m_error.has_value());
    m_errorLabel->setText(m_errorIsFixed ? t(kFixLines) : m_error.value_or(QString()));
    const WayButtons shown = buttonsFor(*m_way, m_key);
    m_copy->setVisible(shown.copy);
    m_reset->setVisible(shown.reset);
    m_delete->setVisible(shown.remove);
    for (QPushButton *b : {m_save, m_copy, m_reset, m_delete})
        b->setEnabled(!m_busy);
}

void WayEditScreen::drawTitle() {
    QString title;
    if (m_key == kNewWayKey) {
        title = t(QStringLiteral("Write a new way"));
    } else if (m_way) {
        title = t(m_way->name);
    }
    setTitle(title);
    m_text->setAccessibleName(title);
}

void WayEditScreen::showEvent(QShowEvent *event) {
    Page::showEvent(event);
    fitText(); // the field's font is the style's once shown
}

// The field grows with its lines, from 18 lines high to 40.
void WayEditScreen::fitText() {
    // Lines do not wrap, so each block of the document is one line.
    const int lines = qBound(kFewestLines, m_text->document()->blockCount(), kMostLines);
    const QMargins margins = m_text->contentsMargins();
    const int frame = 2 * m_text->frameWidth() + margins.top() + margins.bottom() +
                      int(2 * m_text->document()->documentMargin());
    m_text->setFixedHeight(lines * m_text->fontMetrics().lineSpacing() + frame + kLineSlack);
}

QCoro::Task<void> WayEditScreen::save(QString act) {
    const QPointer<WayEditScreen> self(this);
    const QPointer<EventsStore> store = m_store;
    if (const std::optional<QString> question = questionFor(act)) {
        if (!co_await confirmBox(this, *question) || !self)
            co_return;
    }
    if (!store || m_busy)
        co_return;
    m_busy = true;
    m_error.reset();
    draw();
    Fields form;
    form.emplace_back(QStringLiteral("act"), act);
    form.emplace_back(QStringLiteral("text"), text());
    const ActResult result = co_await store->act(wayActionPath(m_key), std::move(form));
    if (!self)
        co_return;
    m_busy = false;
    if (!result.ok || result.queued) {
        const QString error = result.error.value_or(QString());
        m_errorIsFixed = error.isEmpty();
        m_error = error;
        draw();
        co_return;
    }
    draw();
    // One text for every act, also after going back to the original and after a delete.
    snack(this, t(QStringLiteral("Saved. This way is used whenever you plan this occasion.")));
    Navigator *navigator = Navigator::of(this);
    if (navigator && navigator->top() == this)
        navigator->pop();
}
