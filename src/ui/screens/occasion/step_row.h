#pragma once

#include "core/occ/step.h"
#include "ui/screens/occasion/occasion_row.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class QAction;
class QLabel;
class GlyphButton;
class TickBox;

// The row of one rite of a function: its tick, its time in a fixed column, its text with who
// performs it and a note, and a menu to change, move or delete it. Every rite action carries
// back, the screen the row stands in ("functions" or "days").
class StepRow : public OccasionRow {
    Q_OBJECT
public:
    StepRow(const OccasionRef &occasion, Step step, QString back, QWidget *parent = nullptr);

    // Draws the row again in place from a newer copy of the same rite.
    void update(const OccasionRef &occasion, const Step &step);
    using QWidget::update;

    qint64 stepId() const { return m_step.id; }
    const QString &back() const { return m_back; }

private:
    void render();
    void onMenu(QAction *action);
    Fields act(const QString &name) const;

    Step m_step;
    QString m_back;
    TickBox *m_tick;
    QLabel *m_time;
    QLabel *m_text;
    QLabel *m_who;
    QLabel *m_notes;
    GlyphButton *m_menuButton;
    QAction *m_edit;
    QAction *m_up;
    QAction *m_down;
    QAction *m_delete;
};

// Asks for a new rite of a function and posts it while `from` is still shown. Completes when
// the form is closed and the post, if any, has been handed to the report of its outcome.
QCoro::Task<void> addStep(QWidget *from, const Occ &occ, qint64 functionId,
                          QString back = QStringLiteral("functions"));
