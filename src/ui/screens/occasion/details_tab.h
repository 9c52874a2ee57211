#pragma once

#include "core/api/api.h"
#include "core/store/act_result.h"
#include "ui/screens/occasion/occasion_row.h"
#include "ui/screens/occasion/occasion_tab.h"

#include <QCoroTask>
#include <QString>

class Occ;
class QGridLayout;
class QLabel;
class QPushButton;
class SectionCard;

// The occasion's basic facts with a form to change them, a button that saves the whole plan as
// the family's own way, and the deletion of the occasion after the word DELETE is typed. It
// keeps nothing of the document: the facts are drawn again from each new Occ, and the forms
// read the store's current copy when they open.
class DetailsTab : public OccasionTab {
    Q_OBJECT
public:
    explicit DetailsTab(QWidget *parent = nullptr);

    void draw(const Occ &occ) override;

private:
    void drawFacts(const Occ &occ);
    void addFact(const QString &name, const QString &label, const QString &value);
    void redraw();
    QCoro::Task<void> change();
    QCoro::Task<void> saveWay();
    QCoro::Task<void> deleteOccasion();
    // Posts one action of the occasion and answers its outcome (a failure when there is no store).
    QCoro::Task<ActResult> act(const QString &path, Fields form) const;
    // Leaves the occasion screen after its occasion is gone.
    void closeScreen();

    OccasionRef m_occasion;
    bool m_drawn = false;
    SectionCard *m_details;
    SectionCard *m_way;
    SectionCard *m_remove;
    QWidget *m_facts;
    QGridLayout *m_factRows;
    QPushButton *m_change;
    QPushButton *m_saveWay;
    QPushButton *m_delete;
};
