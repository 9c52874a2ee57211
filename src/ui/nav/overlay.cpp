#include "ui/nav/overlay.h"

#include "ui/nav/overlay_accessible.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/accessible/accessible_factory.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

OverlayPanel::OverlayPanel(Kind kind, QWidget *parent)
    : QFrame(parent)
    , m_kind(kind) {
    installAccessibleFactory(&overlayAccessible);
    setObjectName(kind == Kind::Sheet ? QStringLiteral("sheetPanel") : QStringLiteral("dialogPanel"));
    setHudRole(this, kind == Kind::Sheet ? QStringLiteral("sheet") : QStringLiteral("dialog"));
}

OverlayPanel::~OverlayPanel() {
    m_answer.complete(std::nullopt);
}

void OverlayPanel::setDefaultButton(QAbstractButton *button) {
    m_defaultButton = button;
}

void OverlayPanel::finish(const QVariant &value) {
    close(value);
}

void OverlayPanel::cancel() {
    close(std::nullopt);
}

void OverlayPanel::close(std::optional<QVariant> value) {
    if (m_answer.isDone())
        return;
    m_answer.complete(std::move(value));
    Q_EMIT closed();
}

void OverlayPanel::keyPressEvent(QKeyEvent *event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_defaultButton && m_defaultButton->isEnabled()) {
        QWidget *focus = focusWidget();
        if (!qobject_cast<QPlainTextEdit *>(focus) && !qobject_cast<QTextEdit *>(focus)) {
            m_defaultButton->click();
            return;
        }
    }
    QFrame::keyPressEvent(event);
}

bool OverlayPanel::focusNextPrevChild(bool next) {
    // Tab cycles through the panel's own controls only.
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(focusWidget());
    qsizetype to = 0;
    if (at < 0)
        to = next ? 0 : chain.size() - 1;
    else
        to = (at + (next ? 1 : chain.size() - 1)) % chain.size();
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void OverlayPanel::focusFirst() {
    setFocus(Qt::OtherFocusReason);
    focusNextPrevChild(true);
}

DialogPanel::DialogPanel(const QString &title, Kind kind, QWidget *parent)
    : OverlayPanel(kind, parent)
    , m_title(new QLabel(title))
    , m_body(new QVBoxLayout)
    , m_buttons(new QWidget) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 14);
    layout->setSpacing(14);
    m_title->setObjectName(QStringLiteral("dialogTitle"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(titleLargeFont());
    layout->addWidget(m_title);
    m_body->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_body, 1);
    auto *row = new QHBoxLayout(m_buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    layout->addWidget(m_buttons);
    setAccessibleName(title);
}

QPushButton *DialogPanel::addButton(const QString &text, const QString &objectName, bool filled) {
    auto *button = new QPushButton(text, m_buttons);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    if (!filled)
        setHudRole(button, QStringLiteral("text"));
    m_buttons->layout()->addWidget(button);
    return button;
}
