#pragma once

#include "core/util/data.h"
#include "ui/screens/occasion/line_row.h"

#include <QString>

#include <optional>

class GlyphButton;

// One entry of the gift register: received (⬇️) or given (⬆️), who with their relation, the item
// and the function, the sum when there is money, and a × that deletes the entry at once.
class GiftRow : public LineRow {
    Q_OBJECT
public:
    // Reads the gift row now (throws DocError for a value of the wrong type).
    GiftRow(const Occ &occ, const json::object &gift, QWidget *parent = nullptr);

    void update(const Occ &occ, const json::object &gift);
    using QWidget::update;

    qint64 giftId() const { return m_gift.id; }

private:
    struct Gift {
        qint64 id = 0;
        bool in = false;
        QString name;
        std::optional<QString> relation;
        std::optional<QString> item;
        std::optional<QString> atFunction;
        double amount = 0;
        bool operator==(const Gift &) const = default;
    };
    static Gift read(const json::object &row);
    void render();

    Gift m_gift;
    GlyphButton *m_delete;
};
