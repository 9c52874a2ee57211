#pragma once

#include "core/api/api.h"
#include "core/occ/vendors_section.h"
#include "ui/screens/occasion/directory_row.h"
#include "ui/screens/occasion/need_group.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/occasion_tab.h"
#include "ui/screens/occasion/vendor_card.h"
#include "ui/widgets/keyed_widgets.h"

class QPushButton;
class QVBoxLayout;
class RowBudget;
class SectionCard;

// The occasion's vendors: quotations by need (add, finalise, delete), the directory of vendors
// that other families used with their reviews, the service's pages for finding more, and a card
// per vendor of the occasion with its portal, plan, hand-over of tasks and rating.
class VendorsTab : public OccasionTab {
    Q_OBJECT
public:
    explicit VendorsTab(QWidget *parent = nullptr);

    void draw(const Occ &occ) override;

    std::vector<NeedGroup *> needs() const { return m_needs.rows(); }
    // The directory's rows made so far (a long directory makes them as they come into view).
    std::vector<DirectoryRow *> directory() const { return m_directory.rows(); }
    std::vector<VendorCard *> vendors() const { return m_vendors.rows(); }

private:
    void buildQuotes();
    void buildDirectory();
    void buildLinks(QWidget *content);
    void drawQuotes(const Occ &occ, const std::vector<VendorsSection::Need> &needs);
    void drawDirectory(const Occ &occ, const std::vector<DirectoryVendor> &directory);
    void drawVendors(const Occ &occ, const VendorsSection &section);
    void addQuote();
    void addVendor();

    OccasionRef m_occasion;
    Fields m_statusLabels; // code → English label
    QStringList m_kinds;   // of the occasion's vendors, offered when a quotation is added
    QVBoxLayout *m_column;
    SectionCard *m_quotes;
    QVBoxLayout *m_needColumn;
    KeyedWidgets<QString, NeedGroup> m_needs;
    QPushButton *m_addQuote;
    SectionCard *m_directoryCard;
    QVBoxLayout *m_directoryColumn;
    KeyedRows<DirectoryRow> m_directory;
    RowBudget *m_directoryBudget = nullptr;
    QPushButton *m_discover;
    QPushButton *m_freelance;
    KeyedRows<VendorCard> m_vendors;
    QPushButton *m_addVendor;
};
