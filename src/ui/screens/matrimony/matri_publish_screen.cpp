/*
 * Builds the publish form from one document, keeps its state and posts it as a whole. load()
 * fetches the document and build() makes the widgets once and fills them; from then on draw()
 * brings the widgets in line with the photo choice, the consents and m_busy. Handlers change that
 * state first and then call draw(). canSend() decides whether the form may go out, values()
 * gathers its fields, and save() uploads them and leaves the page when no error comes back. The
 * coroutines check after their wait that the screen still exists.
 */
#include "ui/screens/matrimony/matri_publish_screen.h"

#include "core/matri/post_outcome.h"
#include "core/matri/publish_doc.h"
#include "core/platform/clock.h"
#include "core/store/doc_reader.h"
#include "core/store/events_store.h"
#include "core/store/session.h"
#include "core/util/format.h"
#include "core/util/json_text.h"
#include "core/util/option_list.h"
#include "core/util/path_segment.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/screens/matrimony/publish_fields.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/choice_drop.h"
#include "ui/widgets/empty_state.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/form_dialog.h"
#include "ui/widgets/net_picture.h"
#include "ui/widgets/photo_button.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/spinner.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_labels.h"
#include "ui/widgets/tick_box.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kRead = QStringLiteral("/api/v1/occasions/matrimony/publish/");
const QString kPost = QStringLiteral("/occasions/matrimony/publish/");

// Takes the English text and not its translation, because liveText() has to translate it again
// when the language changes. Texts passed here are therefore marked with N_ and not wrapped in
// t().
QLabel *mutedText(const QString &english, const QString &objectName = {}) {
    QLabel *label = mutedLabel(objectName);
    liveText(label, english);
    return label;
}

// A section card whose title follows the language; lead is shown before the title as it is.
SectionCard *card(const QString &lead, const QString &title, QWidget *child) {
    auto *made = new SectionCard(QString(), child);
    onLanguage(made, [made, lead, title] { made->setTitle(lead + t(title)); });
    return made;
}

QVBoxLayout *column(QWidget *box) {
    auto *col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    return col;
}

} // namespace

MatriPublishScreen::MatriPublishScreen(EventsStore *store, QString source, PublishLinks links,
                                       QWidget *parent)
    : Page(parent)
    , m_store(store)
    , m_source(std::move(source))
    , m_links(std::move(links))
    , m_reader(new DocReader(store, {}, this)) {
    setObjectName(QStringLiteral("publishScreen"));
    onLanguage(this,
               [this] { setTitle(QStringLiteral("💞 ") + t(QStringLiteral("Publish to KELDRA Matrimony"))); });
    m_body = buildLoadingBody(this, QStringLiteral("cloud_off"), QStringLiteral("publishOffline"),
                              QStringLiteral("publishForm"));
    onLanguage(m_body.empty, [empty = m_body.empty] { empty->setText(t(EventsStore::kOfflineText)); });
    // The form does not exist yet, so this first call only sets which of the spinner, the offline
    // notice and the form is visible.
    draw();
    load();
}

MatriPublishScreen::~MatriPublishScreen() = default;

QCoro::Task<void> MatriPublishScreen::load() {
    QPointer<MatriPublishScreen> self(this);
    const ReadResult result = co_await m_reader->load(kRead + pathSegment(m_source));
    if (!self)
        co_return;
    // A failed read builds nothing; the draw() that follows then shows the offline notice in place
    // of the spinner.
    if (result.doc)
        build(*result.doc);
    draw();
}

void MatriPublishScreen::draw() {
    m_body.spinner->setVisible(!m_built && !m_reader->failure());
    m_body.empty->setVisible(!m_built && m_reader->failure());
    m_body.scroll->setVisible(m_built);
    // The widgets below are created by build(), so touching them before m_built is set would use
    // pointers that are not there yet.
    if (!m_built)
        return;
    // The current photo is shown only while it is still the one that counts: it gives way once a
    // new file has been chosen, and is hidden when there is none or it failed to load.
    m_thumb->setVisible(!m_thumb->source().isEmpty() && !m_photo->file() && !m_thumb->hasFailed());
    m_photoSwitch->setChecked(m_photoOpen);
    // Each consent needs a tick here, shown or not, which is why buildConsents() also makes ticks
    // for points the service did not send.
    for (Consent *c : {&m_person, &m_share, &m_verify})
        c->tick->setValue(c->on);
    m_send->setEnabled(canSend());
}

// The third consent is needed only when the service sent a fourth point. With 3 points the person
// and share ticks are enough; with 4 the verify tick must be on too. While a save runs the answer
// is no, so the form cannot be sent twice.
bool MatriPublishScreen::canSend() const {
    return !m_busy && m_person.on && m_share.on && (m_points < 4 || m_verify.on);
}

void MatriPublishScreen::build(const json::object &doc) {
    // The form is built once. Building it again would add a second set of widgets and lose what
    // the user has typed.
    if (m_built)
        return;
    m_built = true;
    const json::value *opts = doc.if_contains("options");
    // When the options are missing or are not an object, the form is built from an empty object
    // instead of failing.
    const json::object options = opts && opts->is_object() ? opts->get_object() : json::object();
    const PublishDoc start = readPublishDoc(doc);

    QVBoxLayout *col = m_body.column;
    col->addWidget(mutedText(N_(QStringLiteral(
        "Your profile is checked by KELDRA before other families can see it. Until both sides accept an "
        "interest, others see only the first name, age, city, education, work, community and what you write "
        "about the person — never the phone number, email, full name or birth time."))));
    buildPhoto(col, start.photo);
    buildCards(col, options);
    buildConsents(col, options);
    buildEnd(col);
    col->addStretch();

    // Filled by key after all the cards exist, so the order in which fields and choices were made
    // does not matter here.
    for (auto &[key, field] : m_texts)
        field->setText(start.values.value(key));
    for (auto &[key, choice] : m_choices)
        choice->setValue(start.values.value(key));
    m_photoOpen = start.photoOpen;
}

// The current photo, the button that chooses a new one, and whether members see it.
void MatriPublishScreen::buildPhoto(QVBoxLayout *col, const QString &photo) {
    auto *row = new QHBoxLayout;
    m_thumb = new NetPicture;
    m_thumb->setObjectName(QStringLiteral("currentPhoto"));
    m_thumb->setFixedSize(56, 56);
    m_thumb->setFit(NetPicture::Fit::Fill);
    m_thumb->setHiddenOnFailure(true);
    m_thumb->setAccessibleName(t(QStringLiteral("Photo")));
    if (!photo.isEmpty())
        m_thumb->setSource(photo);
    row->addWidget(m_thumb);
    // The picture arrives later than the form, so the page is drawn again when it is ready. A
    // newly chosen file triggers the same redraw, which hides the old picture.
    connect(m_thumb, &NetPicture::ready, this, &MatriPublishScreen::draw);
    m_photo = new PhotoButton;
    row->addWidget(m_photo, 1);
    col->addLayout(row);
    connect(m_photo, &PhotoButton::chosen, this, &MatriPublishScreen::draw);

    m_photoSwitch = new QCheckBox;
    m_photoSwitch->setObjectName(QStringLiteral("photoOpenSwitch"));
    liveText(m_photoSwitch, QStringLiteral("Members can see the photo"));
    col->addWidget(m_photoSwitch);
    auto *hint = mutedText(N_(QStringLiteral("Untick to show the photo only after both sides accept.")));
    hint->setContentsMargins(26, 0, 0, 0);
    col->addWidget(hint);
    // clicked is sent for a user's click but not for setChecked(), so draw() can set the switch
    // from m_photoOpen without running this handler again.
    connect(m_photoSwitch, &QCheckBox::clicked, this, [this](bool on) {
        m_photoOpen = on;
        draw();
    });
}

// Makes the choice with this key and records it in m_choices for filling and posting. Callers add
// the result to a layout straight away, so the key they pass must be in publishChoices(); an
// unknown one gives a null pointer.
ChoiceDrop *MatriPublishScreen::drop(const char *key, const json::object &options) {
    for (const PublishChoice &c : publishChoices())
        if (qstrcmp(c.key, key) == 0) {
            auto *made = new ChoiceDrop(c.label);
            made->setObjectName(QStringLiteral("choice_") + QLatin1String(key));
            made->setItems(optionList(options, c.options, {.texts = c.plain}));
            m_choices.emplace_back(QString::fromLatin1(key), made);
            return made;
        }
    return nullptr;
}

// The cards of the form and the free texts between them, in the order of the page.
void MatriPublishScreen::buildCards(QVBoxLayout *col, const json::object &options) {
    // The choices are filled and posted in their own order, whatever their place.
    std::vector<std::pair<QString, ChoiceDrop *>> byPlace;
    std::map<QString, TextField *> texts;
    // All the texts are made first and then placed from the map. A new text in the table also
    // needs a place that is put below, or a line that adds it by name; otherwise it would be
    // posted without having a spot on the page.
    for (const PublishText &f : publishTexts()) {
        auto *field = new TextField(f.label, TextField::Look{f.minLines, f.maxLines, f.hint, f.keyboard});
        field->setObjectName(QStringLiteral("field_") + QLatin1String(f.key));
        m_texts.emplace_back(QString::fromLatin1(f.key), field);
        texts[QString::fromLatin1(f.key)] = field;
    }
    TextField *dob = texts[QStringLiteral("dob")];
    // The field cannot be typed into, so a date changes only through the picker that a tap opens,
    // and is written in one form.
    dob->setReadOnly(true);
    connect(dob, &TextField::tapped, this, [this] { pickDate(); });

    // Adds the texts of one place in the order of the table. Cards that mix texts with choices in
    // a fixed order, such as the past history, add their texts by name instead.
    const auto put = [&](QVBoxLayout *into, PublishPlace place) {
        for (const PublishText &f : publishTexts())
            if (f.place == place)
                into->addWidget(texts[QString::fromLatin1(f.key)]);
    };
    auto *about = new QWidget;
    QVBoxLayout *aboutCol = column(about);
    aboutCol->addWidget(drop("posted_by", options));
    aboutCol->addWidget(drop("gender", options));
    put(aboutCol, PublishPlace::About);
    aboutCol->addWidget(drop("marital", options));
    aboutCol->addWidget(drop("diet", options));
    col->addWidget(card({}, N_(QStringLiteral("About")), about));

    auto *religion = new QWidget;
    put(column(religion), PublishPlace::Religion);
    col->addWidget(card({}, N_(QStringLiteral("Religion and community")), religion));
    auto *work = new QWidget;
    put(column(work), PublishPlace::Work);
    col->addWidget(card({}, N_(QStringLiteral("Education and work")), work));
    put(col, PublishPlace::Page);

    auto *past = new QWidget;
    QVBoxLayout *pastCol = column(past);
    pastCol->addWidget(
        mutedText(N_(QStringLiteral("Answer truthfully. Members see the answers; the details are shown "
                                    "only after both sides accept. KELDRA may verify them."))));
    pastCol->addWidget(texts[QStringLiteral("children")]);
    pastCol->addWidget(texts[QStringLiteral("prev_marriage")]);
    pastCol->addWidget(drop("court_case", options));
    pastCol->addWidget(drop("fraud_case", options));
    pastCol->addWidget(texts[QStringLiteral("history_note")]);
    col->addWidget(card(QStringLiteral("📜 "), N_(QStringLiteral("Past history")), past));

    auto *health = new QWidget;
    QVBoxLayout *healthCol = column(health);
    healthCol->addWidget(mutedText(N_(QStringLiteral(
        "Declare honestly, so that no marriage breaks later over something hidden. Many families are happy "
        "to "
        "go ahead — and someone with a condition of their own can find a partner who understands. Members "
        "see "
        "only whether a condition is declared; the details are shown only after both sides accept."))));
    healthCol->addWidget(drop("med_cond", options));
    healthCol->addWidget(drop("phys_cond", options));
    healthCol->addWidget(texts[QStringLiteral("health_note")]);
    healthCol->addWidget(drop("health_open", options));
    col->addWidget(card(QStringLiteral("🩺 "), N_(QStringLiteral("Medical and physical history")), health));

    auto *contact = new QWidget;
    put(column(contact), PublishPlace::Contact);
    col->addWidget(card({}, N_(QStringLiteral("Contact (shown only after both sides accept)")), contact));

    // Posted in the order of the table of choices.
    std::sort(m_choices.begin(), m_choices.end(), [](const auto &a, const auto &b) {
        // The sort key is the position in publishChoices(). drop() appended the choices in the
        // order of the cards, so a choice at position 5 may stand before one at position 2 until
        // this puts them right.
        const auto order = [](const QString &key) {
            const auto &all = publishChoices();
            return std::find_if(all.begin(), all.end(),
                                [&](const PublishChoice &c) { return key == QLatin1String(c.key); }) -
                   all.begin();
        };
        return order(a.first) < order(b.first);
    });
    for (auto &[key, choice] : m_choices)
        connect(choice, &ChoiceDrop::picked, this, &MatriPublishScreen::draw);
}

// The consent ticks (the first two points on one tick, the third, and the fourth when there is
// one) and the terms.
void MatriPublishScreen::buildConsents(QVBoxLayout *col, const json::object &options) {
    const Fields points = optionList(options, "consent_points", {.texts = true});
    m_points = int(points.size());
    m_terms = readTermsSections(options.if_contains("terms"));
    // Ties one consent to its tick and text. The state lives in c.on and not in the tick: a click
    // flips it and draw() writes it back. The handlers refer to c itself, so it has to be a member
    // of the screen and not a local.
    const auto tickRow = [&](Consent &c, const QString &name, std::function<QString()> text) {
        auto *row = new QHBoxLayout;
        c.tick = new TickBox;
        c.tick->setObjectName(name);
        c.text = plainLabel();
        row->addWidget(c.tick, 0, Qt::AlignTop);
        row->addWidget(c.text, 1);
        col->addLayout(row);
        onLanguage(c.text, [&c, text] {
            c.text->setText(text());
            c.tick->setAccessibleName(text());
        });
        connect(c.tick, &TickBox::clicked, this, [this, &c] {
            c.on = !c.on;
            draw();
        });
    };
    // Each text function keeps its own copy of the points, because it runs again at every change
    // of language, after this function has returned.
    const auto point = [points](int i) { return [points, i] { return t(points[size_t(i)].first); }; };
    // With 4 points, the first tick covers points 0 and 1, the second point 2 and the third point
    // 3. With fewer than 3 no tick is shown, the consents stay off, and canSend() keeps the form
    // from being sent.
    if (m_points >= 3) {
        tickRow(m_person, QStringLiteral("consentPerson"),
                [points] { return t(points[0].first) + QLatin1Char(' ') + t(points[1].first); });
        tickRow(m_share, QStringLiteral("consentShare"), point(2));
    }
    if (m_points >= 4)
        tickRow(m_verify, QStringLiteral("consentVerify"), point(3));
    // Ticks that are not shown stay off.
    for (Consent *c : {&m_person, &m_share, &m_verify})
        if (!c->tick) {
            c->tick = new TickBox(false, 26, this);
            c->tick->hide();
        }
    // The button needs both the points and a link that can make the terms page; without either it
    // is left out.
    if (m_points >= 3 && m_links.terms) {
        auto *terms = new QPushButton;
        terms->setObjectName(QStringLiteral("termsButton"));
        setHudRole(terms, QStringLiteral("text"));
        onLanguage(terms, [terms] {
            terms->setText(QStringLiteral("📜 ") + t(QStringLiteral("KELDRA Matrimony Terms")));
        });
        col->addWidget(terms, 0, Qt::AlignLeft);
        connect(terms, &QPushButton::clicked, this, [this] {
            if (Navigator *nav = Navigator::of(this); nav && m_links.terms)
                nav->push(m_links.terms(m_terms));
        });
    }
}

void MatriPublishScreen::buildEnd(QVBoxLayout *col) {
    auto *dowry = mutedText(N_(QStringLiteral(
        "Dowry is illegal (Dowry Prohibition Act, 1961); gifts given by choice are not dowry.")));
    dowry->setFont(textFont(TextSize::Caption));
    col->addWidget(dowry);
    m_send = new QPushButton;
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setIcon(icon(QStringLiteral("favorite"), colors::onPrimary));
    // The wording depends on the first letter of the source: one that starts with "p" is saved,
    // while the others are published.
    liveText(m_send, m_source.startsWith(QLatin1Char('p')) ? QStringLiteral("Save profile")
                                                           : QStringLiteral("Publish"));
    col->addWidget(m_send);
    connect(m_send, &QPushButton::clicked, this, [this] {
        if (canSend())
            save();
    });
}

// Each field is posted even when empty, and texts lose the spaces around them. A flag is "1" when
// on and an empty text when off, so an unticked box is still sent under its key.
Fields MatriPublishScreen::values() const {
    Fields out;
    for (const auto &[key, field] : m_texts)
        out.emplace_back(key, field->text().trimmed());
    for (const auto &[key, choice] : m_choices)
        out.emplace_back(key, choice->value());
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QString(); };
    out.emplace_back(QStringLiteral("photo_open"), flag(m_photoOpen));
    out.emplace_back(QStringLiteral("consent_person"), flag(m_person.on));
    out.emplace_back(QStringLiteral("consent_share"), flag(m_share.on));
    out.emplace_back(QStringLiteral("consent_verify"), flag(m_verify.on));
    return out;
}

QCoro::Task<void> MatriPublishScreen::save() {
    QPointer<MatriPublishScreen> self(this);
    QPointer<EventsStore> store = m_store;
    if (!store)
        co_return;
    // Set before the wait and drawn at once, so the button is disabled for as long as the upload
    // runs.
    m_busy = true;
    draw();
    UploadFiles files;
    // The photo goes along only when a new file was chosen.
    if (m_photo->file())
        files.emplace_back(QStringLiteral("photo"), *m_photo->file());
    const PostOutcome outcome = co_await postOutcome(
        store->session()->api()->uploadForReply(kPost + pathSegment(m_source), values(), std::move(files)));
    if (!self)
        co_return;
    m_busy = false;
    draw();
    // After an error the page stays open with what was entered, and the button is enabled again,
    // so the user can correct the form and send it once more.
    if (outcome.error) {
        snack(this, *outcome.error, true);
        co_return;
    }
    snack(this,
          t(QStringLiteral("Saved. A new profile is shown to other families after KELDRA approves it.")));
    // Only a page that is still on top closes itself; one opened over it during the upload stays.
    if (Navigator *nav = Navigator::of(this); nav && nav->top() == this)
        nav->pop();
}

QCoro::Task<void> MatriPublishScreen::pickDate() {
    QPointer<MatriPublishScreen> self(this);
    TextField *dob = nullptr;
    for (auto &[key, field] : m_texts)
        if (key == QLatin1String("dob"))
            dob = field;
    const QDate today = appClock().today();
    const QDate written = QDate::fromString(dob->text().trimmed(), Qt::ISODate);
    // The picker opens at the date already in the field, or on 1 January 25 years back when the
    // field does not hold a valid one. In 2025 that is 2000-01-01, and the range begins at
    // 1935-01-01.
    const QDate at = written.isValid() ? written : QDate(today.year() - 25, 1, 1);
    QString title = t(QStringLiteral("Date of birth"));
    const std::optional<QDate> day =
        co_await chooseDate(this, std::move(title), QDate(today.year() - 90, 1, 1), today, at);
    // A cancelled picker gives no day and leaves the field as it was. The screen is checked first,
    // because the field belongs to it and is gone when the screen is.
    if (self && day)
        dob->setText(ymd(*day));
}
