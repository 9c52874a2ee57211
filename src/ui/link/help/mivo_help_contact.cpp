/*
 * Lays out three labelled fields and two buttons in a dialog panel and answers with what was
 * typed. Send packs the field texts into a MivoContactForm inside a QVariant and finishes the
 * panel with it, while Cancel ends the panel without a form. Nothing is trimmed or checked here,
 * so empty fields reach the caller as they are.
 */
#include "ui/link/help/mivo_help_contact.h"

#include "core/link/text/mivo_link_text.h"
#include "ui/widgets/text_labels.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMessageMinLines = 3;
constexpr int kMessageMaxLines = 6;

} // namespace

MivoHelpContact::MivoHelpContact(QWidget *parent)
    : DialogPanel(mt(QStringLiteral("Contact support")), Kind::Dialog, parent)
    , m_name(new QLineEdit)
    , m_contact(new QLineEdit)
    , m_message(new QPlainTextEdit) {
    setObjectName(QStringLiteral("helpContact"));
    m_name->setObjectName(QStringLiteral("contactName"));
    m_contact->setObjectName(QStringLiteral("contactReach"));
    m_message->setObjectName(QStringLiteral("contactMessage"));
    // Tab moves on to the next control instead of typing a tab character into the message.
    m_message->setTabChangesFocus(true);
    const int line = QFontMetrics(m_message->font()).lineSpacing();
    // With a line spacing of 20 the box may be 76 to 136 pixels high: 3 * 20 + 16 and 6 * 20 + 16.
    m_message->setMinimumHeight(kMessageMinLines * line + 16);
    m_message->setMaximumHeight(kMessageMaxLines * line + 16);
    body()->addWidget(fieldLabel(QStringLiteral("Your name"), m_name, mt));
    body()->addWidget(m_name);
    body()->addWidget(fieldLabel(QStringLiteral("Phone or email"), m_contact, mt));
    body()->addWidget(m_contact);
    body()->addWidget(fieldLabel(QStringLiteral("Your message"), m_message, mt));
    body()->addWidget(m_message);
    QPushButton *cancel = addButton(mt(QStringLiteral("Cancel")), QStringLiteral("contactCancel"), false);
    QPushButton *send = addButton(mt(QStringLiteral("Send")), QStringLiteral("contactSend"), true);
    connect(cancel, &QPushButton::clicked, this, &OverlayPanel::cancel);
    connect(send, &QPushButton::clicked, this, [this] {
        finish(QVariant::fromValue(
            MivoContactForm{m_name->text(), m_contact->text(), m_message->toPlainText()}));
    });
    setDefaultButton(send);
}
