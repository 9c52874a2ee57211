#pragma once

#include "core/occ/gift.h"
#include "ui/screens/occasion/line_row.h"

#include <QString>

class GlyphButton;

// One entry of the gift register: received (⬇️) or given (⬆️), who with their relation, the item
// and the function, the sum when there is money, and a × that deletes the entry at once.
class GiftRow : public LineRow {
    Q_OBJECT
public:
    GiftRow(const Occ &occ, const Gift &gift, QWidget *parent = nullptr);

    void update(const Occ &occ, const Gift &gift);
    using QWidget::update;

    qint64 giftId() const { return m_gift.id; }

private:
    void render();

    Gift m_gift;
    GlyphButton *m_delete;
};
