#include "ui/widgets/text_field.h"

#include "ui/i18n/live_text.h"
#include "ui/widgets/plain_label.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>

TextField::TextField(const QString &label, QWidget *parent)
    : TextField(label, Look{}, parent) {}

TextField::TextField(const QString &label, const Look &look, QWidget *parent)
    : QWidget(parent)
    , m_label(plainLabel())
    , m_minLines(std::max(1, look.minLines))
    , m_maxLines(std::max(look.minLines, look.maxLines)) {
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(4);
    box->addWidget(m_label);
    QWidget *input = nullptr;
    if (m_maxLines > 1) {
        m_lines = new QPlainTextEdit;
        m_lines->setTabChangesFocus(true);
        m_lines->setInputMethodHints(look.keyboard | Qt::ImhMultiLine);
        connect(m_lines, &QPlainTextEdit::textChanged, this, &TextField::fitLines);
        connect(m_lines, &QPlainTextEdit::textChanged, this, &TextField::textEdited);
        input = m_lines;
        fitLines();
    } else {
        m_line = new QLineEdit;
        m_line->setInputMethodHints(look.keyboard);
        connect(m_line, &QLineEdit::textEdited, this, &TextField::textEdited);
        input = m_line;
    }
    box->addWidget(input);
    m_label->setBuddy(input);
    setFocusProxy(input);
    onLanguage(this, [this, label, hint = look.hint, input] {
        m_label->setText(t(label));
        input->setAccessibleName(t(label));
        const QString shownHint = hint.isEmpty() ? QString() : t(hint);
        if (m_line)
            m_line->setPlaceholderText(shownHint);
        else
            m_lines->setPlaceholderText(shownHint);
    });
}

QString TextField::text() const {
    return m_line ? m_line->text() : m_lines->toPlainText();
}

void TextField::setText(const QString &text) {
    if (text == this->text())
        return;
    if (m_line)
        m_line->setText(text);
    else
        m_lines->setPlainText(text);
}

void TextField::setReadOnly(bool readOnly) {
    QWidget *input = m_line ? static_cast<QWidget *>(m_line) : m_lines;
    if (m_line)
        m_line->setReadOnly(readOnly);
    else
        m_lines->setReadOnly(readOnly);
    if (readOnly)
        input->installEventFilter(this);
    else
        input->removeEventFilter(this);
}

bool TextField::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        Q_EMIT tapped();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            Q_EMIT tapped();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Grows the multi-line field with its text, from its least to its most number of lines.
void TextField::fitLines() {
    int shown = 0;
    for (QTextBlock block = m_lines->document()->begin(); block.isValid(); block = block.next())
        shown += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    const int count = std::clamp(shown, m_minLines, m_maxLines);
    const int lineHeight = m_lines->fontMetrics().lineSpacing();
    const QMargins m = m_lines->contentsMargins();
    m_lines->setFixedHeight(count * lineHeight + int(m_lines->document()->documentMargin() * 2) + m.top() +
                            m.bottom() + 4);
}
