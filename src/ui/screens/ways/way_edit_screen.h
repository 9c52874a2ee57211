#pragma once

#include "core/api/api.h"
#include "core/ways/way_document.h"
#include "ui/nav/page.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class EventsStore;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class WayReader;
struct LoadingBody;

// The text of one way, edited as lines that the service reads and checks. The way is saved,
// saved as a copy, taken back to its original (a changed built-in way) or deleted (a way of the
// family's own); the key "new" starts from the template of a new way. A post the service refuses
// keeps the page open with the text as typed and the service's message above it; a post that
// succeeds says what happened and closes the page.
class WayEditScreen : public Page {
    Q_OBJECT
public:
    WayEditScreen(EventsStore *store, QString key, QWidget *parent = nullptr);
    ~WayEditScreen() override;

    const QString &key() const { return m_key; }
    // The text as it is posted: exactly what the field holds, line breaks as "\n".
    QString text() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    QWidget *buildButtons();
    void draw();
    void drawTitle();
    void takeWay();
    void fitText();
    QCoro::Task<void> save(QString act);

    QPointer<EventsStore> m_store;
    QString m_key;
    WayReader *m_reader = nullptr;
    std::optional<WayDocument> m_way;
    std::optional<QString> m_error;
    bool m_errorIsFixed = false; // the fixed text, shown in the current language
    bool m_busy = false;

    std::unique_ptr<LoadingBody> m_body;
    QLabel *m_errorLabel = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_copy = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_delete = nullptr;
};
