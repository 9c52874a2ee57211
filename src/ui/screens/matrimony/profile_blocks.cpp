#include "ui/screens/matrimony/profile_blocks.h"

#include "core/i18n/i18n.h"
#include "core/matri/milan.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "core/util/option_list.h"
#include "ui/screens/matrimony/matri_ui.h"
#include "ui/screens/matrimony/profile_photo.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/section_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

const QColor kDimText = colors::withOpacity(colors::onSurface, 0.7);

const json::value *option(const json::object &doc, std::string_view key) {
    return objOf(doc, "options").if_contains(key);
}

QString caseLabel(const json::object &doc, const QString &answer) {
    const QString label = translatedLabel(option(doc, "case_opts"), answer);
    return label.isEmpty() ? t(QStringLiteral("Not declared")) : label;
}

QLabel *line(QVBoxLayout *column, const QString &name, const QString &text, qreal size = 13.5,
             const QColor &color = {}, int weight = 400) {
    QLabel *label = matriLine(name, size, color, weight);
    label->setText(text);
    column->addWidget(label);
    return label;
}

QLabel *mutedText(QVBoxLayout *column, const QString &name, const QString &text, qreal size = 11.5) {
    QLabel *label = mutedLine(name, size);
    label->setText(text);
    column->addWidget(label);
    return label;
}

QWidget *columnBox(QVBoxLayout **column, int spacing = 6) {
    auto *box = new QWidget;
    *column = new QVBoxLayout(box);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(spacing);
    return box;
}

SectionCard *section(const QString &name, const QString &title, QWidget *body) {
    auto *card = new SectionCard(title, body);
    card->setObjectName(name);
    return card;
}

} // namespace

QWidget *profileCell(const QString &label, const QString &value) {
    if (value.isEmpty())
        return nullptr;
    QVBoxLayout *column = nullptr;
    QWidget *cell = columnBox(&column, 2);
    cell->setObjectName(QStringLiteral("profileCell"));
    cell->setFixedWidth(150);
    mutedText(column, QStringLiteral("cellLabel"), t(label));
    line(column, QStringLiteral("cellValue"), value);
    cell->setAccessibleName(t(label));
    return cell;
}

QWidget *cellRows(std::initializer_list<QWidget *> cells) {
    auto *box = new QWidget;
    auto *flow = new FlowLayout(box, 10, 10);
    for (QWidget *cell : cells)
        if (cell)
            flow->addWidget(cell);
    return box;
}

QWidget *profileMainCard(const json::object &doc) {
    const json::object &card = objOf(doc, "card");
    // Held until it is complete: a value that does not read throws on the way.
    auto owner = std::make_unique<HudPanel>(0.35);
    HudPanel *panel = owner.get();
    panel->setObjectName(QStringLiteral("profileMain"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(6);
    auto *photo = new ProfilePhoto(QSize(160, 200), 110, 53);
    photo->show(readProfilePicture(card));
    column->addWidget(photo, 0, Qt::AlignHCenter);
    column->addSpacing(10);
    auto *head = new QHBoxLayout;
    QLabel *name = matriLine(QStringLiteral("profileName"), 20, {}, 700);
    name->setText(str(card, "name"));
    head->addWidget(name, 1);
    if (isTrue(card, "verified"))
        head->addWidget(new Pill(QStringLiteral("✔ ") + t(QStringLiteral("Verified")), colors::green), 0,
                        Qt::AlignVCenter);
    column->addLayout(head);

    QString who = translatedLabel(option(doc, "genders"), str(card, "gender")) + QStringLiteral(" · ") +
                  jsontext::textOf(card, "age") + QStringLiteral(" ") + t(QStringLiteral("years"));
    for (const char *key : {"height", "city"})
        if (const QString value = str(card, key); !value.isEmpty())
            who += QStringLiteral(" · ") + value;
    if (const QString state = str(card, "state"); !state.isEmpty())
        who += QStringLiteral(", ") + state;
    line(column, QStringLiteral("profileWho"), who, 13.5, kDimText);
    mutedText(column, QStringLiteral("profilePostedBy"),
              t(QStringLiteral("Posted by")) + QStringLiteral(": ") +
                  translatedLabel(option(doc, "posted_by"), str(card, "posted_by")),
              12);
    if (const json::value *badge = doc.if_contains("badge"); badge && badge->is_object()) {
        QStringList cleared;
        for (const QString &check : textsOf(badge->get_object(), "cleared"))
            cleared << t(check);
        line(column, QStringLiteral("profileBadge"),
             QStringLiteral("✔ ") + t(QStringLiteral("Verified by KELDRA on")) + QStringLiteral(" ") +
                 str(badge->get_object(), "date") + QStringLiteral(": ") + cleared.join(QStringLiteral(", ")),
             12, colors::green);
    }
    if (const QString about = str(card, "about"); !about.isEmpty())
        line(column, QStringLiteral("profileAbout"), about);
    column->addSpacing(10);
    const QString diet = str(card, "diet");
    column->addWidget(cellRows({
        profileCell(N_(QStringLiteral("Marital status")),
                    translatedLabel(option(doc, "marital"), str(card, "marital"))),
        profileCell(N_(QStringLiteral("Religion")), str(card, "religion")),
        profileCell(N_(QStringLiteral("Community")), str(card, "community")),
        profileCell(N_(QStringLiteral("Mother tongue")), str(card, "mother_tongue")),
        profileCell(N_(QStringLiteral("Gotra")), str(card, "gotra")),
        profileCell(N_(QStringLiteral("Manglik")), str(card, "manglik")),
        profileCell(N_(QStringLiteral("Rashi / nakshatra")), str(card, "rashi")),
        profileCell(N_(QStringLiteral("Food habits")), diet.isEmpty() ? QString() : t(diet)),
        profileCell(N_(QStringLiteral("Education")), str(card, "education")),
        profileCell(N_(QStringLiteral("Occupation")), str(card, "job")),
        profileCell(N_(QStringLiteral("Annual income")), str(card, "income")),
        profileCell(N_(QStringLiteral("Country")), str(card, "country")),
    }));
    if (const QString expectations = str(card, "expectations"); !expectations.isEmpty()) {
        column->addSpacing(8);
        mutedText(column, QStringLiteral("lookingForLabel"), t(QStringLiteral("Looking for")));
        line(column, QStringLiteral("profileExpectations"), expectations);
    }
    return owner.release();
}

QWidget *pastHistoryCard(const json::object &doc) {
    const json::object &card = objOf(doc, "card");
    const bool opened = isTrue(card, "opened");
    QVBoxLayout *column = nullptr;
    std::unique_ptr<QWidget> body(columnBox(&column));
    const QString children = str(card, "children");
    column->addWidget(cellRows({
        profileCell(N_(QStringLiteral("Marital status")),
                    translatedLabel(option(doc, "marital"), str(card, "marital"))),
        profileCell(N_(QStringLiteral("Children")),
                    children.isEmpty() ? t(QStringLiteral("None")) : children),
        profileCell(N_(QStringLiteral("Court cases")), caseLabel(doc, str(card, "court_case"))),
        profileCell(N_(QStringLiteral("Fraud, cheating, dowry or violence cases")),
                    caseLabel(doc, str(card, "fraud_case"))),
    }));
    if (opened) {
        if (const QString earlier = str(card, "prev_marriage"); !earlier.isEmpty()) {
            mutedText(column, QStringLiteral("earlierLabel"), t(QStringLiteral("Earlier marriage")));
            line(column, QStringLiteral("profileEarlier"), earlier);
        }
        if (const QString note = str(card, "history_note"); !note.isEmpty()) {
            mutedText(column, QStringLiteral("caseLabel"), t(QStringLiteral("Details of the case")));
            line(column, QStringLiteral("profileCase"), note);
        }
    } else {
        const json::value *clean = card.if_contains("clean");
        const bool cleanFalse = clean && clean->is_bool() && !clean->get_bool();
        if (str(card, "marital") != QLatin1String("never") || cleanFalse)
            mutedText(column, QStringLiteral("historyHidden"),
                      t(QStringLiteral("Details are shown after both sides accept.")), 12);
    }
    return section(QStringLiteral("pastHistory"), QStringLiteral("📜 ") + t(QStringLiteral("Past history")),
                   body.release());
}

QWidget *medicalCard(const json::object &doc) {
    const json::object &card = objOf(doc, "card");
    const auto declared = [&doc](const char *key, const QString &value) {
        const QString label = translatedLabel(option(doc, key), value);
        return label.isEmpty() ? t(QStringLiteral("Not declared")) : label;
    };
    QVBoxLayout *column = nullptr;
    std::unique_ptr<QWidget> body(columnBox(&column));
    column->addWidget(cellRows({
        profileCell(N_(QStringLiteral("Long-term illness or medical condition")),
                    declared("health_opts", str(card, "med_cond"))),
        profileCell(N_(QStringLiteral("Physical disability or condition")),
                    declared("health_opts", str(card, "phys_cond"))),
        profileCell(N_(QStringLiteral("Open to a partner with a condition")),
                    translatedLabel(option(doc, "open_opts"), str(card, "health_open"))),
    }));
    const bool opened = isTrue(card, "opened");
    const QString note = str(card, "health_note");
    if (opened && !note.isEmpty()) {
        mutedText(column, QStringLiteral("healthLabel"), t(QStringLiteral("Details")));
        line(column, QStringLiteral("profileHealth"), note);
    } else if (!opened && isTrue(card, "health_declared")) {
        mutedText(column, QStringLiteral("healthHidden"),
                  t(QStringLiteral("Details are shown after both sides accept.")), 12);
    }
    return section(QStringLiteral("medicalCard"),
                   QStringLiteral("🩺 ") + t(QStringLiteral("Medical and physical history")),
                   body.release());
}

QWidget *milanCard(const json::object &doc) {
    const json::value *value = doc.if_contains("milan");
    if (!value || !value->is_object())
        return nullptr;
    const Milan milan = readMilan(value->get_object());
    QVBoxLayout *column = nullptr;
    std::unique_ptr<QWidget> body(columnBox(&column, 4));
    line(column, QStringLiteral("milanTotal"),
         milan.total + QStringLiteral(" / ") + milan.max + QStringLiteral(" · ") + t(milan.verdict), 18, {},
         700);
    for (const MilanKoota &koota : milan.kootas)
        line(column, QStringLiteral("milanKoota"),
             t(koota.name) + QStringLiteral(": ") + koota.score + QStringLiteral(" / ") + koota.max, 12.5,
             kDimText);
    if (milan.nadiDosha)
        line(column, QStringLiteral("milanNadi"), QStringLiteral("⚠️ ") + t(QStringLiteral("Nadi dosha")),
             12.5, colors::amber);
    if (milan.bhakootDosha)
        line(column, QStringLiteral("milanBhakoot"),
             QStringLiteral("⚠️ ") + t(QStringLiteral("Bhakoot dosha")), 12.5, colors::amber);
    line(column, QStringLiteral("milanManglik"),
         t(QStringLiteral("Manglik")) + QStringLiteral(": ") + t(milan.manglikMatch), 12.5);
    mutedText(column, QStringLiteral("milanNote"),
              t(QStringLiteral(
                  "Uses both birth dates, times and places. A place not on the list is taken as Delhi.")));
    return section(QStringLiteral("milanCard"),
                   QStringLiteral("🪐 ") + t(QStringLiteral("Kundli Milan for both")), body.release());
}

QWidget *profileTipsCard(const json::object &doc) {
    QVBoxLayout *column = nullptr;
    QWidget *body = columnBox(&column, 4);
    for (const QString &tip : textsOf(doc, "tips"))
        line(column, QStringLiteral("tipLine"), QStringLiteral("• ") + t(tip), 12.5);
    return section(QStringLiteral("profileTips"), QStringLiteral("🛡️ ") + t(QStringLiteral("Stay safe")),
                   body);
}
