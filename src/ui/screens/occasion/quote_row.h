#pragma once

#include "core/occ/quote.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/widgets/text_block.h"

#include <QString>

#include <optional>

class GlyphButton;
class Pill;
class QAction;

// One quotation of a need: the vendor (marked when it came from the directory), phone and what
// it covers, the amount, and either the finalised pill or a menu to finalise or delete it. A
// quotation that lost to another of its need is drawn faded. Its texts are painted by the row
// itself (an occasion may hold hundreds of quotations).
class QuoteRow : public OccasionRow {
    Q_OBJECT
public:
    QuoteRow(const Occ &occ, const Quote &quote, QWidget *parent = nullptr);

    void update(const Occ &occ, const Quote &quote);
    using QWidget::update;

    qint64 quoteId() const { return m_quote.id; }
    QString title() const { return m_title.text(); }
    QString subtitle() const { return m_subtitle.text(); }
    QString amount() const { return m_amount.text(); }
    bool isFaded() const { return m_quote.status == QLatin1String("not_chosen"); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    void onMenu(QAction *action);
    // The width the amount and the pill or menu take at the row's end.
    int endWidth() const;
    int heightAt(int width) const;
    void placeEnd();

    Quote m_quote;
    TextBlock m_title;
    TextBlock m_subtitle;
    TextBlock m_amount;
    Pill *m_chosen = nullptr; // made when the quotation is first finalised
    GlyphButton *m_menuButton;
    QAction *m_finalise;
    QAction *m_delete;
    // Measured once per drawing: the height at the last width asked, and the size hint's.
    mutable QSize m_heightAt{-1, 0};
    mutable int m_hintHeight = -1;
};
