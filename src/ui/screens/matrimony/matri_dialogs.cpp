/*
 * Asks for input in dialogs and gives the answers back to the awaiting caller. Both functions go
 * the same way: find the navigator, build a panel, open it and turn its QVariant into a typed
 * result. No value means that there was no navigator or no answer, which a caller must keep apart
 * from an empty note, a valid answer. Nothing is sent from here.
 */
#include "ui/screens/matrimony/matri_dialogs.h"

#include "core/i18n/i18n.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/nav/overlay.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/text_labels.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kNoteLimit = 300;
constexpr int kReportNoteLimit = 1000;

// A text field of a few lines that refuses input beyond a number of characters; the counter,
// when given, shows the count.
QPlainTextEdit *limitedText(const QString &objectName, const QString &label, int lines, int limit,
                            QLabel *counter = nullptr) {
    auto *edit = new QPlainTextEdit;
    edit->setObjectName(objectName);
    edit->setAccessibleName(label);
    edit->setTabChangesFocus(true);
    const int lineHeight = edit->fontMetrics().lineSpacing();
    edit->setFixedHeight(lineHeight * lines + 16);
    // The text is cut after the change, so typing and pasting are both covered. What goes is the
    // end of the text, not what was just put in: with a limit of 300, pasting 10 characters at the
    // start of a full note drops the last 10 old ones, and the cursor stays at 10.
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, limit, counter] {
        const QString text = edit->toPlainText();
        if (text.size() > limit) {
            QTextCursor cursor = edit->textCursor();
            const int at = std::min<int>(cursor.position(), limit);
            // Setting the text emits textChanged again and runs this handler inside itself. That
            // inner run finds exactly the limit, which is not above it, so it goes no deeper. It
            // also moves the cursor to the start, hence the position saved before.
            edit->setPlainText(text.left(limit));
            cursor = edit->textCursor();
            cursor.setPosition(at);
            edit->setTextCursor(cursor);
        }
        // The text is read again here because the copy above may still be the one that was too
        // long.
        if (counter)
            counter->setText(QStringLiteral("%1/%2").arg(edit->toPlainText().size()).arg(limit));
    });
    // No change has been signalled yet, so the starting count is written by hand.
    if (counter)
        counter->setText(QStringLiteral("0/%1").arg(limit));
    return edit;
}

} // namespace

QCoro::Task<std::optional<QString>> askInterestNote(QWidget *context) {
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        co_return std::nullopt;
    auto *dialog = new DialogPanel(QStringLiteral("💌 ") + t(QStringLiteral("Send interest")));
    dialog->setObjectName(QStringLiteral("interestDialog"));
    QLabel *counter = mutedLabel(QStringLiteral("noteCount"), TextSize::Body);
    counter->setAlignment(Qt::AlignRight);
    const QString label = t(QStringLiteral("A short note (optional)"));
    QPlainTextEdit *note = limitedText(QStringLiteral("interestNote"), label, 3, kNoteLimit, counter);
    note->setPlaceholderText(t(QStringLiteral("Namaste, we liked the profile and would like to talk.")));
    QLabel *noteLabel = mutedLabel(QStringLiteral("fieldLabel"), TextSize::Body);
    noteLabel->setText(label);
    dialog->body()->addWidget(noteLabel);
    dialog->body()->addWidget(note);
    dialog->body()->addWidget(counter);
    QPushButton *cancel =
        dialog->addButton(t(QStringLiteral("Cancel")), QStringLiteral("interestCancel"), false);
    QPushButton *send =
        dialog->addButton(t(QStringLiteral("Send interest")), QStringLiteral("interestSend"), true);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &OverlayPanel::cancel);
    // The note is passed on as typed, without trimming. Sending with nothing written gives an
    // empty text, not "no answer".
    QObject::connect(send, &QPushButton::clicked, dialog,
                     [dialog, note] { dialog->finish(note->toPlainText()); });
    followLanguage(dialog);
    const std::optional<QVariant> answer = co_await navigator->open(dialog);
    if (!answer)
        co_return std::nullopt;
    co_return answer->toString();
}

QCoro::Task<std::optional<ReportAnswer>> askReport(QWidget *context, Fields reasons) {
    Navigator *navigator = Navigator::of(context);
    if (!navigator)
        co_return std::nullopt;
    auto *dialog = new DialogPanel(QStringLiteral("⚑ ") + t(QStringLiteral("What is wrong with it?")));
    dialog->setObjectName(QStringLiteral("reportDialog"));
    auto *scroll = new ScrollColumn(QString(), 2);
    QVBoxLayout *column = scroll->column();
    column->setContentsMargins(0, 0, 0, 0);
    // The group makes the reasons exclusive and belongs to the dialog, so it is still there when
    // Send asks it for the checked one.
    auto *group = new QButtonGroup(dialog);
    bool first = true;
    for (const auto &[key, label] : reasons) {
        auto *radio = new QRadioButton(label);
        radio->setObjectName(QStringLiteral("reason_") + key);
        // The key travels with the button as a property, since the answer needs the key and not
        // the label shown.
        radio->setProperty("reason", key);
        // Only the first reason starts checked: the exchange returns true once and false from then
        // on.
        radio->setChecked(std::exchange(first, false));
        group->addButton(radio);
        column->addWidget(radio);
    }
    const QString label = t(QStringLiteral("Anything else we should know (optional)"));
    QPlainTextEdit *note = limitedText(QStringLiteral("reportNote"), label, 2, kReportNoteLimit);
    QLabel *noteLabel = mutedLabel(QStringLiteral("fieldLabel"), TextSize::Body);
    noteLabel->setText(label);
    column->addWidget(noteLabel);
    column->addWidget(note);
    QLabel *privacy = mutedLabel(QStringLiteral("reportPrivacy"), TextSize::Title);
    privacy->setText(t(QStringLiteral("The person is not told who reported them.")));
    column->addWidget(privacy);
    dialog->body()->addWidget(scroll);
    QPushButton *cancel =
        dialog->addButton(t(QStringLiteral("Cancel")), QStringLiteral("reportCancel"), false);
    QPushButton *send =
        dialog->addButton(t(QStringLiteral("Send report")), QStringLiteral("reportSend"), true);
    setHudRole(send, QStringLiteral("danger"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &OverlayPanel::cancel);
    // The answer is taken while the dialog is there: it goes once it has answered.
    QObject::connect(send, &QPushButton::clicked, dialog, [dialog, group, note] {
        const QAbstractButton *checked = group->checkedButton();
        // With an empty list of reasons no button exists to be checked, and the report goes out as
        // "other".
        const QString reason = checked ? checked->property("reason").toString() : QStringLiteral("other");
        // The panel answers with a single value, so reason and note travel as a list of two, in
        // the order in which they are unpacked below.
        dialog->finish(QStringList{reason, note->toPlainText()});
    });
    followLanguage(dialog);
    const std::optional<QVariant> answer = co_await navigator->open(dialog);
    if (!answer)
        co_return std::nullopt;
    const QStringList parts = answer->toStringList();
    // Anything but that pair counts as no answer, which also keeps the two index accesses within
    // the list.
    if (parts.size() != 2)
        co_return std::nullopt;
    co_return ReportAnswer{parts[0], parts[1]};
}
