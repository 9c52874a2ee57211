#pragma once

#include "core/library/programme.h"
#include "ui/nav/page.h"
#include "ui/widgets/keyed_widgets.h"
#include "ui/widgets/loading_body.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <optional>

class DocReader;
class EventsStore;
class FloatingButton;
class HudPanel;
class ProgrammeTile;
class QLabel;
class QLineEdit;
class QPushButton;

// The user's programme library: a search over the programmes, the user's own and those from the
// ways, each opening the programme editor; a floating button writes a new one. It reads the
// library when it opens and again whenever an editor it opened closes.
class LibraryScreen : public Page {
    Q_OBJECT
public:
    explicit LibraryScreen(EventsStore *store, QWidget *parent = nullptr);
    ~LibraryScreen() override;

private:
    struct Section {
        QLabel *head = nullptr;
        HudPanel *card = nullptr;
        std::optional<KeyedWidgets<QString, ProgrammeTile>> tiles;
    };

    QCoro::Task<void> load();
    QCoro::Task<void> open(std::optional<Programme> programme);
    void build();
    void buildSection(Section &section, const QString &name, const QColor &color);
    void draw();
    void drawState();
    void drawRows();
    void drawSection(Section &section, const std::vector<Programme> &programmes);

    QPointer<EventsStore> m_store;
    DocReader *m_reader;
    QString m_query;
    LoadingBody m_body{};
    QLabel *m_intro = nullptr;
    QLineEdit *m_search = nullptr;
    Section m_own;
    Section m_ways;
    QPushButton *m_add = nullptr;
    FloatingButton *m_addPlace = nullptr;
};
