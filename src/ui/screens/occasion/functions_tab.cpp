/*
 * Lists an occasion's functions as cards, with a section for things that belong to no function and
 * a button that adds a function from the library. draw() remembers which occasion is shown and
 * redraws the cards and the section from the document it is given. Adding works apart from that:
 * it reads the store's current document, asks in a dialog and posts the answer, without touching
 * the cards.
 */
#include "ui/screens/occasion/functions_tab.h"

#include "core/i18n/i18n.h"
#include "core/library/programme_library.h"
#include "core/occ/occ.h"
#include "core/util/log.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/occasion/add_function_dialog.h"
#include "ui/screens/occasion/item_list.h"
#include "ui/screens/occasion/occasion_ui.h"
#include "ui/screens/occasion/tab_parts.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"
#include "ui/widgets/section_card.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FunctionsTab::FunctionsTab(QWidget *parent)
    : OccasionTab(parent)
    , m_column(
          ScrollColumn::fill(this, QStringLiteral("functionsScroll"), ScrollColumn::Backdrop::None)->column())
    , m_cards(m_column) {
    setObjectName(QStringLiteral("functionsTab"));
    QWidget *content = m_column->parentWidget();
    m_otherItems = new ItemList;
    m_other = new SectionCard(QString(), m_otherItems, QString(), content);
    m_other->setObjectName(QStringLiteral("functionsOther"));
    m_other->hide();
    onLanguage(m_other, [card = m_other] {
        card->setTitle(QStringLiteral("🧺 ") + t(QStringLiteral("Other things to get")));
    });
    m_column->addWidget(m_other);

    m_add = pushButton(QStringLiteral("functionsAdd"), ButtonKind::Filled, QStringLiteral("add"),
                       QStringLiteral("Add a programme / function"), content);
    m_column->addWidget(m_add, 0, Qt::AlignLeft);
    QLabel *note = mutedLabel(QStringLiteral("functionsNote"), TextSize::Small, content);
    liveText(note, QStringLiteral(
                       "Pick one from your library — its rites, timings, participants, samagri and "
                       "preparation tasks all come in — or make a new one. Whatever you add or change is "
                       "kept in your library for next time."));
    m_column->addWidget(note);
    m_column->addStretch(1);
    connect(m_add, &QPushButton::clicked, this, [this] { addFunction(); });
}

void FunctionsTab::draw(const Occ &occ) {
    m_occasion = OccasionRef(occ);
    m_cards.draw(occ, readFunctions(occ.doc()), [this](const Occ &o, const Function &function) {
        return new FunctionCard(o, function, m_column->parentWidget());
    });
    // A card passes its function's name here; std::nullopt asks for the things without one. The
    // same list decides whether the section is seen, so an empty one is hidden along with its
    // title.
    const std::vector<ItemLine> loose = readSamagri(occ, std::nullopt);
    m_otherItems->draw(m_occasion, std::nullopt, loose);
    m_other->setVisible(!loose.empty());
}

// Ends quietly when there is no store or no document, when the dialog throws, when it closes
// without an answer, or when the tab is no longer shown. The document is used only to open the
// dialog and not after the wait.
QCoro::Task<void> FunctionsTab::addFunction() {
    EventsStore *store = m_occasion.store();
    const json::object *doc = store ? store->occasion(m_occasion.id()) : nullptr;
    if (!doc)
        co_return;
    const QPointer<QWidget> guard(this);
    // Copied before the wait, so the answer goes to the occasion it was asked for even if draw()
    // has since put another in m_occasion.
    const OccasionRef occasion = m_occasion;
    std::optional<Fields> answer;
    try {
        answer = co_await addFunctionDialog(this, library::programmes(*doc));
    } catch (...) {
        qCDebug(lcApp) << "the dialog failed to open:" << caughtText();
        co_return;
    }
    if (!answer || !stillShown(guard))
        co_return;
    // The answer goes as it is: the service copies the programme in and keeps it in the library.
    occasion.post(this, QStringLiteral("function-add"), std::move(*answer));
}
