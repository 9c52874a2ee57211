/*
 * Turns the service's JSON into Placement values. readPlacements() picks the objects out of the
 * array and passes readPlacement() to readRows for them, and readPlacement() does the same with
 * readPlacementEntry for the nested items. Unknown words do not reject a placement: they fall back
 * to no position, the general kind or no background.
 */
#include "core/link/placements/placement.h"

#include "core/util/read_rows.h"

#include <QRegularExpression>

namespace {

QString textIn(const json::object &row, std::string_view key) {
    return textOrNone(row, key).value_or(QString());
}

// The caller passes the word untrimmed and case counts, so " top" or "Top" gives None.
Placement::Pos posOf(const QString &pos) {
    if (pos == QLatin1String("top"))
        return Placement::Pos::Top;
    if (pos == QLatin1String("bottom"))
        return Placement::Pos::Bottom;
    if (pos == QLatin1String("popup"))
        return Placement::Pos::Popup;
    return Placement::Pos::None;
}

Placement::Kind kindOf(const QString &type) {
    using Kind = Placement::Kind;
    // "slider" shares the kind of "cards", so the two cannot be told apart after reading. The word
    // arrives trimmed, unlike the position.
    static const std::pair<QLatin1String, Kind> kinds[] = {
        {QLatin1String("image"), Kind::Image},         {QLatin1String("video"), Kind::Video},
        {QLatin1String("countdown"), Kind::Countdown}, {QLatin1String("buttons"), Kind::Buttons},
        {QLatin1String("cards"), Kind::Cards},         {QLatin1String("slider"), Kind::Cards},
        {QLatin1String("quote"), Kind::Quote},
    };
    for (const auto &[name, kind] : kinds)
        if (type == name)
            return kind;
    return Kind::General;
}

std::optional<PlacementBackground> backgroundOf(const json::object &row) {
    // The first colour decides whether there is a background at all. With it valid, a bad second
    // colour repeats the first, which makes the gradient one flat colour.
    const std::optional<PlacementRgb> from = placementRgb(textIn(row, "bg1"));
    if (!from)
        return std::nullopt;
    return PlacementBackground{
        .from = *from,
        .to = placementRgb(textIn(row, "bg2")).value_or(*from),
        .foreground = placementRgb(textIn(row, "color")).value_or(0xFFFFFFFFu),
    };
}

} // namespace

std::optional<PlacementRgb> placementRgb(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    // Six digits fill only the low 24 bits, so the OR sets the alpha byte and leaves the colour
    // alone: "#1A2b3C" becomes 0xFF1A2B3C.
    return text.mid(1).toUInt(nullptr, 16) | 0xFF000000u;
}

Placement readPlacement(const json::object &row) {
    const auto text = [&row](std::string_view key) { return textIn(row, key).trimmed(); };
    return {
        .id = text("id"),
        .pos = posOf(textIn(row, "pos")),
        .kind = kindOf(text("type")),
        .background = backgroundOf(row),
        .title = text("title"),
        .text = text("text"),
        .label = text("label"),
        .url = text("url"),
        .src = text("src"),
        .alt = text("alt"),
        .link = text("link"),
        .caption = text("caption"),
        .until = text("until"),
        .after = text("after"),
        .by = text("by"),
        .entries = readRows(objectsOf(&row, "items"), readPlacementEntry, "placement entry"),
    };
}

QList<Placement> readPlacements(const json::array &list) {
    // The rows are pointers into list, not copies, so list has to stay unchanged until readRows is
    // done.
    Rows rows;
    for (const json::value &v : list)
        if (v.is_object())
            rows.push_back(&v.get_object());
    const std::vector<Placement> read = readRows(rows, readPlacement, "placement");
    return QList<Placement>(read.begin(), read.end());
}
