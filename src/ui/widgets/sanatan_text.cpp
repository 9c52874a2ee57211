/*
 * Turns the exercise emoji of a label's text into inline pictures. One pattern finds each emoji
 * sequence, its base code point picks a picture name, and the name becomes a resource path in the
 * HTML that sanatanSpan() builds. SanatanText keeps the source text and rebuilds what it shows
 * from it whenever the text changes, or the font while pictures are shown.
 */
#include "ui/widgets/sanatan_text.h"

#include <QEvent>
#include <QFontInfo>

#include <cmath>

const QRegularExpression &sanatanEmoji() {
    // A whole sequence is one match, so a base followed by a skin tone and a joined sign gives one
    // picture and leaves no stray joiner or tone in the text around it.
    static const QRegularExpression pattern(
        QStringLiteral("(?:\\x{1F9D8}|\\x{1F3C3}|\\x{1F6B6}|\\x{1F3CB}\\x{FE0F}?|\\x{1F938}|\\x{1F4AA})"
                       "[\\x{1F3FB}-\\x{1F3FF}]?"
                       "(?:\\x{200D}[\\x{2640}\\x{2642}]\\x{FE0F}?)?"
                       "(?:\\x{200D}\\x{27A1}\\x{FE0F}?)?"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString sanatanPicture(const QString &match) {
    // These emoji take two UTF-16 units each, so the first QChar would be only half of one; an
    // empty match gives 0 and falls to the default.
    const char32_t base = match.isEmpty() ? 0 : match.toUcs4().value(0);
    switch (base) {
    case 0x1F3C3:
    case 0x1F6B6:
        return QStringLiteral("walk");
    case 0x1F3CB:
        return QStringLiteral("mudgar");
    case 0x1F938:
        return QStringLiteral("asana");
    case 0x1F4AA:
        return QStringLiteral("strength");
    default:
        return QStringLiteral("health");
    }
}

QString sanatanPicturePath(const QString &name) {
    return QStringLiteral(":/assets/sanatan/%1.png").arg(name);
}

std::optional<QString> sanatanSpan(const QString &text, qreal pictureSize) {
    auto matches = sanatanEmoji().globalMatch(text);
    if (!matches.hasNext())
        return std::nullopt;
    const int size = int(std::lround(pictureSize));
    // Rich text would otherwise collapse runs of spaces and line breaks that plain text keeps.
    QString html = QStringLiteral("<span style=\"white-space: pre-wrap\">");
    qsizetype at = 0;
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        // With a two-unit emoji after "Run ", the match starts at 4 and ends at 6: the text from 0
        // to 4 is escaped here, and the next run starts at 6.
        html += text.mid(at, m.capturedStart() - at).toHtmlEscaped();
        html += QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%2\" align=\"middle\" alt=\"%3\">")
                    .arg(sanatanPicturePath(sanatanPicture(m.captured())))
                    .arg(size)
                    .arg(m.captured().toHtmlEscaped());
        at = m.capturedEnd();
    }
    html += text.mid(at).toHtmlEscaped();
    html += QStringLiteral("</span>");
    return html;
}

SanatanText::SanatanText(const QString &text, QWidget *parent)
    : MeasuredLabel(parent) {
    setTextInteractionFlags(Qt::NoTextInteraction);
    setOpenExternalLinks(false);
    setSourceText(text);
}

void SanatanText::setSourceText(const QString &text) {
    m_source = text;
    // Read as written: the pictures stand for the emoji they replace.
    setAccessibleName(text);
    rebuild();
}

qreal SanatanText::pictureSize() const {
    const QFont f = font();
    // QFont reports -1 for the unit it was not set in. A 12 pt font gives 12 / 0.75 = 16 px, so a
    // picture of 20.8, which sanatanSpan() rounds to 21.
    const qreal px = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() > 0 ? f.pointSizeF() / 0.75 : 14;
    return 1.3 * px;
}

void SanatanText::changeEvent(QEvent *event) {
    MeasuredLabel::changeEvent(event);
    // Only the HTML carries a size worked out from the font; plain text needs no rebuild.
    if (event->type() == QEvent::FontChange && hasPictures())
        rebuild();
}

void SanatanText::rebuild() {
    setAccessibleName(m_source);
    if (const auto html = sanatanSpan(m_source, pictureSize())) {
        setTextFormat(Qt::RichText);
        setText(*html);
    } else {
        setTextFormat(Qt::PlainText);
        setText(m_source);
    }
}
