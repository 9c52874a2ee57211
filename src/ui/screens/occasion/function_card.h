#pragma once

#include "core/occ/occasion_function.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/step_row.h"
#include "ui/widgets/keyed_widgets.h"

#include <QStringList>

#include <optional>

class GlyphButton;
class ItemList;
class QAction;
class QLabel;
class QPushButton;
class QVBoxLayout;

// One function of the Functions tab: its name with a menu to change or delete it, its day, time
// and venue, who takes part, its order of rites (rite rows and the lines of its rites text), a
// button to add a rite, and its samagri checklist.
class FunctionCard : public OccasionRow {
    Q_OBJECT
public:
    FunctionCard(const Occ &occ, const Function &function, QWidget *parent = nullptr);

    void update(const Occ &occ, const Function &function);
    using QWidget::update;

    qint64 functionId() const { return m_function.id; }
    ItemList *items() const { return m_items; }
    std::vector<StepRow *> rites() const { return m_rites.rows(); }

    // The muted line of day, time and venue; the participants' names as parts of the line.
    static QString whenAndWhere(const std::optional<QString> &onDate, const std::optional<QString> &atTime,
                                const std::optional<QString> &venue);
    static QStringList participantsOf(const QString &text);
    // The lines of a rites text that are not blank, trimmed, in order.
    static QStringList riteLines(const QString &text);

private:
    void render();
    void onMenu(QAction *action);
    void addRite();

    Function m_function;
    QLabel *m_title;
    GlyphButton *m_menuButton;
    QAction *m_edit;
    QAction *m_delete;
    QLabel *m_when;
    QLabel *m_participants;
    QLabel *m_ritesHeading;
    QVBoxLayout *m_riteBox;
    KeyedRows<StepRow> m_rites;
    QLabel *m_riteLines;
    QPushButton *m_addRite;
    ItemList *m_items;
};
