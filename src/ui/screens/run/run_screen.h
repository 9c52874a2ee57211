#pragma once

#include "ui/nav/page.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class EventsStore;
class Occ;
struct Day;
struct Function;
struct Step;
class QVBoxLayout;

// One day of an occasion as a live checklist: its rites function by function, "Now" for the
// first rite not yet done and "Next" for the one after it, the done count, and the tasks due
// that day. It uses the store's copy of the occasion (it does not load it) and draws it again in
// place on every notice of the store.
class RunScreen : public Page {
    Q_OBJECT
public:
    // date: the day to show ("YYYY-MM-DD"); none, or one that is not a day of the occasion, shows
    // the first day from the service's today on (else the last day).
    RunScreen(EventsStore *store, qint64 occasionId, std::optional<QString> date = std::nullopt,
              QWidget *parent = nullptr);
    ~RunScreen() override;

    qint64 occasionId() const { return m_occasionId; }
    // The day chosen: the one opened with, then the last day chip chosen.
    const std::optional<QString> &date() const { return m_date; }

private:
    struct View;

    // The sections of the page, top to bottom.
    void buildDayChips(QVBoxLayout *column);
    void buildCount(QVBoxLayout *column);
    void buildNowAndNext(QVBoxLayout *column);
    void buildAllDone(QVBoxLayout *column);
    void buildLists(QVBoxLayout *column);

    void draw();
    void drawDay(const Occ &occ);
    void drawChips(const std::vector<QString> &dates, const QString &shown, const QString &today);
    void drawRites(const Occ &occ, const Day &day);
    void drawNowAndNext(const std::vector<Step> &pending, const std::vector<Function> &functions);
    void tick(qint64 riteId);

    QPointer<EventsStore> m_store;
    qint64 m_occasionId;
    std::optional<QString> m_date;
    std::unique_ptr<View> m_view;
};
