/*
 * Serves one fixed table of sections and tests ids against it. The test scans the same table, so a
 * row added there is accepted at once.
 */
#include "core/link/registry/mivo_section.h"

#include <array>

std::span<const MivoSection> mivoSections() {
    // Built on the first call and kept for the life of the process, so the returned span stays
    // valid. The 5 must match the rows: with fewer, the last entries would have empty ids and
    // isMivoSection would accept an empty id.
    static const std::array<MivoSection, 5> sections = {{
        {QStringLiteral("general"), QStringLiteral("🌐"), QStringLiteral("General purpose apps"),
         QStringLiteral("Everyday apps for everyone.")},
        {QStringLiteral("social"), QStringLiteral("💬"), QStringLiteral("Social & communication"),
         QStringLiteral("Chat, mail, photos and videos with the people you know.")},
        {QStringLiteral("business"), QStringLiteral("💼"), QStringLiteral("Business apps"),
         QStringLiteral("Run a shop or a trade — credit, stock, sales and books.")},
        {QStringLiteral("occult"), QStringLiteral("🔮"), QStringLiteral("Specialised: Astrology & occult"),
         QStringLiteral("Expert tools for astrologers, numerologists and readers — and for their clients.")},
        {QStringLiteral("vaastu"), QStringLiteral("🧭"), QStringLiteral("Specialised: Vaastu & home"),
         QStringLiteral("Expert tools for Vaastu consultants, architects and home owners.")},
    }};
    return sections;
}

bool isMivoSection(const QString &id) {
    for (const MivoSection &s : mivoSections())
        if (s.id == id)
            return true;
    return false;
}
