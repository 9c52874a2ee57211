/*
 * Edits one programme as plain text and sends it to the store with the act "save" or "delete". The
 * text is filled in once, in the constructor; draw() sets the labels, title and error and can
 * therefore run again on a language change without touching what the user has typed. Both buttons
 * end in post(), the delete button by way of a question in askDelete(). While a request runs,
 * m_posting blocks a second one. Each coroutine holds a guarded pointer to the page, since it may
 * be gone when the wait ends.
 */
#include "ui/screens/library/programme_edit.h"

#include "core/i18n/i18n.h"
#include "core/library/programme_library.h"
#include "core/store/events_store.h"
#include "core/util/data.h"
#include "ui/nav/navigator.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/text_buttons.h"
#include "ui/widgets/text_labels.h"
#include "ui/widgets/typed_text.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kMinLines = 14;
constexpr int kMaxLines = 40;
constexpr int kTextPoints = 13;

} // namespace

// m_own is worked out from m_row, not from the parameter, which has been moved from by then; this
// relies on m_row being declared before m_own. It is false both for a new programme and for one
// from a way.
ProgrammeEdit::ProgrammeEdit(EventsStore *store, std::optional<Programme> programme, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_row(std::move(programme))
    , m_own(m_row && m_row->own) {
    setObjectName(QStringLiteral("programmeEdit"));
    build();
    // A null pointer stands for a new programme, here and in the form that post() builds.
    m_text->setPlainText(library::editorText(m_row ? &*m_row : nullptr));
    connect(&appLang(), &AppLang::changed, this, &ProgrammeEdit::draw);
    draw();
}

ProgrammeEdit::~ProgrammeEdit() = default;

void ProgrammeEdit::build() {
    QVBoxLayout *col =
        ScrollColumn::fill(this, QStringLiteral("programmeScroll"), ScrollColumn::Backdrop::Page)->column();

    m_fromWay = mutedLabel(QStringLiteral("programmeFromWay"), TextSize::Small);
    // Shown for a programme from a way; a new one has no row and an own one has m_own set, so both
    // hide it. m_row and m_own do not change later, so this is decided once.
    m_fromWay->setVisible(m_row && !m_own);
    col->addWidget(m_fromWay);
    m_errorLabel = plainLabel(QStringLiteral("programmeError"));
    setTextColor(m_errorLabel, colors::danger);
    m_errorLabel->hide();
    col->addWidget(m_errorLabel);

    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("programmeText"));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSize(kTextPoints);
    m_text->setFont(mono);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setFrameShape(QFrame::StyledPanel);
    // Connected before the constructor fills in the text, so that filling it already fits the
    // height.
    connect(m_text->document(), &QTextDocument::contentsChanged, this, &ProgrammeEdit::fitText);
    col->addWidget(m_text);
    col->addWidget(buildButtons());

    m_help = new SectionCard(QString());
    m_help->setObjectName(QStringLiteral("programmeHelp"));
    auto *lines = new QWidget;
    auto *linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    // drawHelp() writes to the lines by index, 0 to 3, so this count and its indexes must change
    // together.
    for (int i = 0; i < 4; ++i) {
        m_helpLines.append(textLabel(QStringLiteral("programmeHelpLine"), TextSize::Small));
        linesLayout->addWidget(m_helpLines.back());
    }
    m_help->setChild(lines);
    col->addWidget(m_help);
    col->addStretch(1);
    // Gives the field its first height, as no change of contents has been signalled yet.
    fitText();
}

QWidget *ProgrammeEdit::buildButtons() {
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    m_save = new QPushButton;
    m_save->setObjectName(QStringLiteral("programmeSave"));
    connect(m_save, &QPushButton::clicked, this, [this] { post(QStringLiteral("save")); });
    row->addWidget(m_save);
    m_delete = textButton(QStringLiteral("programmeDelete"));
    setTextColor(m_delete, colors::danger);
    m_delete->setVisible(m_own);
    connect(m_delete, &QPushButton::clicked, this, &ProgrammeEdit::askDelete);
    row->addWidget(m_delete);
    row->addStretch(1);
    return buttons;
}

void ProgrammeEdit::draw() {
    // The title comes from the programme that was opened, not from the text, so it stays the same
    // while the user edits the name.
    const QString name = m_row ? m_row->name : QString();
    setTitle(m_row ? t(name) : t(QStringLiteral("New programme")));
    m_fromWay->setText(
        t(QStringLiteral("This one comes from a way. Saving keeps your own copy in your library.")));
    m_save->setText(t(QStringLiteral("Save in my library")));
    m_delete->setText(t(QStringLiteral("Delete")));
    m_text->setAccessibleName(m_row ? t(name) : t(QStringLiteral("New programme")));
    m_errorLabel->setVisible(m_error.has_value());
    m_errorLabel->setText(m_error.value_or(QString()));
    drawHelp();
}

void ProgrammeEdit::drawHelp() {
    // The signs and numbers of the format stay outside t(), so that they read the same in every
    // language; the explaining words are translated.
    const QString who = t(QStringLiteral("Who"));
    m_help->setTitle(QStringLiteral("✍️ ") + t(QStringLiteral("How to write a way")));
    m_helpLines[0]->setText(QStringLiteral("== ") + t(QStringLiteral("Programme name")) +
                            QStringLiteral(" | -2 | 16:00 — ") +
                            t(QStringLiteral("its usual day from the main day, and its time")));
    m_helpLines[1]->setText(QStringLiteral("- 16:15 | ") + t(QStringLiteral("a rite")) +
                            QStringLiteral(" | ") + who + QStringLiteral(" — ") +
                            t(QStringLiteral("the rites in order (time and who are optional)")));
    m_helpLines[2]->setText(QStringLiteral("participants: …; …  ·  samagri: item (qty); …"));
    m_helpLines[3]->setText(
        QStringLiteral("## Preparation: …  +  -30 | ") + t(QStringLiteral("Task")) + QStringLiteral(" | ") +
        who + QStringLiteral(" — ") +
        t(QStringLiteral("preparation tasks, days before (-) or after (+) the programme")));
}

// The field grows with its text from 14 lines to 40, then scrolls.
void ProgrammeEdit::fitText() {
    // A text of 3 lines gets the height of 14, one of 20 gets its own 20, and one of 55 gets 40.
    const int lines = std::clamp(m_text->document()->lineCount(), kMinLines, kMaxLines);
    const QMargins margins = m_text->contentsMargins();
    // The document margin lies both above and below the text, hence twice; without this addition
    // the last line would be cut off.
    const int frame = 2 * int(m_text->document()->documentMargin()) + margins.top() + margins.bottom();
    m_text->setFixedHeight(lines * m_text->fontMetrics().lineSpacing() + frame);
}

void ProgrammeEdit::setPosting(bool posting) {
    m_posting = posting;
    m_save->setEnabled(!posting);
    m_delete->setEnabled(!posting);
}

QCoro::Task<void> ProgrammeEdit::askDelete() {
    // Avoids asking a question whose answer post() would drop because a request is already
    // running.
    if (m_posting)
        co_return;
    const QPointer<ProgrammeEdit> guard(this);
    QString question = t(QStringLiteral("Delete this programme from your library?"));
    const bool yes = co_await confirmBox(this, std::move(question));
    // The page may have closed while the question was open. post() checks m_posting once more, as
    // a save could have started in the meantime.
    if (yes && guard)
        co_await guard->post(QStringLiteral("delete"));
}

QCoro::Task<void> ProgrammeEdit::post(QString act) {
    // m_store is a QPointer, so it turns null if the store is destroyed before the page.
    if (m_posting || !m_store)
        co_return;
    const QPointer<ProgrammeEdit> guard(this);
    setPosting(true);
    // The form is complete before the wait begins, so typing during the request does not alter
    // what is sent.
    Fields form = library::form(act, typedText(*m_text), m_row ? &*m_row : nullptr);
    const ActResult result = co_await m_store->act(library::kActPath, std::move(form));
    if (!guard)
        co_return;
    setPosting(false);
    // A change that was merely queued has not reached the service, so it does not close the page.
    if (result.ok && !result.queued) {
        Navigator *navigator = this->navigator();
        // The message is put on the navigator because this page is about to be popped and would
        // take it along; the page itself serves when there is no navigator.
        snack(navigator ? static_cast<QWidget *>(navigator) : this,
              t(QStringLiteral("Saved in your library.")));
        // If another page has come on top during the request, pop() would close that one instead.
        if (navigator && navigator->top() == this)
            navigator->pop();
        co_return;
    }
    // The service's complaint is shown as it came; the store's own offline text is translated.
    const QString error = result.error.value_or(QString());
    m_error = error.isEmpty()                      ? t(QStringLiteral("Please fix these lines"))
              : error == EventsStore::kOfflineText ? t(error)
                                                   : error;
    // Shows the error and leaves the text alone, so the user can correct it and send it again.
    draw();
}
