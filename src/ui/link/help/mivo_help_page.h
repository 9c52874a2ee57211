#pragma once

#include "core/link/help/mivo_help.h"
#include "ui/nav/page.h"
#include "ui/widgets/keyed_widgets.h"

#include <QCoroTask>
#include <QString>

#include <optional>

class MivoHelpChat;
class MivoHelpTopic;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Spinner;

// The help and support page: questions answered by the service, the help topics (fresh from
// the service, else the saved or built-in ones) with a search, and support requests. It reads
// the topics once when it opens; its questions live as long as the page.
class MivoHelpPage : public Page {
    Q_OBJECT
public:
    explicit MivoHelpPage(QWidget *parent = nullptr);
    ~MivoHelpPage() override;

private:
    QCoro::Task<void> load();
    QCoro::Task<void> sendQuestion();
    QCoro::Task<void> contact();
    QCoro::Task<void> sendTicket(QString name, QString contact, QString message);
    void build();
    QWidget *buildAsk();
    QWidget *buildButtons();
    void drawTexts();
    void drawTopics();
    void chooseSource(const QString &id);
    void setAsking(bool asking);

    MivoHelpTopics m_topics;
    bool m_offline = false;
    QString m_query;
    std::optional<QString> m_selected;
    bool m_asking = false;
    bool m_sending = false;

    QLineEdit *m_ask = nullptr;
    QPushButton *m_askButton = nullptr;
    Spinner *m_askSpinner = nullptr;
    QVBoxLayout *m_chats = nullptr;
    QLabel *m_offlineLine = nullptr;
    QLineEdit *m_search = nullptr;
    QVBoxLayout *m_topicsLayout = nullptr;
    std::optional<KeyedWidgets<QString, MivoHelpTopic>> m_topicCards;
    QPushButton *m_contact = nullptr;
    QPushButton *m_helpCentre = nullptr;
};
