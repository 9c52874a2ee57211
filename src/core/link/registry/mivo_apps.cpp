/*
 * Holds the list of the family's applications for the whole process. A built-in table serves until
 * setMivoApps() installs a list from the registry, and currentMivoApps() chooses between the two
 * on each call, so lookups follow a change at once. The registry reader installs the list first
 * and raises the version counter afterwards.
 */
#include "core/link/registry/mivo_apps.h"

#include <optional>

namespace {

// Plain pointers to literals let the whole table be a compile-time constant; appOf() makes the
// QString copies, reading the bytes as UTF-8.
struct Row {
    // Scheme, package and web path are built from this, so changing an id changes all of them.
    const char *id;
    const char *name;
    // Can be several code points joined into one picture, as for "staff", so it must not be cut to
    // a single character.
    const char *emoji;
    const char *about;
    // Has to be an id that mivoSections() knows: nothing checks the table, and mivoBySection()
    // silently drops an application whose section matches none.
    const char *section;
};

// Scheme, store id and web page follow from the id.
constexpr Row kRows[] = {
    {"events", "KELDRA Events", "🎊",
     "Plan any occasion fully — marriage, sanskars, griha pravesh, pujas, festivals, last rites — day by "
     "day, with team duties, money, guests and vendors; works offline on the day.",
     "general"},
    {"panchang", "KELDRA Panchang", "📅",
     "Daily panchang — tithi, nakshatra, muhurat and festivals for your city.", "general"},
    {"health", "KELDRA Health", "🩺", "The family's health records, medicines and check-up reminders.",
     "general"},
    {"learn", "KELDRA Learn", "📚", "Lessons and practice for school and exams, in your own language.",
     "general"},
    {"yatra", "KELDRA Yatra", "🛕", "Plan pilgrimages and trips — routes, stays and darshan timings.",
     "general"},
    {"chat", "KELDRA Chat", "💬", "Chat and call with family and friends.", "social"},
    {"mail", "KELDRA Mail", "✉️", "Simple, private email for you and your family.", "social"},
    {"photos", "KELDRA Photos", "🖼️", "Keep and share the family's photos and videos.", "social"},
    {"samaj", "KELDRA Samaj", "👥", "News, notices and events of your community.", "social"},
    {"khata", "KELDRA Khata", "📒", "Record credit given and taken, and send payment reminders.", "business"},
    {"stock", "KELDRA Stock", "📦", "Keep stock of your goods — purchases, sales and what runs low.",
     "business"},
    {"billing", "KELDRA Billing", "🧾", "Make bills and invoices and keep your sales books.", "business"},
    {"staff", "KELDRA Staff", "🧑‍🔧", "Attendance, wages and advances of your staff.", "business"},
    {"kundli", "KELDRA Kundli", "🔮", "Birth charts, dashas and matching for astrologers and their clients.",
     "occult"},
    {"numerology", "KELDRA Numerology", "🔢", "Name and birth-date numerology with reports to share.",
     "occult"},
    {"tarot", "KELDRA Tarot", "🃏", "Tarot spreads and readings, with notes for each client.", "occult"},
    {"muhurat", "KELDRA Muhurat", "⏳", "Find auspicious times for every work.", "occult"},
    {"vaastu", "KELDRA Vaastu", "🧭", "Check a plot or house by Vaastu — directions, rooms and remedies.",
     "vaastu"},
    {"plot", "KELDRA Plot", "📐", "Measure a plot and draw its plan with length, breadth and facing.",
     "vaastu"},
    {"compass", "KELDRA Compass", "🧲", "A precise compass for bearings and facing.", "vaastu"},
    {"griha", "KELDRA Griha", "🏠", "Plan the rooms and colours of your home with Vaastu in mind.", "vaastu"},
};

// The id "khata" gives the scheme "keldra-khata", the package "in.keldra.khata" and the web word
// "khata-app". The translated descriptions and the android and windows blocks stay empty for
// built-in applications.
MivoApp appOf(const Row &row) {
    MivoApp app;
    app.id = QString::fromUtf8(row.id);
    app.name = QString::fromUtf8(row.name);
    app.emoji = QString::fromUtf8(row.emoji);
    app.scheme = QStringLiteral("keldra-") + app.id;
    app.package = QStringLiteral("in.keldra.") + app.id;
    app.web = app.id + QStringLiteral("-app");
    app.about = QString::fromUtf8(row.about);
    app.section = QString::fromUtf8(row.section);
    return app;
}

// Handed out as a changeable reference so that setMivoApps() can assign through it. No value means
// that the built-in list applies.
std::optional<QList<MivoApp>> &current() {
    static std::optional<QList<MivoApp>> apps;
    return apps;
}

} // namespace

const QList<MivoApp> &builtInMivoApps() {
    // Built on the first call and kept until the process ends, so references to it stay valid.
    static const QList<MivoApp> apps = [] {
        QList<MivoApp> out;
        for (const Row &row : kRows)
            out.append(appOf(row));
        return out;
    }();
    return apps;
}

const QList<MivoApp> &currentMivoApps() {
    // A new registry replaces the contents behind this reference. Do not hold it, or a loop over
    // it, across setMivoApps() or a co_await; copy the list instead.
    return current() ? *current() : builtInMivoApps();
}

void setMivoApps(QList<MivoApp> apps) {
    // Ignoring an empty list keeps currentMivoApps() from ever being empty, on which the count in
    // shareMivoProfile() relies.
    if (!apps.isEmpty())
        current() = std::move(apps);
}

// Answers a copy, which stays good after the list is replaced.
std::optional<MivoApp> mivoAppById(const QString &id) {
    for (const MivoApp &app : currentMivoApps())
        if (app.id == id)
            return app;
    return std::nullopt;
}

QList<std::pair<MivoSection, QList<MivoApp>>> mivoBySection(const QList<MivoApp> &apps) {
    QList<std::pair<MivoSection, QList<MivoApp>>> out;
    // The outer loop runs over the sections, so they set the order of the groups, while
    // applications keep their order from the input. For plot, khata and stock the result is one
    // group with khata and stock and another with plot.
    for (const MivoSection &section : mivoSections()) {
        QList<MivoApp> in;
        for (const MivoApp &app : apps)
            if (app.section == section.id)
                in.append(app);
        if (!in.isEmpty())
            out.append({section, in});
    }
    return out;
}

// Only holds the counter; MivoRegistry::apply() raises it once the new list is in place, so
// whoever reacts to it reads the new list.
MivoCounter &mivoRegistryVersion() {
    static MivoCounter counter;
    return counter;
}
