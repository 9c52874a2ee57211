#pragma once

#include "core/api/api.h"
#include "core/matri/matri_filters.h"
#include "core/util/json_text.h"
#include "ui/nav/overlay.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QVBoxLayout;

// The sheet of search filters over the matrimony home: the filters in force to start with,
// answering the new filters with "Search", none with "Clear", and nothing when dismissed.
class FilterSheet : public OverlayPanel {
    Q_OBJECT
public:
    // opts: the "options" of the matrimony home document.
    FilterSheet(const Fields &filters, const json::object &opts, QWidget *parent = nullptr);

    // The filters the controls hold now.
    FilterForm form() const;

private:
    void addTextField(QVBoxLayout *column, size_t index, const QString &label);
    QComboBox *addChoice(QVBoxLayout *column, size_t index, const QString &label, const QString &empty,
                         const std::vector<std::pair<QString, QString>> &entries);

    std::array<QLineEdit *, FilterForm::kTextKeys.size()> m_texts{};
    std::array<QComboBox *, FilterForm::kChoiceKeys.size()> m_choices{};
    std::array<QCheckBox *, FilterForm::kTickKeys.size()> m_ticks{};
    FilterForm m_start;
};
