#include "ui/screens/matrimony/verification_card.h"

#include "core/i18n/i18n.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/text_labels.h"

#include <QLabel>
#include <QVBoxLayout>

QString verificationKind(const DeskVerification &record) {
    return record.own ? t(QStringLiteral("Own profile")) : t(QStringLiteral("Report for a matched family"));
}

VerificationCard::VerificationCard(QWidget *parent)
    : TapArea(parent)
    , m_title(titleLabel(QStringLiteral("verificationTitle")))
    , m_subtitle(mutedLabel(QStringLiteral("verificationSubtitle"))) {
    setObjectName(QStringLiteral("verificationCard"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(2);
    col->addWidget(m_title);
    col->addWidget(m_subtitle);
    connect(&appLang(), &AppLang::changed, this, &VerificationCard::drawTexts);
}

void VerificationCard::draw(const DeskVerification &record) {
    m_record = record;
    drawTexts();
}

void VerificationCard::drawTexts() {
    const DeskVerification &r = m_record;
    const QString dot = QStringLiteral(" · ");
    m_title->setText(QStringLiteral("#") + r.id + QLatin1Char(' ') + r.subjectName + dot +
                     verificationKind(r));
    QString asker = t(QStringLiteral("Asked by")) + QStringLiteral(" @") + r.requestedBy;
    if (!r.askerName.isEmpty())
        asker += QStringLiteral(" (") + r.askerName + QLatin1Char(')');
    QString state = QStringLiteral("📞 ") + r.subjectPhone + dot + t(r.statusLabel);
    if (!r.resultLabel.isEmpty())
        state += dot + t(r.resultLabel);
    state += dot + (r.paid ? t(QStringLiteral("Paid")) : t(QStringLiteral("Not paid yet")));
    m_subtitle->setText(asker + dot + r.created + QLatin1Char('\n') + state);
    setAccessibleName(m_title->text());
    setAccessibleDescription(m_subtitle->text());
}
