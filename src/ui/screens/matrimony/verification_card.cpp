/*
 * Turns one verification request into a tappable card with a title and a muted second label of two
 * lines. The record is kept, so the same texts can be composed again when the language changes,
 * without a new call to draw.
 */
#include "ui/screens/matrimony/verification_card.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/plain_label.h"

#include <QLabel>
#include <QVBoxLayout>

// Any kind other than "self" gives the second text.
QString verificationKind(const json::object &record) {
    return jsontext::textOf(record, "kind") == QLatin1String("self")
               ? t(QStringLiteral("Own profile"))
               : t(QStringLiteral("Report for a matched family"));
}

VerificationCard::VerificationCard(QWidget *parent)
    : TapArea(parent)
    , m_title(plainLabel(QStringLiteral("verificationTitle")))
    , m_subtitle(plainLabel(QStringLiteral("verificationSubtitle"))) {
    setObjectName(QStringLiteral("verificationCard"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(12, 10, 12, 10);
    col->setSpacing(2);
    m_title->setFont(titleMediumFont());
    setHudRole(m_subtitle, QStringLiteral("muted"));
    col->addWidget(m_title);
    col->addWidget(m_subtitle);
    // The texts are joined from translated parts, so a change of language must compose them again
    // from m_record.
    connect(&appLang(), &AppLang::changed, this, &VerificationCard::drawTexts);
}

void VerificationCard::draw(const json::object &record) {
    m_record = record;
    drawTexts();
}

// With id 12 and kind "self" the title is "#12", the name, " · " and "Own profile".
void VerificationCard::drawTexts() {
    const json::object &r = m_record;
    const QString dot = QStringLiteral(" · ");
    m_title->setText(QStringLiteral("#") + jsontext::textOf(r, "id") + QLatin1Char(' ') +
                     jsontext::textOf(r, "subject_name") + dot + verificationKind(r));
    QString asker =
        t(QStringLiteral("Asked by")) + QStringLiteral(" @") + jsontext::textOf(r, "requested_by");
    // Without a name the brackets are left out too, so no empty "()" follows the user name.
    if (const QString name = jsontext::textOf(r, "asker_name"); !name.isEmpty())
        asker += QStringLiteral(" (") + name + QLatin1Char(')');
    QString state = QStringLiteral("📞 ") + jsontext::textOf(r, "subject_phone") + dot +
                    t(jsontext::textOf(r, "status_label"));
    if (const QString result = jsontext::textOf(r, "result_label"); !result.isEmpty())
        state += dot + t(result);
    // Unlike the result, the payment state is present in both cases.
    state += dot + (isTrue(r, "paid") ? t(QStringLiteral("Paid")) : t(QStringLiteral("Not paid yet")));
    m_subtitle->setText(asker + dot + jsontext::textOf(r, "created") + QLatin1Char('\n') + state);
    // Set last, from the finished labels, so what a screen reader says matches what is drawn.
    setAccessibleName(m_title->text());
    setAccessibleDescription(m_subtitle->text());
}
