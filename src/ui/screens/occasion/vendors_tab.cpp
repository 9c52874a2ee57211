#include "ui/screens/occasion/vendors_tab.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/occ/vendors_section.h"
#include "core/util/option_list.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/handover_dialog.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/screens/occasion/vendor_forms.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/row_budget.h"
#include "ui/widgets/section_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

QVBoxLayout *bareColumn(QWidget *parent, int spacing) {
    auto *column = new QVBoxLayout(parent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

void openPage(const QString &path) {
    if (const std::optional<QString> address = Occ::pageUrl(path))
        openUrl(*address);
}

// Holds layouts back while the tab draws: a widget shown in a visible column lays that column,
// and every one above it, out at once, so each group and card made would lay the whole tab out
// again. Each held layout is laid out once, after the pass.
class LayoutsHeld {
public:
    explicit LayoutsHeld(std::initializer_list<QLayout *> layouts) {
        for (QLayout *layout : layouts) {
            if (layout && layout->isEnabled()) {
                layout->setEnabled(false);
                m_held.push_back(layout);
            }
        }
    }
    ~LayoutsHeld() {
        for (QLayout *layout : m_held) {
            layout->setEnabled(true);
            layout->invalidate();
            if (QWidget *holder = layout->parentWidget())
                holder->updateGeometry();
        }
    }
    LayoutsHeld(const LayoutsHeld &) = delete;
    LayoutsHeld &operator=(const LayoutsHeld &) = delete;

private:
    std::vector<QLayout *> m_held; // from the innermost out
};

} // namespace

VendorsTab::VendorsTab(QWidget *parent)
    : OccasionTab(parent)
    , m_column(
          ScrollColumn::fill(this, QStringLiteral("vendorsScroll"), ScrollColumn::Backdrop::None)->column())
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
    m_addVendor = pushButton(QStringLiteral("vendorsAdd"), ButtonKind::Outlined,
                             QStringLiteral("add_business"), QStringLiteral("Add a vendor"), content);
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
    QLabel *intro = mutedLabel(QStringLiteral("quotesIntro"), TextSize::Small, box);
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
    QLabel *intro = mutedLabel(QStringLiteral("directoryIntro"), TextSize::Small, box);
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
    m_discover = chipButton(QStringLiteral("vendorsDiscover"), ChipKind::Action, {}, chips);
    m_freelance = chipButton(QStringLiteral("vendorsFreelance"), ChipKind::Action, {}, chips);
    for (QPushButton *chip : {m_discover, m_freelance})
        row->addWidget(chip);
    m_column->addWidget(chips);
    connect(m_discover, &QPushButton::clicked, this, [] { openPage(QStringLiteral("/discover")); });
    connect(m_freelance, &QPushButton::clicked, this, [] { openPage(QStringLiteral("/freelance/browse")); });
}

void VendorsTab::draw(const Occ &occ) {
    const LayoutsHeld held{m_quotes->child()->layout(), m_quotes->layout(), m_directoryColumn,
                           m_directoryCard->layout(), m_column};
    m_occasion = OccasionRef(occ);
    m_statusLabels = optionList(occ.doc(), "vstatus");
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
    // Shown before its rows are made: laid out while it is still empty, it gives them its width.
    if (!directory.empty())
        m_directoryCard->show();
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
