#include "ui/i18n/lang_menu.h"

#include "core/i18n/i18n.h"
#include "ui/i18n/live_text.h"
#include "ui/theme/colors.h"
#include "ui/theme/icons.h"

#include <QActionGroup>
#include <QMenu>

namespace {
constexpr int kEntryHeight = 48;
constexpr int kIconSize = 22;
} // namespace

LangMenu::LangMenu(QWidget *parent)
    : QToolButton(parent)
    , m_group(new QActionGroup(this)) {
    setObjectName(QStringLiteral("langMenu"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIcon(::icon(QStringLiteral("translate"), colors::onSurface));
    setIconSize(QSize(kIconSize, kIconSize));
    prepareIconPixmap(QStringLiteral("translate"), kIconSize, colors::onSurface, devicePixelRatioF());
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }"));
    onLanguage(this, [this] {
        const QString name = t(QStringLiteral("Language"));
        setToolTip(name);
        setAccessibleName(name);
    });

    // The entries are made when the menu first opens: until then no label in another script is
    // measured, and no font for it is looked for.
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("langMenuList"));
    // One column that scrolls when the page shows less than the whole list (a zoomed page, a
    // short window), rather than columns side by side that run past the page's edge. The entry
    // under the pointer is tinted as in every menu.
    menu->setStyleSheet(
        QStringLiteral("QMenu { menu-scrollable: 1; }"
                       "QMenu::item { padding: 0px 24px; min-height: %1px; max-height: %1px; }"
                       "QMenu::item:selected { background: %2; color: %3; border-radius: 8px; }")
            .arg(kEntryHeight)
            .arg(colors::accentAt(0.10).name(QColor::HexArgb), colors::accent.name()));
    m_group->setExclusive(true);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        if (menu->isEmpty())
            fillMenu(menu);
        menu->setActiveAction(m_group->checkedAction());
    });
    setMenu(menu);
    connect(&appLang(), &AppLang::changed, this, &LangMenu::markCurrent);
}

void LangMenu::fillMenu(QMenu *menu) {
    for (const Language &lang : languages()) {
        const QString code = QString::fromLatin1(lang.code);
        QAction *entry = menu->addAction(QString::fromUtf8(lang.label));
        entry->setCheckable(true);
        entry->setData(code);
        m_group->addAction(entry);
        connect(entry, &QAction::triggered, this, [code] { setLang(code); });
    }
    markCurrent();
}

void LangMenu::markCurrent() {
    for (QAction *entry : m_group->actions())
        entry->setChecked(entry->data().toString() == appLang().code());
}
