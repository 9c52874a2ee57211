#pragma once

#include "core/library/programme.h"
#include "ui/nav/page.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class EventsStore;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class SectionCard;

// One programme's text in a plain editor: saved in the user's library (a programme from a way
// becomes the user's own copy), or, for an own programme, deleted. The page closes once the
// service has taken the change, and shows the service's complaint above the text otherwise.
class ProgrammeEdit : public Page {
    Q_OBJECT
public:
    // programme: the one opened; none for a new programme.
    ProgrammeEdit(EventsStore *store, std::optional<Programme> programme, QWidget *parent = nullptr);
    ~ProgrammeEdit() override;

private:
    QCoro::Task<void> post(QString act);
    QCoro::Task<void> askDelete();
    void build();
    QWidget *buildButtons();
    void draw();
    void drawHelp();
    void fitText();
    void setPosting(bool posting);

    QPointer<EventsStore> m_store;
    std::optional<Programme> m_row;
    bool m_own = false;
    std::optional<QString> m_error;
    bool m_posting = false;
    QLabel *m_fromWay = nullptr;
    QLabel *m_errorLabel = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
    SectionCard *m_help = nullptr;
    QList<QLabel *> m_helpLines;
};
