#include "core/matri/phone_links.h"

namespace {

constexpr int kMinDigits = 3;
constexpr int kMaxDigits = 15; // the longest international number

struct PhoneNumber {
    bool plus = false;
    QString digits;
};

std::optional<PhoneNumber> parse(const QString &phone) {
    const QString text = phone.trimmed();
    PhoneNumber number;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            number.digits += c;
        else if (c == QLatin1Char('+') && i == 0)
            number.plus = true;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('-') && c != QLatin1Char('.') &&
                 c != QLatin1Char('(') && c != QLatin1Char(')'))
            return std::nullopt;
    }
    if (number.digits.size() < kMinDigits || number.digits.size() > kMaxDigits)
        return std::nullopt;
    return number;
}

} // namespace

std::optional<QString> telAddress(const QString &phone) {
    const auto number = parse(phone);
    if (!number)
        return std::nullopt;
    return QStringLiteral("tel:") + (number->plus ? QStringLiteral("+") : QString()) + number->digits;
}

std::optional<QString> chatAddress(const QString &origin, const QString &phone) {
    const auto number = parse(phone);
    if (!number)
        return std::nullopt;
    return origin + number->digits;
}
