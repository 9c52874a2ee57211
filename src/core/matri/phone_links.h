#pragma once

#include <QString>

#include <optional>

// Addresses that call or chat with a phone number another family gave. Only a number is ever
// opened: its digits, optionally after one leading "+", with blanks, dots, dashes and brackets
// between them; anything else (letters, other signs, too few or too many digits) opens nothing.

// "tel:" with the leading "+" (when written) and the digits.
std::optional<QString> telAddress(const QString &phone);
// The click-to-chat origin (with its closing slash) followed by the digits alone.
std::optional<QString> chatAddress(const QString &origin, const QString &phone);
