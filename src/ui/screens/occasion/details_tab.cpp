/*
 * Shows the facts of an occasion and offers three actions: change them, save the plan as a way,
 * delete the occasion. A drawing keeps a reference to the occasion and rebuilds the fact rows; the
 * actions fetch the document again from the store. They are coroutines that wait for a dialog or
 * the service, and the tab may be destroyed meanwhile, so each checks a QPointer to itself before
 * touching members again. Their posts all pass through act(), which turns an exception into a
 * failed result.
 */
#include "ui/screens/occasion/details_tab.h"

#include "core/i18n/i18n.h"
#include "core/occ/occ.h"
#include "core/occ/occasion_details.h"
#include "core/util/format.h"
#include "core/util/log.h"
#include "ui/i18n/live_text.h"
#include "ui/nav/navigator.h"
#include "ui/screens/occasion/details_tab_form.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/screen_links.h"
#include "ui/theme/button_look.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/theme/icons.h"
#include "ui/widgets/feedback.h"
#include "ui/widgets/plain_label.h"
#include "ui/widgets/section_card.h"
#include "ui/widgets/text_buttons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Compared with the typed word and also posted. It is not translated, so a translation of the
// field's label must keep DELETE as it is.
const QString kDeleteWord = QStringLiteral("DELETE");

// A column without margins of its own, for the content of a card.
QVBoxLayout *bare(QWidget *parent) {
    auto *layout = new QVBoxLayout(parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    return layout;
}

// The main day: the day and month, then the year.
QString mainDay(const OccasionDetails &details) {
    const std::optional<QString> &day = details.mainDate;
    // The year is the date's first four characters, so the date must begin with it.
    if (!day)
        return t(QStringLiteral("Not fixed yet"));
    return dmy(*day) + QLatin1Char(' ') + day->left(4);
}

QString sizeLabel(const QString &key, const Fields &sizes) {
    for (const auto &[value, label] : sizes)
        if (value == key)
            return label;
    // A size missing from the choices shows its raw key rather than nothing.
    return key;
}

// The way's key in the location the service answers, or nothing.
std::optional<QString> wayKey(const std::optional<QString> &location) {
    // The key runs up to a "?" or the end: "/occasions/ways/abc?saved=1" gives "abc". A missing
    // location becomes an empty string, which does not match.
    static const QRegularExpression pattern(QStringLiteral("/occasions/ways/([^?]+)"));
    const QRegularExpressionMatch match = pattern.match(location.value_or(QString()));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

// The one field of the deletion's form: the word to type.
std::vector<FieldSpec> confirmFields() {
    return {{.key = QStringLiteral("confirm"),
             .label = t(QStringLiteral("Type DELETE to confirm")),
             .required = true}};
}

// The deletion's post: the word, as typed.
Fields deleteForm() {
    return {{QStringLiteral("confirm"), kDeleteWord}};
}

} // namespace

DetailsTab::DetailsTab(QWidget *parent)
    : OccasionTab(parent) {
    setObjectName(QStringLiteral("detailsTab"));
    QVBoxLayout *column =
        ScrollColumn::fill(this, QStringLiteral("detailsScroll"), ScrollColumn::Backdrop::None)->column();
    // The widget that carries the scrolling column; the cards are created as its children.
    QWidget *content = column->parentWidget();

    auto *details = new QWidget;
    QVBoxLayout *detailsColumn = bare(details);
    m_facts = new QWidget(details);
    m_factRows = new QGridLayout(m_facts);
    m_factRows->setContentsMargins(0, 0, 0, 0);
    m_factRows->setHorizontalSpacing(16);
    // The values' column takes the spare width and the labels keep their own.
    m_factRows->setColumnStretch(1, 1);
    detailsColumn->addWidget(m_facts);
    m_change = pushButton(QStringLiteral("detailsChange"), ButtonKind::Filled, QStringLiteral("edit"),
                          QStringLiteral("Change"), details);
    detailsColumn->addWidget(m_change, 0, Qt::AlignLeft);
    m_details = new SectionCard(QString(), details, {}, content);
    m_details->setObjectName(QStringLiteral("detailsCard"));

    auto *way = new QWidget;
    QVBoxLayout *wayColumn = bare(way);
    QLabel *wayText = plainLabel(QStringLiteral("detailsWayText"), way);
    liveText(wayText,
             QStringLiteral("Save this plan — with all your changes — as your family's own way, to start "
                            "the next one from it."));
    wayColumn->addWidget(wayText);
    m_saveWay = pushButton(QStringLiteral("detailsSaveWay"), ButtonKind::Outlined, {}, {}, way);
    liveText(m_saveWay, QStringLiteral("Save as our way"));
    wayColumn->addWidget(m_saveWay, 0, Qt::AlignLeft);
    m_way = new SectionCard(QString(), way, {}, content);
    m_way->setObjectName(QStringLiteral("detailsWayCard"));

    auto *remove = new QWidget;
    QVBoxLayout *removeColumn = bare(remove);
    m_delete = pushButton(QStringLiteral("detailsDelete"), ButtonKind::Outlined, {}, {}, remove);
    setButtonColors(m_delete, {.text = colors::danger});
    liveText(m_delete, QStringLiteral("Delete"));
    removeColumn->addWidget(m_delete, 0, Qt::AlignLeft);
    m_remove = new SectionCard(QString(), remove, {}, content);
    m_remove->setObjectName(QStringLiteral("detailsDeleteCard"));

    column->addWidget(m_details);
    column->addWidget(m_way);
    column->addWidget(m_remove);
    column->addStretch(1);
    // The cards are made without titles and get them here, because two of them join an icon with a
    // translated text.
    onLanguage(this, [this] {
        m_details->setTitle(t(QStringLiteral("Details")));
        m_way->setTitle(QStringLiteral("📖 ") + t(QStringLiteral("Keep this as our way")));
        m_remove->setTitle(QStringLiteral("🗑️ ") + t(QStringLiteral("Delete this occasion")));
    });

    connect(m_change, &QPushButton::clicked, this, [this] { change(); });
    connect(m_saveWay, &QPushButton::clicked, this, [this] { saveWay(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteOccasion(); });
    // The fact rows hold finished strings, some with translated values, so a new language needs
    // them built again from the document.
    connect(&appLang(), &AppLang::changed, this, &DetailsTab::redraw);
}

// Only the reference is kept, not the Occ; later work asks the store for the document by id.
void DetailsTab::draw(const Occ &occ) {
    m_occasion = OccasionRef(occ);
    m_drawn = true;
    drawFacts(occ);
}

void DetailsTab::redraw() {
    EventsStore *store = m_occasion.store();
    // A language change can come before the first drawing or after the store is gone. An occasion
    // no longer in the store leaves the rows as they are.
    if (!m_drawn || !store)
        return;
    if (const json::object *doc = store->occasion(m_occasion.id()))
        draw(Occ(*doc, m_occasion.id(), store));
}

void DetailsTab::drawFacts(const Occ &occ) {
    // takeAt(0) gives null once the grid is empty, which ends the loop. A layout item does not own
    // its widget, so both are deleted, the widget first because it is reached through the item.
    while (QLayoutItem *item = m_factRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const OccasionDetails details = readOccasionDetails(occ.doc());
    // The choices come from the same document as the details, so the size key can be turned into
    // its label.
    const Fields sizes = sizeChoices(occ.doc());
    addFact(QStringLiteral("title"), t(QStringLiteral("Name of this occasion")), details.title);
    addFact(QStringLiteral("main_date"), t(QStringLiteral("The main day")), mainDay(details));
    addFact(QStringLiteral("city"), t(QStringLiteral("City / place")), details.city);
    addFact(QStringLiteral("size"), t(QStringLiteral("How big?")), sizeLabel(details.size, sizes));
    addFact(QStringLiteral("guests"), t(QStringLiteral("Guests (about)")), details.guestsEst);
    addFact(QStringLiteral("budget"), t(QStringLiteral("Total budget (₹)")), inr(details.budget));
    // A person's row shows only when the service sends the name.
    const auto person = [this](const QString &name, const QString &label,
                               const std::optional<QString> &value) {
        if (value)
            addFact(name, label, *value);
    };
    person(QStringLiteral("person1"), t(QStringLiteral("Whose occasion (name)")), details.person1);
    person(QStringLiteral("person2"), t(QStringLiteral("Second person (if any)")), details.person2);
    person(QStringLiteral("client"), t(QStringLiteral("Client (event planners)")), details.client);
    // The icon alone is this row's label; the value is translated, unlike the names and the city.
    if (details.tradition)
        addFact(QStringLiteral("tradition"), QStringLiteral("🗺️"), t(*details.tradition));
}

// Appends a row, so the order of the calls in drawFacts() is the order on screen. The name "city"
// gives the objects "detailLabel_city" and "detail_city".
void DetailsTab::addFact(const QString &name, const QString &label, const QString &value) {
    const int row = m_factRows->rowCount();
    auto *key = new QLabel(label, m_facts);
    key->setObjectName(QStringLiteral("detailLabel_") + name);
    // QLabel would otherwise guess the format and could read a text with tags as rich text.
    key->setTextFormat(Qt::PlainText);
    setHudRole(key, QStringLiteral("muted"));
    QLabel *shown = plainLabel(QStringLiteral("detail_") + name, m_facts);
    shown->setText(value);
    shown->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value's label is named after the fact, so a screen reader says what the value belongs
    // to.
    shown->setAccessibleName(label);
    shown->setAccessibleDescription(value);
    m_factRows->addWidget(key, row, 0, Qt::AlignLeft | Qt::AlignTop);
    m_factRows->addWidget(shown, row, 1);
}

// Opens the form with the store's current details, not those last drawn, and posts the answer.
QCoro::Task<void> DetailsTab::change() {
    EventsStore *store = m_occasion.store();
    const json::object *doc = store ? store->occasion(m_occasion.id()) : nullptr;
    if (!m_drawn || !doc)
        co_return;
    const Fields sizes = sizeChoices(*doc);
    // Everything needed from the document is taken out before the wait, since `doc` may not be
    // valid after it.
    Fields initial = detailsInitial(readOccasionDetails(*doc), sizes);
    const QPointer<DetailsTab> self(this);
    QString title = t(QStringLiteral("Details"));
    // Kept in a local because it is used again after the dialog, to put the answer in the form's
    // order.
    const std::vector<FieldSpec> fields = detailsFields(sizes);
    std::optional<Fields> answer;
    try {
        answer = co_await formDialog(this, std::move(title), fields, std::move(initial));
    } catch (...) {
        qCDebug(lcApp) << "the dialog failed to open:" << caughtText();
        co_return; // the dialog failed to open: nothing is posted
    }
    // Tested before anything else, as the tab may have gone while the dialog was open; no answer
    // means nothing to save.
    if (!self || !answer)
        co_return;
    // The answer is posted as the form gives it, without an act.
    showAfter(screenOf(this), act(QStringLiteral("details"), inFieldOrder(fields, *answer)),
              t(QStringLiteral("Saved.")));
}

// Posts a form for this occasion and gives back a result instead of throwing. Its callers switch
// their button on again after the wait, and an exception would skip that.
QCoro::Task<ActResult> DetailsTab::act(const QString &path, Fields form) const {
    EventsStore *store = m_occasion.store();
    if (!store)
        co_return ActResult{};
    // Static, so a reference to it stays valid through the wait below. With no document in the
    // store the post still goes out, by the occasion's id.
    static const json::object noDocument;
    const json::object *doc = store->occasion(m_occasion.id());
    try {
        co_return co_await Occ(doc ? *doc : noDocument, m_occasion.id(), store).act(path, std::move(form));
    } catch (...) {
        qCDebug(lcApi) << "an act on the details failed:" << caughtText();
        co_return ActResult{}; // reported as a failure without a text of its own
    }
}

QCoro::Task<void> DetailsTab::saveWay() {
    const QPointer<DetailsTab> self(this);
    // A second click while the way is being saved finds the button off: one way is saved.
    m_saveWay->setEnabled(false);
    const ActResult result = co_await act(QStringLiteral("save-way"), {});
    // The button below belongs to the tab, so the check has to come before it.
    if (!self)
        co_return;
    // Done before the result is examined, so the button works again after success and failure
    // alike.
    m_saveWay->setEnabled(true);
    const std::optional<QString> key = wayKey(result.location);
    // Without a key there is no way to open, whether the act failed or was answered otherwise, so
    // the result itself is shown.
    if (!key) {
        showResult(screenOf(this), result);
        co_return;
    }
    // The saved way opens in the way editor; nothing else is shown.
    const OccasionLinks links = occasionLinks(m_occasion.store(), m_occasion.id());
    Navigator *navigator = Navigator::of(this);
    // The link can be unset and can give no page; both are checked before the push.
    if (links.wayEditor && navigator)
        if (Page *editor = links.wayEditor(*key))
            navigator->push(editor);
}

// Asks for the word, posts the deletion, and only after a confirmed success drops the occasion
// from the store and closes the screen.
QCoro::Task<void> DetailsTab::deleteOccasion() {
    const QPointer<DetailsTab> self(this);
    QString title = t(QStringLiteral("Delete this occasion"));
    std::vector<FieldSpec> fields = confirmFields();
    std::optional<Fields> answer;
    try {
        answer = co_await formDialog(this, std::move(title), std::move(fields));
    } catch (...) {
        qCDebug(lcApp) << "the dialog failed to open:" << caughtText();
        co_return; // the dialog failed to open: nothing is posted
    }
    // The comparison respects case, so a value of "delete" ends here and nothing is posted.
    if (!self || !answer || fieldValue(*answer, QStringLiteral("confirm")) != kDeleteWord)
        co_return;
    // Switched off only now, so a cancelled dialog or a wrong word leaves the button usable.
    m_delete->setEnabled(false);
    const ActResult result = co_await act(QStringLiteral("delete"), deleteForm());
    if (!self)
        co_return;
    m_delete->setEnabled(true);
    // A queued deletion is not treated as done: the occasion stays in the store and the screen
    // stays open.
    if (!result.ok || result.queued) {
        showResult(screenOf(this), result);
        co_return;
    }
    EventsStore *store = m_occasion.store();
    if (store) {
        // The local copy goes first, then the home list is loaded again.
        store->dropOccasion(m_occasion.id());
        store->loadHome();
    }
    closeScreen();
}

// pop() takes off the top page, so it is called only while this tab's screen is that page. Another
// page opened over it during the wait is left alone.
void DetailsTab::closeScreen() {
    auto *screen = qobject_cast<Page *>(screenOf(this));
    Navigator *navigator = screen ? screen->navigator() : nullptr;
    if (navigator && navigator->top() == screen)
        navigator->pop();
}
