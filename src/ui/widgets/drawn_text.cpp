#include "ui/widgets/drawn_text.h"

#include <QFont>
#include <QRawFont>
#include <QStringView>

#include <optional>

namespace {

constexpr char16_t kEmojiSelector = 0xFE0F;
constexpr char16_t kJoiner = 0x200D;
constexpr char16_t kKeycap = 0x20E3;
constexpr char16_t kGraphemeJoiner = 0x034F;

// Whether the font spaces its letters as the font itself does.
bool normalSpacing(const QFont &font) {
    return font.letterSpacing() == 0 ||
           (font.letterSpacingType() == QFont::PercentageSpacing && font.letterSpacing() == 100);
}

// What the selector at `at` is drawn as: itself, nothing, or a combining grapheme joiner.
class Selectors {
public:
    explicit Selectors(const QFont &font)
        : m_textFont(QRawFont::fromFont(font))
        , m_spaced(!normalSpacing(font)) {}

    // Whether the text font draws the selectors itself, so that they cost no other font.
    bool drawnByTextFont() const {
        return !m_textFont.isValid() || m_textFont.supportsCharacter(char32_t(kEmojiSelector));
    }

    std::optional<QChar> drawnAs(QStringView text, qsizetype at) const {
        if (!spare(text, at))
            return QChar(kEmojiSelector);
        if (!m_spaced)
            return std::nullopt;
        // Letter spacing is added after the hidden selector too, as after each cluster Qt
        // shapes. A combining grapheme joiner draws nothing either, but from the text font, as a
        // cluster of its own that takes that spacing; before a space or at the end of the text
        // it is drawn and measured as the selector is.
        const qsizetype next = at + 1;
        const bool atWordEnd = next == text.size() || text[next].isSpace();
        if (atWordEnd && m_textFont.supportsCharacter(char32_t(kGraphemeJoiner)))
            return QChar(kGraphemeJoiner);
        return QChar(kEmojiSelector);
    }

private:
    // Whether the selector at `at` follows a character the text font lacks and ends its
    // sequence (no joiner or keycap after it).
    bool spare(QStringView text, qsizetype at) const {
        if (at == 0 || text[at - 1] == kEmojiSelector)
            return false;
        const qsizetype next = at + 1;
        if (next < text.size() && (text[next] == kJoiner || text[next] == kKeycap))
            return false;
        const bool pair = at >= 2 && text[at - 1].isLowSurrogate() && text[at - 2].isHighSurrogate();
        const char32_t base =
            pair ? QChar::surrogateToUcs4(text[at - 2], text[at - 1]) : text[at - 1].unicode();
        return !m_textFont.supportsCharacter(base);
    }

    QRawFont m_textFont; // the font of the text itself, without the fonts Qt falls back on
    bool m_spaced;
};

} // namespace

QString drawnText(const QString &text, const QFont &font) {
    if (!text.contains(QChar(kEmojiSelector)))
        return text;
    const Selectors selectors(font);
    if (selectors.drawnByTextFont())
        return text;
    QString drawn;
    drawn.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != kEmojiSelector)
            drawn.append(text[i]);
        else if (const std::optional<QChar> as = selectors.drawnAs(text, i))
            drawn.append(*as);
    }
    return drawn;
}
