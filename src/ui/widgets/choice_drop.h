#pragma once

#include "core/api/api.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;

// A labelled drop-down of a long form that keeps a value it does not offer: it shows the value
// as selected only when one of its items has it, else no selection, and the value stays as it
// was until the user picks an item. Label and item texts are English texts shown through t.
class ChoiceDrop : public QWidget {
    Q_OBJECT
public:
    explicit ChoiceDrop(const QString &label, QWidget *parent = nullptr);

    // The items, each a value and its (untranslated) text, in order.
    void setItems(const Fields &items);
    const QString &value() const { return m_value; }
    void setValue(const QString &value);
    QComboBox *box() const { return m_box; }

Q_SIGNALS:
    // The user picked an item.
    void picked(const QString &value);

private:
    void showTexts();
    void showValue();

    QString m_label;
    QLabel *m_labelWidget;
    QComboBox *m_box;
    Fields m_items;
    QString m_value;
};
