#include "ui/screens/occasion/vendor_card.h"

#include "core/i18n/i18n.h"
#include "core/matri/phone_links.h"
#include "core/occ/occ.h"
#include "core/platform/url_opener.h"
#include "core/util/format.h"
#include "core/util/whole_number.h"
#include "ui/platform/desktop_share.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/screens/occasion/vendor_forms.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/pill.h"
#include "ui/widgets/text_labels.h"
#include "ui/widgets/tonal_button.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const QString vendorPath = QStringLiteral("vendor");

QColor statusColor(const QString &code) {
    if (code == QLatin1String("booked"))
        return colors::green;
    if (code == QLatin1String("talking"))
        return colors::amber;
    return colors::muted;
}

} // namespace

VendorCard::VendorCard(const Occ &occ, const OccasionVendor &vendor, const Fields &statusLabels,
                       Handover onHandover, QWidget *parent)
    : OccasionRow(occ, parent)
    , m_vendor(vendor)
    , m_statusLabels(statusLabels)
    , m_onHandover(std::move(onHandover)) {
    setObjectName(QStringLiteral("vendorCard_") + QString::number(m_vendor.id));
    build();
    connect(&appLang(), &AppLang::changed, this, [this] { render(); });
    update(occ, vendor);
}

void VendorCard::build() {
    m_column = panelColumn(this, 0.3, {16, 10, 16, 10}, 4);
    QWidget *panel = m_column->parentWidget();

    auto *top = new QHBoxLayout;
    m_head = textLabel(QStringLiteral("vendorHead"), TextSize::Body, 700, panel);
    top->addWidget(m_head, 1);
    m_quote = textLabel(QStringLiteral("vendorQuote"), TextSize::Body, 400, panel);
    m_quote->setWordWrap(false);
    top->addWidget(m_quote, 0, Qt::AlignVCenter);
    m_status = new Pill(QString(), std::nullopt, panel);
    m_status->setObjectName(QStringLiteral("vendorStatus"));
    top->addWidget(m_status, 0, Qt::AlignVCenter);
    m_menuButton = makeMenuButton(QStringLiteral("vendorMenuButton"));
    m_change = menuEntry(QStringLiteral("vendorMenu_change"), QStringLiteral("change"));
    m_delete = menuEntry(QStringLiteral("vendorMenu_delete"), QStringLiteral("delete"));
    top->addWidget(m_menuButton, 0, Qt::AlignVCenter);
    m_column->addLayout(top);

    m_phone = new QPushButton(panel);
    m_phone->setObjectName(QStringLiteral("vendorPhone"));
    setHudRole(m_phone, QStringLiteral("link"));
    setTextColor(m_phone, colors::accent);
    m_column->addWidget(m_phone, 0, Qt::AlignLeft);
    m_notes = mutedLabel(QStringLiteral("vendorNotes"), TextSize::Caption, panel);
    m_column->addWidget(m_notes);

    for (QAction *action : {m_change, m_delete})
        connect(action, &QAction::triggered, this, [this, action] { onMenu(action); });
    connect(m_phone, &QPushButton::clicked, this, [this] {
        if (const auto address = telAddress(m_vendor.phone.value_or(QString())))
            openUrl(*address);
    });
}

// Made in the panel, below the notes.
void VendorCard::makeContract() {
    QWidget *panel = m_column->parentWidget();
    m_contract = textLabel(QStringLiteral("vendorContract"), TextSize::Caption, 400, panel);
    m_contract->setMargin(8);
    m_contract->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(255, 255, 255, 13); border-radius: 8px; }"));
    m_column->insertWidget(m_column->indexOf(m_notes) + 1, m_contract);
}

// Made in the panel, at its end.
void VendorCard::makeBooked() {
    m_booked = new QWidget(m_column->parentWidget());
    auto *booked = new QVBoxLayout(m_booked);
    booked->setContentsMargins(0, 4, 0, 0);
    booked->setSpacing(4);
    m_givePortal = new TonalButton(QString(), m_booked);
    m_givePortal->setObjectName(QStringLiteral("vendorGivePortal"));
    booked->addWidget(m_givePortal, 0, Qt::AlignLeft);
    m_portal = new QWidget(m_booked);
    auto *portal = new QVBoxLayout(m_portal);
    portal->setContentsMargins(0, 0, 0, 0);
    portal->setSpacing(2);
    // Button rows wrap onto a second line on a narrow window.
    auto *linkRow = new QWidget(m_portal);
    auto *links = new FlowLayout(linkRow);
    links->setContentsMargins(0, 0, 0, 0);
    m_openPortal = textButton(QStringLiteral("vendorOpenPortal"), QStringLiteral("link"), QString(), linkRow);
    m_copyPortal =
        textButton(QStringLiteral("vendorCopyPortal"), QStringLiteral("share"), QString(), linkRow);
    m_openPortal->setIcon(QIcon()); // its text leads with its own emblem
    links->addWidget(m_openPortal);
    links->addWidget(m_copyPortal);
    portal->addWidget(linkRow);
    m_planSummary = textLabel(QStringLiteral("vendorPlan"), TextSize::Caption, 400, m_portal);
    m_notMet = textLabel(QStringLiteral("vendorNotMet"), TextSize::Caption, 400, m_portal);
    setTextColor(m_notMet, colors::danger);
    m_resources = textLabel(QStringLiteral("vendorResources"), TextSize::Caption, 400, m_portal);
    portal->addWidget(m_planSummary);
    portal->addWidget(m_notMet);
    portal->addWidget(m_resources);
    booked->addWidget(m_portal);
    auto *handRow = new QWidget(m_booked);
    auto *hand = new FlowLayout(handRow);
    hand->setContentsMargins(0, 0, 0, 0);
    m_handover = textButton(QStringLiteral("vendorHandover"), QStringLiteral("outbox"), QString(), handRow);
    m_rate = textButton(QStringLiteral("vendorRate"), QStringLiteral("star"), QString(), handRow);
    hand->addWidget(m_handover);
    hand->addWidget(m_rate);
    booked->addWidget(handRow);
    m_column->addWidget(m_booked);

    connect(m_givePortal, &QAbstractButton::clicked, this, [this] {
        postWhileBusy(m_givePortal, occasion(),
                      QStringLiteral("vendor/") + pathSegment(QString::number(m_vendor.id)) +
                          QStringLiteral("/portal"),
                      {});
    });
    connect(m_openPortal, &QPushButton::clicked, this, [this] {
        if (const std::optional<QUrl> address = webUrl(m_vendor.portalUrl.value_or(QString())))
            openUrl(address->toString());
    });
    connect(m_copyPortal, &QPushButton::clicked, this, [this] { shareFacility().share(portalRequest()); });
    connect(m_handover, &QPushButton::clicked, this, [this] {
        if (m_onHandover)
            m_onHandover(m_vendor.id);
    });
    connect(m_rate, &QPushButton::clicked, this, &VendorCard::rate);
}

void VendorCard::update(const Occ &occ, const OccasionVendor &vendor) {
    m_vendor = vendor;
    setOccasion(occ);
    render();
}

void VendorCard::setStatusLabels(const Fields &statusLabels) {
    if (statusLabels == m_statusLabels)
        return;
    m_statusLabels = statusLabels;
    render();
}

QString VendorCard::statusLabel() const {
    for (const auto &[code, label] : m_statusLabels)
        if (code == m_vendor.status)
            return t(label);
    return m_vendor.status;
}

void VendorCard::render() {
    const OccasionVendor &v = m_vendor;
    QString head = t(v.kind);
    if (v.name)
        head += QStringLiteral(" — ") + *v.name;
    m_head->setText(head);
    setShown(m_quote, v.quote > 0);
    m_quote->setText(v.quote > 0 ? inr(v.quote) : QString());
    m_status->setText(statusLabel());
    m_status->setColor(statusColor(v.status));
    nameMenu(head);
    setAccessibleName(head);
    m_change->setText(t(QStringLiteral("Change")));
    m_delete->setText(t(QStringLiteral("Delete")));
    setShown(m_phone, v.phone.has_value());
    m_phone->setText(v.phone.value_or(QString()).replace(u'&', QStringLiteral("&&"))); // no shortcut mark
    setShown(m_notes, v.notes.has_value());
    m_notes->setText(QStringLiteral("📝 ") + v.notes.value_or(QString()));
    if (v.contract && !m_contract)
        makeContract();
    if (m_contract) {
        setShown(m_contract, v.contract.has_value());
        m_contract->setText(v.contract.value_or(QString()));
    }
    const bool booked = v.status == QLatin1String("booked");
    if (booked && !m_booked)
        makeBooked();
    if (m_booked)
        renderBooked(head);
}

void VendorCard::renderBooked(const QString &head) {
    const OccasionVendor &v = m_vendor;
    setShown(m_givePortal, !v.portalUrl);
    m_givePortal->setText(t(QStringLiteral("Give the vendor their link")));
    m_givePortal->setAccessibleName(m_givePortal->text() + QStringLiteral(": ") + head);
    setShown(m_portal, v.portalUrl.has_value());
    m_openPortal->setText(QStringLiteral("🔗 ") + t(QStringLiteral("Vendor's own link")));
    m_openPortal->setEnabled(webUrl(v.portalUrl.value_or(QString())).has_value());
    m_copyPortal->setText(t(QStringLiteral("Copy link")));
    m_handover->setText(t(QStringLiteral("Hand tasks over to this vendor")));
    m_rate->setText(t(QStringLiteral("Rate and share with families nearby")));
    for (QPushButton *button : {m_openPortal, m_copyPortal, m_handover, m_rate})
        button->setAccessibleName(button->text() + QStringLiteral(": ") + head);
    renderPlan();
    setShown(m_booked, v.status == QLatin1String("booked"));
}

void VendorCard::renderPlan() {
    const std::optional<OccasionVendor::Plan> &plan = m_vendor.plan;
    setShown(m_planSummary, plan.has_value());
    setShown(m_notMet, plan && !plan->notMet.isEmpty());
    setShown(m_resources, plan && !plan->resources.empty());
    if (!plan)
        return;
    m_planSummary->setText(t(QStringLiteral("Resources given")) + QStringLiteral(": ") +
                           QString::number(plan->resources.size()) + QStringLiteral(" · ") +
                           t(QStringLiteral("Standards confirmed")) + QStringLiteral(": ") + plan->met +
                           QLatin1Char('/') + plan->total + QStringLiteral(" (") + plan->pct +
                           QStringLiteral("%)"));
    QStringList notMet;
    for (const QString &standard : plan->notMet)
        notMet << t(standard);
    m_notMet->setText(QStringLiteral("⚠️ ") + t(QStringLiteral("Not met")) + QStringLiteral(": ") +
                      notMet.join(QStringLiteral("; ")));
    QStringList lines;
    for (const OccasionVendor::Resource &r : plan->resources) {
        QString line = QStringLiteral("• ") + r.item + QLatin1Char(' ') + r.qty.value_or(QString());
        if (r.function)
            line += QStringLiteral(" (") + t(*r.function) + QLatin1Char(')');
        if (r.incharge)
            line += QStringLiteral(" — ") + *r.incharge;
        lines << line;
    }
    m_resources->setText(lines.join(QLatin1Char('\n')));
}

// The card only holds its panel: the style has nothing to give it.
bool VendorCard::event(QEvent *event) {
    return takePolish(this, event) || OccasionRow::event(event);
}

QString VendorCard::portalRequest() const {
    return t(QStringLiteral("Please fill your staff, material and safety plan for")) + QLatin1Char(' ') +
           m_title + QStringLiteral(": ") + m_vendor.portalUrl.value_or(QString());
}

void VendorCard::onMenu(QAction *action) {
    if (action == m_change) {
        change();
    } else if (action == m_delete) {
        confirmThenPost(this, occasion(), t(QStringLiteral("Delete")), vendorPath,
                        {{QStringLiteral("act"), QStringLiteral("delete")},
                         {QStringLiteral("vid"), QString::number(m_vendor.id)}});
    }
}

QCoro::Task<void> VendorCard::change() {
    const OccasionVendor &v = m_vendor;
    Fields choices;
    for (const auto &[code, label] : m_statusLabels)
        choices.emplace_back(code, t(label));
    if (std::none_of(choices.begin(), choices.end(), [&v](const auto &c) { return c.first == v.status; }))
        choices.emplace_back(v.status, v.status); // a status the list does not name stays as it is
    Fields initial{{QStringLiteral("kind"), v.kind},
                   {QStringLiteral("name"), v.name.value_or(QString())},
                   {QStringLiteral("phone"), v.phone.value_or(QString())},
                   {QStringLiteral("quote"), v.quote > 0 ? wholeNumberText(v.quote) : QString()},
                   {QStringLiteral("status"), v.status},
                   {QStringLiteral("notes"), v.notes.value_or(QString())}};
    Fields head{{QStringLiteral("act"), QStringLiteral("edit")},
                {QStringLiteral("vid"), QString::number(v.id)}};
    std::vector<FieldSpec> fields = changeVendorFields(choices);
    co_await askThenPostInOrder(this, occasion(), t(QStringLiteral("Change")), std::move(fields),
                                std::move(initial), vendorPath, std::move(head));
}

void VendorCard::rate() {
    askThenPostInOrder(this, occasion(), t(QStringLiteral("Rate and share with families nearby")),
                       reviewFields(), reviewStart(),
                       QStringLiteral("vendor/") + pathSegment(QString::number(m_vendor.id)) +
                           QStringLiteral("/review"),
                       {}, t(QStringLiteral("Done")));
}
