#pragma once

#include "core/util/data.h"
#include "ui/screens/occasion/quote_row.h"
#include "ui/widgets/keyed_widgets.h"

#include <QString>
#include <QWidget>

class Occ;
class QLabel;
class QVBoxLayout;

// The quotations of one need (caterer, decorator…): its caption and one row per quotation, in
// the service's order.
class NeedGroup : public QWidget {
    Q_OBJECT
public:
    explicit NeedGroup(QWidget *parent = nullptr);

    void draw(const Occ &occ, const QString &need, const std::vector<Quote> &quotes);

    QString caption() const;
    std::vector<QuoteRow *> rows() const { return m_rows.rows(); }

protected:
    bool event(QEvent *event) override;

private:
    QString m_need;
    QLabel *m_caption;
    QVBoxLayout *m_column;
    KeyedRows<QuoteRow> m_rows;
};
