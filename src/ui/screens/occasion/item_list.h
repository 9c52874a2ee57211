#pragma once

#include "core/util/data.h"
#include "ui/screens/occasion/samagri_line.h"
#include "ui/widgets/keyed_widgets.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// The samagri checklist of one function, or of the things that belong to no function: a heading
// with how many of its lines are got, the lines, and a button to add one.
class ItemList : public QWidget {
    Q_OBJECT
public:
    explicit ItemList(QWidget *parent = nullptr);

    // functionName: the function whose checklist this is; nothing for the lines of no function.
    void draw(const OccasionRef &occasion, const std::optional<QString> &functionName,
              const std::vector<ItemLine> &items);

    std::vector<SamagriLine *> lines() const { return m_lines.rows(); }

private:
    void render();
    void addItem();

    OccasionRef m_occasion;
    std::optional<QString> m_functionName;
    int m_got = 0;
    int m_count = 0;
    QLabel *m_heading;
    QVBoxLayout *m_box;
    KeyedRows<SamagriLine> m_lines;
    QPushButton *m_add;
};
