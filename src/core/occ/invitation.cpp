/*
 * Composes the invitation text of an occasion and wraps it in a chat link. invite takes its text
 * from chatMessage, which asks for a reply through the link or in plain words; both forms begin
 * with opening. An occasion that does not read is replaced by an empty object, so a message can
 * still be built.
 */
#include "core/occ/invitation.h"

#include "build_config.h"
#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "core/util/format.h"
#include "core/util/log.h"

#include <QUrl>

Invitation::Invitation(const json::object &occasion)
    : m_title(str(occasion, "title"))
    , m_mainDate(optStr(occasion, "main_date"))
    , m_city(optStr(occasion, "city")) {}

Invitation Invitation::of(const json::object *doc) {
    static const json::object none;
    try {
        return Invitation(doc ? objOf(*doc, "occasion") : none);
    } catch (const DocError &e) {
        qCDebug(lcDoc) << "the occasion of an invitation does not read:" << e.what();
        return Invitation(none);
    }
}

QString Invitation::opening() const {
    QString text = t(QStringLiteral("Namaste! You are warmly invited to")) + QLatin1Char(' ') + m_title;
    // The year is cut from the front of the date, so this relies on a date that starts with a
    // four-digit year.
    if (m_mainDate)
        text += QStringLiteral(" — ") + dmy(*m_mainDate) + QLatin1Char(' ') + m_mainDate->left(4);
    if (m_city)
        text += QStringLiteral(", ") + *m_city;
    return text + QStringLiteral(". ");
}

QString Invitation::openMsg(const QString &link) const {
    return opening() + t(QStringLiteral("Please reply here:")) + QLatin1Char(' ') + link;
}

QString Invitation::chatMessage(const std::optional<QString> &replyLink) const {
    // An empty link counts as none, or the message would ask for a reply at nowhere.
    if (replyLink && !replyLink->isEmpty())
        return openMsg(*replyLink);
    return opening() + t(QStringLiteral("Please let us know if you can come."));
}

QString Invitation::invite(const QString &phone, const std::optional<QString> &replyLink) const {
    QString digits;
    // Keeps ASCII digits only, so "+1 (23) 4-5" becomes "12345"; digits of other scripts are
    // dropped too.
    for (const QChar c : phone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    // Encoded as a URI component: letters, digits and - _ . ! ~ * ' ( ) stay as they are.
    const QByteArray message = QUrl::toPercentEncoding(chatMessage(replyLink), "!~*'()");
    // Percent encoding leaves only ASCII, so fromLatin1 loses nothing, and an "&" in a title
    // becomes %26 instead of ending the text parameter.
    return QString::fromUtf8(buildconfig::chatOrigin) + digits + QStringLiteral("?text=") +
           QString::fromLatin1(message);
}
