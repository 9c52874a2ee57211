#include "ui/screens/biodata/biodata_form.h"

#include "core/matri/post_outcome.h"
#include "core/store/events_store.h"
#include "core/store/session.h"
#include "core/util/json_text.h"
#include "core/util/path_segment.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/photo_button.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// How a field of the layout is shown, by its key.
TextField::Look lookOf(const QString &key) {
    TextField::Look look;
    if (key == QLatin1String("expectations") || key == QLatin1String("hobbies")) {
        look.minLines = 2;
        look.maxLines = 4;
    } else if (key == QLatin1String("dob")) {
        look.hint = QStringLiteral("YYYY-MM-DD");
    } else if (key == QLatin1String("tob")) {
        look.hint = QStringLiteral("HH:MM");
    }
    return look;
}

} // namespace

BiodataForm::BiodataForm(EventsStore *store, std::vector<BiodataSection> layout,
                         std::optional<BiodataRow> record, QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_layout(std::move(layout))
    , m_record(std::move(record)) {
    setObjectName(QStringLiteral("biodataForm"));
    onLanguage(this, [this] { setTitle(t(QStringLiteral("Marriage biodata"))); });
    build();
}

BiodataForm::~BiodataForm() = default;

void BiodataForm::build() {
    QVBoxLayout *col =
        ScrollColumn::fill(this, QStringLiteral("biodataFormScroll"), ScrollColumn::Backdrop::Page)->column();

    m_photo = new PhotoButton;
    col->addWidget(m_photo);

    for (const BiodataSection &section : m_layout) {
        auto *fields = new QWidget;
        auto *fieldCol = new QVBoxLayout(fields);
        fieldCol->setContentsMargins(0, 0, 0, 0);
        for (const BiodataField &field : section.fields)
            fieldCol->addWidget(fieldFor(field));
        auto *card = new SectionCard(QString(), fields);
        card->setObjectName(QStringLiteral("biodataSection"));
        onLanguage(card, [card, title = section.title] { card->setTitle(t(title)); });
        col->addWidget(card);
    }

    QLabel *note = mutedLabel(QStringLiteral("biodataNote"));
    liveText(note,
             QStringLiteral("Birth date, time and place are used for kundli matching. Share contact details "
                            "only with families you trust."));
    col->addWidget(note);

    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton;
    m_save->setObjectName(QStringLiteral("saveButton"));
    liveText(m_save, QStringLiteral("Save"));
    buttons->addWidget(m_save);
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!m_busy)
            save(false);
    });
    if (m_record) {
        m_delete = new QPushButton;
        m_delete->setObjectName(QStringLiteral("deleteButton"));
        setHudRole(m_delete, QStringLiteral("danger"));
        liveText(m_delete, QStringLiteral("Delete"));
        buttons->addWidget(m_delete);
        connect(m_delete, &QPushButton::clicked, this, [this] {
            if (!m_busy)
                askDelete();
        });
    }
    buttons->addStretch();
    col->addLayout(buttons);
    col->addStretch();
}

// A text field for one field of the layout, holding the biodata's value; a key met before shares
// that key's value.
TextField *BiodataForm::fieldFor(const BiodataField &field) {
    auto *edit = new TextField(field.label, lookOf(field.key));
    edit->setObjectName(QStringLiteral("field_") + field.key);
    const auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.key == field.key; });
    if (it == m_entries.end()) {
        edit->setText(m_record ? m_record->values.value(field.key) : QString());
        m_entries.push_back({field.key, {edit}});
        return edit;
    }
    TextField *first = it->fields.front();
    edit->setText(first->text());
    it->fields.push_back(edit);
    const auto mirror = [this, key = field.key](TextField *from) {
        for (Entry &e : m_entries)
            if (e.key == key)
                for (TextField *other : e.fields)
                    if (other != from)
                        other->setText(from->text());
    };
    connect(edit, &TextField::textEdited, this, [mirror, edit] { mirror(edit); });
    if (it->fields.size() == 2)
        connect(first, &TextField::textEdited, this, [mirror, first] { mirror(first); });
    return edit;
}

QString BiodataForm::idSegment() const {
    return m_record ? pathSegment(m_record->id) : QStringLiteral("new");
}

Fields BiodataForm::values() const {
    Fields out;
    for (const Entry &e : m_entries)
        out.emplace_back(e.key, e.fields.front()->text().trimmed());
    return out;
}

void BiodataForm::setBusy(bool busy) {
    m_busy = busy;
    m_save->setEnabled(!busy);
    if (m_delete)
        m_delete->setEnabled(!busy);
}

QCoro::Task<void> BiodataForm::askDelete() {
    QPointer<BiodataForm> self(this);
    QString question = t(QStringLiteral("Delete this biodata?"));
    const bool yes = co_await confirmBox(this, std::move(question));
    if (self && yes && !m_busy)
        co_await save(true);
}

QCoro::Task<void> BiodataForm::save(bool remove) {
    QPointer<BiodataForm> self(this);
    QPointer<EventsStore> store = m_store;
    if (!store)
        co_return;
    setBusy(true);
    QString path = QStringLiteral("/occasions/biodata/") + idSegment();
    UploadFiles files;
    if (m_photo->file())
        files.emplace_back(QStringLiteral("photo"), *m_photo->file());
    Api *api = store->session()->api();
    Fields form;
    if (remove)
        form.emplace_back(QStringLiteral("act"), QStringLiteral("delete"));
    QCoro::Task<json::object> post = remove
                                         ? api->postFormForReply(std::move(path), std::move(form))
                                         : api->uploadForReply(std::move(path), values(), std::move(files));
    const PostOutcome outcome = co_await postOutcome(std::move(post));
    if (!self)
        co_return;
    setBusy(false);
    if (outcome.error) {
        snack(this, *outcome.error, true);
        co_return;
    }
    if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
        nav->pop();
}
