/*
 * Small building blocks for occasion rows: showing or hiding a part, a close button, a post that
 * holds its button busy, and a panel with its column.
 */
#include "ui/screens/occasion/tab_parts.h"

#include "ui/theme/colors.h"
#include "ui/theme/hud_panel.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/while_busy.h"

#include <QVBoxLayout>

void setShown(QWidget *part, bool shown) {
    if (shown && !part->isHidden())
        return;
    // Hiding is always passed on, even for a part that is already hidden.
    part->setVisible(shown);
}

GlyphButton *closeButton(const QString &objectName, QWidget *parent) {
    auto *button = new GlyphButton(QStringLiteral("close"), QString(), parent, 18, colors::muted);
    button->setObjectName(objectName);
    return button;
}

QCoro::Task<void> postWhileBusy(QPointer<QAbstractButton> button, OccasionRef occasion, QString path,
                                Fields form) {
    // The QPointer turns null if the button is destroyed; a null or disabled button ends here
    // without a post.
    if (!button || !button->isEnabled())
        co_return;
    co_await whileBusy(button, occasion.post(button, path, std::move(form)));
}

QVBoxLayout *panelColumn(QWidget *row, qreal strength, QMargins inner, int spacing) {
    auto *outer = new QVBoxLayout(row);
    outer->setContentsMargins(0, 0, 0, 0);
    // Qt's parent chain owns the panel and both layouts, so the caller deletes nothing.
    auto *panel = new HudPanel(strength, std::nullopt, row);
    panel->setContentsMargins(inner);
    outer->addWidget(panel);
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}
