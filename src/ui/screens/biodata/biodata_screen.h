#pragma once

#include "core/matri/biodata_doc.h"
#include "ui/nav/page.h"
#include "ui/screens/screen_links.h"
#include "ui/widgets/keyed_widgets.h"
#include "ui/widgets/loading_body.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

class BiodataCard;
class DocReader;
class DrawWhenShown;
class EventsStore;
class QLabel;
class QPushButton;

// The user's marriage biodata: one card per biodata, which opens its form, with buttons to
// publish it to matrimony and to print it; links to kundli matching and to matrimony; and a
// button that makes a new biodata. Nothing is kept offline.
class BiodataScreen : public Page {
    Q_OBJECT
public:
    BiodataScreen(EventsStore *store, BiodataLinks links, QWidget *parent = nullptr);
    ~BiodataScreen() override;

    // Reads the list again.
    QCoro::Task<void> load();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> edit(std::optional<BiodataRow> row);
    QCoro::Task<void> open(Page *page);
    void build();
    void draw();
    void drawCards(const json::object &doc);
    void placeAddButton();

    QPointer<EventsStore> m_store;
    BiodataLinks m_links;
    DocReader *m_reader;
    DrawWhenShown *m_drawer = nullptr;
    LoadingBody m_body{};
    QLabel *m_intro = nullptr;
    QPushButton *m_kundli = nullptr;
    QPushButton *m_matrimony = nullptr;
    QWidget *m_cardsBox = nullptr;
    std::unique_ptr<KeyedWidgets<QString, BiodataCard>> m_cards;
    QPushButton *m_add = nullptr;
};
