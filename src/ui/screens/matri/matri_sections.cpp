#include "ui/screens/matri/matri_sections.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "core/util/json_text.h"
#include "ui/screens/matri/matri_hooks.h"
#include "ui/screens/matri/matri_ui.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/tap_area.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QWidget *columnWidget(QVBoxLayout **column) {
    auto *body = new QWidget;
    *column = new QVBoxLayout(body);
    (*column)->setContentsMargins(0, 0, 0, 0);
    (*column)->setSpacing(6);
    return body;
}

// A dense row of a verification summary: its title over when, its state and its result; a tap
// opens the profile it concerns.
QWidget *verificationLine(const QString &title, const json::object &row, const MatriHooks &hooks) {
    QString subtitle = str(row, "created") + QStringLiteral(" · ") + t(str(row, "status_label"));
    if (const QString result = str(row, "result_label"); !result.isEmpty())
        subtitle += QStringLiteral(" · ") + t(result);
    const qint64 profileId = intOf(row, "profile_id");
    auto *area = new TapArea;
    area->setObjectName(QStringLiteral("verificationLine"));
    area->setAccessibleName(title);
    area->setAccessibleDescription(subtitle);
    auto *column = new QVBoxLayout(area);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(2);
    QLabel *head = matriLine(QStringLiteral("verificationTitle"), 13.5);
    head->setText(title);
    QLabel *sub = mutedLine(QStringLiteral("verificationSubtitle"), 11.5);
    sub->setText(subtitle);
    column->addWidget(head);
    column->addWidget(sub);
    QObject::connect(area, &TapArea::clicked, area,
                     [open = hooks.openProfile, profileId] { open(profileId, std::nullopt); });
    return area;
}

void addHeading(QVBoxLayout *column, const QString &text) {
    QLabel *heading = matriLine(QStringLiteral("verificationHeading"), 13, {}, 700);
    heading->setText(text);
    column->addWidget(heading);
}

} // namespace

QWidget *joinCard(const json::object &doc, const MatriHooks &hooks) {
    QVBoxLayout *column = nullptr;
    QWidget *body = columnWidget(&column);
    QLabel *note = mutedLine(QStringLiteral("joinNote"), 12.5);
    note->setText(t(QStringLiteral("Families see each other only as a short card. Full name, phone and birth "
                                   "details are shared only when both sides accept an interest.")));
    column->addWidget(note);
    const Rows biodata = rowsOf(doc, "biodata");
    if (biodata.empty()) {
        QLabel *first = matriLine(QStringLiteral("joinMakeBiodata"), 13);
        first->setText(t(QStringLiteral("Make a biodata first")));
        column->addWidget(first);
    }
    auto *buttons = new QWidget;
    auto *flow = new FlowLayout(buttons, 8, 6);
    for (const json::object *row : biodata) {
        QPushButton *button = matriButton(QStringLiteral("joinBiodata"), ButtonLook::Outlined);
        button->setText(QStringLiteral("💞 ") + str(*row, "name"));
        const QString id = jsontext::textOf(*row, "id");
        button->setEnabled(bool(hooks.publish));
        QObject::connect(button, &QPushButton::clicked, button, [publish = hooks.publish, id] {
            if (publish)
                publish(id);
        });
        flow->addWidget(button);
    }
    column->addWidget(buttons);
    auto *card = new SectionCard(QStringLiteral("💞 ") + t(QStringLiteral("Publish a biodata")), body);
    card->setObjectName(QStringLiteral("joinCard"));
    return card;
}

QWidget *tipsCard(const json::object &doc, const MatriHooks &hooks) {
    QVBoxLayout *column = nullptr;
    QWidget *body = columnWidget(&column);
    for (const QString &tip : textsOf(objOf(doc, "options"), "tips")) {
        QLabel *line = matriLine(QStringLiteral("tipLine"), 12.5);
        line->setText(QStringLiteral("• ") + t(tip));
        column->addWidget(line);
    }
    QPushButton *terms = matriButton(QStringLiteral("openTerms"), ButtonLook::Text);
    terms->setText(QStringLiteral("📜 ") + t(QStringLiteral("KELDRA Matrimony Terms")));
    QObject::connect(terms, &QPushButton::clicked, terms, [open = hooks.terms] { open(); });
    column->addWidget(terms, 0, Qt::AlignLeft);
    auto *card = new SectionCard(QStringLiteral("🛡️ ") + t(QStringLiteral("Stay safe")), body);
    card->setObjectName(QStringLiteral("tipsCard"));
    return card;
}

QWidget *verificationsCard(const json::object &doc, const MatriHooks &hooks) {
    const json::object &verifications = objOf(doc, "verifications");
    const Rows asked = rowsOf(verifications, "asked");
    const Rows onMine = rowsOf(verifications, "on_mine");
    if (asked.empty() && onMine.empty())
        return nullptr;
    QVBoxLayout *column = nullptr;
    QWidget *body = columnWidget(&column);
    // A row that does not read is left out.
    const auto addLine = [&](const QString &title, const json::object &row) {
        try {
            column->addWidget(verificationLine(title, row, hooks));
        } catch (const DocError &) {
        }
    };
    if (!asked.empty()) {
        addHeading(column, t(QStringLiteral("Verifications you asked for")));
        for (const json::object *row : asked) {
            try {
                addLine(str(*row, "name"), *row);
            } catch (const DocError &) {
            }
        }
    }
    if (!onMine.empty()) {
        addHeading(column, t(QStringLiteral("Verifications done on your profiles")));
        for (const json::object *row : onMine) {
            try {
                addLine(str(*row, "kind") == QLatin1String("self")
                            ? t(QStringLiteral("Your own request"))
                            : t(QStringLiteral("Asked by a matched family")),
                        *row);
            } catch (const DocError &) {
            }
        }
    }
    auto *card = new SectionCard(QStringLiteral("🔍 ") + t(QStringLiteral("Verifications")), body);
    card->setObjectName(QStringLiteral("verificationsCard"));
    return card;
}
