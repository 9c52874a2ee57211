#pragma once

#include "ui/screens/occasion/occasion_row.h"
#include "ui/widgets/text_block.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A dense row of a list that paints its texts itself: an optional leading emoji, a title, lines
// of details below it in the muted colour, and a figure at its end, followed by the row's own
// buttons. Lists of payments, gifts and guests repeat it thousands of times, so the texts are
// no widgets of their own. The row's accessible name is its title, its description the details
// and the figure.
class LineRow : public OccasionRow {
    Q_OBJECT
public:
    explicit LineRow(const Occ &occ, QWidget *parent = nullptr);

    struct Texts {
        QString lead;
        QString title;
        QStringList details;
        QString figure;
        QColor figureColor;
        bool operator==(const Texts &) const = default;
    };
    const Texts &texts() const { return m_shown; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Shows new texts; unchanged texts keep the row as it is.
    void setTexts(Texts texts);
    // Puts a button of the row after the figure (in the order added).
    void addTrailing(QWidget *widget);
    // Paints the row on a card of its own (a guest's row) instead of on the list's card.
    void setFramed(bool framed) { m_framed = framed; }

    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Places {
        int width = -1;
        int height = 0;
        qreal textLeft = 0;
        qreal textWidth = 0;
    };
    const Places &places(int width) const;
    int trailingWidth() const;
    int padding() const;
    void placeTrailing();

    Texts m_shown;
    bool m_framed = false;
    TextBlock m_lead;
    TextBlock m_title;
    std::vector<std::unique_ptr<TextBlock>> m_details;
    TextBlock m_figure;
    QList<QWidget *> m_trailing;
    mutable Places m_places;
};
