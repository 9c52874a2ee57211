#pragma once

#include "core/occ/directory_vendor.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/widgets/text_block.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class GlyphButton;
class Pill;
class TonalButton;

// One vendor of the directory that other families used: name, kind and city with the average
// rating, whether it is near, its reviews (each with a flag to report it) and the button that
// asks it for a quote. Its texts are painted by the row itself (a directory may hold a thousand
// vendors); the flags and the button are light buttons of their own.
class DirectoryRow : public OccasionRow {
    Q_OBJECT
public:
    DirectoryRow(const Occ &occ, const DirectoryVendor &vendor, QWidget *parent = nullptr);
    ~DirectoryRow() override;

    void update(const Occ &occ, const DirectoryVendor &vendor);
    using QWidget::update;

    QString head() const { return m_head.text(); }
    QString rating() const { return m_avg.text(); }
    QStringList reviewLines() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where the parts go at one width.
    struct Places {
        int width = -1;
        int height = 0;
        qreal headHeight = 0;
        QPoint near;
        std::vector<QRectF> reviews;
        QPoint ask;
    };

    void render();
    Places placesAt(int width) const;
    // Kept for the last width asked until the row is drawn again.
    const Places &places(int width) const;
    void placeButtons();
    QCoro::Task<void> report(QString reviewId);

    DirectoryVendor m_vendor;
    TextBlock m_head;
    TextBlock m_avg;
    std::vector<std::unique_ptr<TextBlock>> m_reviewTexts;
    std::vector<GlyphButton *> m_flags;
    Pill *m_near = nullptr; // made when the vendor is first near
    TonalButton *m_ask;
    mutable Places m_places;
    mutable int m_hintHeight = -1; // the size hint's, measured once per drawing
};
