#pragma once

#include "core/api/api.h"
#include "ui/nav/page.h"
#include "ui/screens/screen_links.h"
#include "ui/widgets/loading_body.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>
#include <vector>

class ChoiceDrop;
class DocReader;
class EventsStore;
class NetPicture;
class PhotoButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TextField;
class TickBox;

// Turns a biodata into a matrimony profile, or changes an own profile: reads the form filled in
// by the service, shows the long form with its choices, photo and consents, and sends it all in
// one post with the photo. It closes once the service took it.
class MatriPublishScreen : public Page {
    Q_OBJECT
public:
    // source: a biodata's id, or "p" followed by the id of an own profile.
    MatriPublishScreen(EventsStore *store, QString source, PublishLinks links = {},
                       QWidget *parent = nullptr);
    ~MatriPublishScreen() override;

    const QString &source() const { return m_source; }
    // What the post sends, in order: the texts, the choices, the photo switch and the consents.
    Fields values() const;

private:
    struct Consent {
        TickBox *tick = nullptr;
        QLabel *text = nullptr;
        bool on = false;
    };

    QCoro::Task<void> load();
    QCoro::Task<void> save();
    QCoro::Task<void> pickDate();
    void build(const json::object &doc);
    void buildPhoto(QVBoxLayout *col, const QString &photo);
    void buildCards(QVBoxLayout *col, const json::object &options);
    void buildConsents(QVBoxLayout *col, const json::object &options);
    void buildEnd(QVBoxLayout *col);
    ChoiceDrop *drop(const char *key, const json::object &options);
    void draw();
    bool canSend() const;

    QPointer<EventsStore> m_store;
    QString m_source;
    PublishLinks m_links;
    DocReader *m_reader;
    LoadingBody m_body{};
    bool m_built = false;
    bool m_busy = false;
    bool m_photoOpen = true;
    int m_points = 0;
    std::vector<std::pair<QString, TextField *>> m_texts;
    std::vector<std::pair<QString, ChoiceDrop *>> m_choices;
    Consent m_person, m_share, m_verify;
    std::vector<TermsSection> m_terms;
    NetPicture *m_thumb = nullptr;
    PhotoButton *m_photo = nullptr;
    QCheckBox *m_photoSwitch = nullptr;
    QPushButton *m_send = nullptr;
};
