#include "ui/screens/occasion/vendors_tab.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/occ/vendors_section.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/handover_dialog.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/screens/occasion/vendor_forms.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/measured_button.h"
#include "ui/widgets/row_budget.h"
#include "ui/widgets/section_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QVBoxLayout *bareColumn(QWidget *parent, int spacing) {
    auto *column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

// The vendor status pairs [code, label] in order; a pair that does not read is left out.
Fields statusLabels(const json::object &doc) {
    Fields out;
    const json::value *list = doc.if_contains("vstatus");
    if (!list || !list->is_array())
        return out;
    for (const json::value &pair : list->get_array()) {
        if (!pair.is_array() || pair.get_array().size() < 2)
            continue;
        out.emplace_back(jsontext::textOf(pair.get_array()[0]), jsontext::textOf(pair.get_array()[1]));
    }
    return out;
}

void openPage(const QString &path) {
    if (const std::optional<QString> address = Occ::pageUrl(path))
        openUrl(*address);
}

} // namespace

VendorsTab::VendorsTab(QWidget *parent)
    : OccasionTab(parent)
    , m_column(scrollingColumn(this, QStringLiteral("vendorsScroll")))
    , m_needColumn(new QVBoxLayout)
    , m_needs(m_needColumn)
    , m_directoryColumn(new QVBoxLayout)
    , m_directory(m_directoryColumn, 2)
    , m_vendors(m_column, 3) {
    setObjectName(QStringLiteral("vendorsTab"));
    QWidget *content = m_column->parentWidget();
    buildQuotes();
    buildDirectory();
    buildLinks(content);
    m_addVendor = new QPushButton(content);
    m_addVendor->setObjectName(QStringLiteral("vendorsAdd"));
    setHudRole(m_addVendor, QStringLiteral("outlined"));
    m_addVendor->setIcon(icon(QStringLiteral("add_business"), colors::accent));
    liveText(m_addVendor, QStringLiteral("Add a vendor"));
    m_column->addWidget(m_addVendor, 0, Qt::AlignLeft);
    m_column->addStretch(1);
    connect(m_addVendor, &QPushButton::clicked, this, &VendorsTab::addVendor);
    onLanguage(this, [this] {
        m_quotes->setTitle(QStringLiteral("📑 ") + t(QStringLiteral("Quotations — compare and finalise")));
        m_directoryCard->setTitle(QStringLiteral("🌟 ") + t(QStringLiteral("Vendors other families used")));
        // A button reads "&" as the mark of its shortcut key: doubled, it shows as itself.
        const auto shown = [](const QString &text) {
            return QString(text).replace(u'&', QStringLiteral("&&"));
        };
        m_discover->setText(shown(QStringLiteral("🔎 ") + t(QStringLiteral("Find pandits & vendors"))));
        m_freelance->setText(
            shown(QStringLiteral("🧑‍🎨 ") + t(QStringLiteral("Photographers, mehndi, makeup"))));
    });
}

void VendorsTab::buildQuotes() {
    auto *box = new QWidget;
    QVBoxLayout *column = bareColumn(box, 8);
    QLabel *intro = mutedLabel(QStringLiteral("quotesIntro"), 12.5, box);
    liveText(intro,
             QStringLiteral("Collect two or three quotes for each need. Finalising one books that vendor, "
                            "writes down what was agreed, and puts the advance and balance into Money as "
                            "payments to make."));
    column->addWidget(intro);
    m_needColumn->setContentsMargins(0, 0, 0, 0);
    m_needColumn->setSpacing(6);
    column->addLayout(m_needColumn);
    m_addQuote =
        textButton(QStringLiteral("quotesAdd"), QStringLiteral("add"), QStringLiteral("Add quote"), box);
    column->addWidget(m_addQuote, 0, Qt::AlignLeft);
    m_quotes = new SectionCard(QString(), box);
    m_quotes->setObjectName(QStringLiteral("quotesCard"));
    m_column->addWidget(m_quotes);
    connect(m_addQuote, &QPushButton::clicked, this, &VendorsTab::addQuote);
}

void VendorsTab::buildDirectory() {
    auto *box = new QWidget;
    m_directoryColumn->setContentsMargins(0, 0, 0, 0);
    m_directoryColumn->setSpacing(10);
    box->setLayout(m_directoryColumn);
    QLabel *intro = mutedLabel(QStringLiteral("directoryIntro"), 12.5, box);
    liveText(intro, QStringLiteral(
                        "Shared and rated by KELDRA families after their own occasions — near you first."));
    m_directoryColumn->addWidget(intro);
    m_directoryCard = new SectionCard(QString(), box);
    m_directoryCard->setObjectName(QStringLiteral("directoryCard"));
    m_directoryCard->hide();
    m_column->addWidget(m_directoryCard);
    m_directoryBudget = new RowBudget(
        m_directoryColumn, 1, [this] { drawAgain(m_occasion); },
        [this](qint64 id) { return m_directory.row(id); });
}

void VendorsTab::buildLinks(QWidget *content) {
    // The chips wrap onto a second line on a narrow window.
    auto *chips = new QWidget(content);
    auto *row = new FlowLayout(chips);
    row->setContentsMargins(0, 0, 0, 0);
    m_discover = new MeasuredButton(chips);
    m_discover->setObjectName(QStringLiteral("vendorsDiscover"));
    m_freelance = new MeasuredButton(chips);
    m_freelance->setObjectName(QStringLiteral("vendorsFreelance"));
    for (QPushButton *chip : {m_discover, m_freelance}) {
        setHudRole(chip, QStringLiteral("chip"));
        row->addWidget(chip);
    }
    m_column->addWidget(chips);
    connect(m_discover, &QPushButton::clicked, this, [] { openPage(QStringLiteral("/discover")); });
    connect(m_freelance, &QPushButton::clicked, this, [] { openPage(QStringLiteral("/freelance/browse")); });
}

void VendorsTab::draw(const Occ &occ) {
    m_occasion = OccasionRef(occ);
    m_statusLabels = statusLabels(occ.doc());
    const VendorsSection section = readVendorsSection(occ.doc());
    drawQuotes(occ, section.needs);
    drawDirectory(occ, section.directory);
    drawVendors(occ, section);
}

void VendorsTab::drawQuotes(const Occ &occ, const std::vector<VendorsSection::Need> &needs) {
    QWidget *box = m_quotes->child();
    m_needs.begin();
    for (const VendorsSection::Need &need : needs)
        m_needs.take(need.name, [box] { return new NeedGroup(box); })->draw(occ, need.name, need.quotes);
    m_needs.finish();
}

void VendorsTab::drawDirectory(const Occ &occ, const std::vector<DirectoryVendor> &directory) {
    QWidget *box = m_directoryCard->child();
    std::vector<qint64> keys;
    m_directory.draw(
        occ, m_directoryBudget->pick(directory, keys),
        [box](const Occ &o, const DirectoryVendor &vendor) { return new DirectoryRow(o, vendor, box); });
    m_directoryBudget->drew(std::move(keys));
    m_directoryCard->setVisible(m_directoryBudget->total() > 0);
}

void VendorsTab::drawVendors(const Occ &occ, const VendorsSection &section) {
    QWidget *content = m_column->parentWidget();
    const QPointer<VendorsTab> tab(this);
    const auto handover = [tab](qint64 vendorId) {
        if (tab)
            handOver(tab.data(), tab->m_occasion, vendorId);
    };
    for (VendorCard *card : m_vendors.rows())
        card->setStatusLabels(m_statusLabels);
    m_vendors.draw(occ, section.vendors, [&](const Occ &o, const OccasionVendor &vendor) {
        return new VendorCard(o, vendor, m_statusLabels, handover, content);
    });
    m_kinds.clear();
    for (const OccasionVendor &vendor : section.vendors)
        m_kinds << vendor.kind;
    for (VendorCard *card : m_vendors.rows())
        card->setTitle(section.title);
}

void VendorsTab::addQuote() {
    askThenPostInOrder(this, m_occasion, t(QStringLiteral("Add quote")), addQuoteFields(m_kinds), {},
                       QStringLiteral("quote"), {{QStringLiteral("act"), QStringLiteral("add")}});
}

void VendorsTab::addVendor() {
    askThenPostInOrder(this, m_occasion, t(QStringLiteral("Add a vendor")), addVendorFields(), {},
                       QStringLiteral("vendor"), {{QStringLiteral("act"), QStringLiteral("add")}});
}
