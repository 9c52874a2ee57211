#pragma once

#include "core/api/api.h"
#include "core/matri/biodata_doc.h"
#include "ui/nav/page.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>
#include <vector>

class EventsStore;
class PhotoButton;
class QPushButton;
class TextField;

// The form of one biodata, new or existing, whose sections and fields follow the service's
// layout: a photo, the fields by section, and Save (and Delete for an existing one). It closes
// once the service took the change.
class BiodataForm : public Page {
    Q_OBJECT
public:
    BiodataForm(EventsStore *store, std::vector<BiodataSection> layout, std::optional<BiodataRow> record,
                QWidget *parent = nullptr);
    ~BiodataForm() override;

    // The id segment of the save and delete address: the biodata's id, or "new".
    QString idSegment() const;
    // Every key of the layout once, in layout order, with its field's text cut of white space.
    Fields values() const;

private:
    struct Entry {
        QString key;
        std::vector<TextField *> fields; // a key the layout names twice shows in both places
    };

    void build();
    TextField *fieldFor(const BiodataField &field);
    QCoro::Task<void> save(bool remove);
    QCoro::Task<void> askDelete();
    void setBusy(bool busy);

    QPointer<EventsStore> m_store;
    std::vector<BiodataSection> m_layout;
    std::optional<BiodataRow> m_record;
    std::vector<Entry> m_entries;
    PhotoButton *m_photo = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_delete = nullptr;
    bool m_busy = false;
};
