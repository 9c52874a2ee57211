#pragma once

#include "core/api/api.h"
#include "ui/nav/page.h"

#include <QCoroTask>
#include <QDate>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class EventsStore;
class EmptyState;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class QWidget;
struct PlanTemplate;

// Turns one template of the service (a way or a festival) into a new occasion: reads the
// template for the way key, takes the details and posts them in one request; on success the
// page gives its place on the stack to the new occasion's page.
class NewScreen : public Page {
    Q_OBJECT
public:
    NewScreen(EventsStore *store, QString wayKey, QWidget *parent = nullptr);
    ~NewScreen() override;

    const QString &wayKey() const { return m_wayKey; }

    // The id of the occasion that a reply's location leads to, if it names one.
    static std::optional<qint64> occasionIdIn(const QString &location);

private:
    struct Form;

    QCoro::Task<void> load();
    QCoro::Task<void> make();
    QCoro::Task<void> pickMainDay();
    QCoro::Task<void> pickGoodDaysStart();
    void applySize(const QString &key);
    Fields pairs() const;
    void setProgramme(const QString &name, bool chosen);

    void build();
    // The sections of the page, top to bottom.
    void buildAbout(QVBoxLayout *col);
    void buildVariant(QVBoxLayout *col);
    void buildPeople(QVBoxLayout *col);
    void buildMainDay(QVBoxLayout *col);
    void buildSize(QVBoxLayout *col);
    void buildExtras(QVBoxLayout *col);
    void buildMake(QVBoxLayout *col);
    // The parts that follow the template: drawn again for every template and language.
    void drawTemplate();
    void drawGoodDays(const PlanTemplate &tpl);
    void drawSizes(const PlanTemplate &tpl);
    void drawProgrammes(const PlanTemplate &tpl);
    // The parts that follow the choices on the page.
    void draw();

    QPointer<EventsStore> m_store;
    QString m_wayKey;

    std::unique_ptr<PlanTemplate> m_template;
    std::optional<QString> m_error;
    std::optional<QString> m_variant;
    bool m_busy = false;
    QString m_size = QStringLiteral("medium");
    std::optional<QString> m_mainDate;
    std::optional<QString> m_start;
    QStringList m_progs; // in the order chosen

    std::unique_ptr<Form> m_form;
};
