/*
 * Keeps the chosen value in m_value, apart from the combo box, which only mirrors it. Filling the
 * box or calling setValue selects through showValue and emits nothing; a user's pick updates
 * m_value and emits picked. A language change rewrites the texts in place.
 */
#include "ui/widgets/choice_drop.h"

#include "ui/i18n/live_text.h"
#include "ui/widgets/plain_label.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

ChoiceDrop::ChoiceDrop(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_labelWidget(plainLabel())
    , m_box(new QComboBox) {
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(4);
    col->addWidget(m_labelWidget);
    col->addWidget(m_box);
    m_labelWidget->setBuddy(m_box);
    m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_box->setMinimumContentsLength(8);
    m_box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusProxy(m_box);
    // activated fires only on the user's action, so clearing or filling the box cannot overwrite
    // m_value.
    connect(m_box, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= int(m_items.size()))
            return;
        m_value = m_items[size_t(index)].first;
        Q_EMIT picked(m_value);
    });
    connect(&appLang(), &AppLang::changed, this, &ChoiceDrop::showTexts);
    showTexts();
}

void ChoiceDrop::setItems(const Fields &items) {
    m_items = items;
    m_box->clear();
    for (const auto &[value, text] : m_items)
        m_box->addItem(t(text), value);
    // A combo box selects its first item when filled; this puts back the kept value's row, or
    // none.
    showValue();
}

void ChoiceDrop::setValue(const QString &value) {
    m_value = value;
    showValue();
}

void ChoiceDrop::showTexts() {
    m_labelWidget->setText(t(m_label));
    m_box->setAccessibleName(t(m_label));
    for (int i = 0; i < int(m_items.size()); ++i)
        m_box->setItemText(i, t(m_items[size_t(i)].second));
}

void ChoiceDrop::showValue() {
    // findData gives -1 for a value without an item, which clears the selection.
    m_box->setCurrentIndex(m_box->findData(m_value));
}
