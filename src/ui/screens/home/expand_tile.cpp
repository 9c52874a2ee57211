/*
 * Builds a card whose body widget is shown or hidden by a clickable head. The head holds the open
 * state, and its toggled signal drives render, which shows the body and picks the chevron. Drawing
 * the body's rows can be put off: drawBody keeps the callback while the tile is closed and
 * undrawn, and render runs it on the first opening.
 */
#include "ui/screens/home/expand_tile.h"

#include "ui/theme/colors.h"
#include "ui/theme/glyph_label.h"
#include "ui/widgets/expand_head.h"
#include "ui/widgets/text_labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

ExpandTile::ExpandTile(bool expanded, QWidget *parent)
    : HudPanel(0.35, std::nullopt, parent)
    , m_head(new ExpandHead(expanded, this))
    , m_title(titleLabel(QStringLiteral("tileTitle")))
    , m_subtitle(mutedLabel(QStringLiteral("tileSubtitle")))
    , m_chevron(new GlyphLabel(QStringLiteral("expand_more"), 22, colors::muted, nullptr, 1.0))
    , m_body(new QWidget(this))
    , m_bodyLayout(new QVBoxLayout(m_body)) {
    setContentsMargins(4, 4, 4, 4);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_head->setObjectName(QStringLiteral("tileHead"));
    auto *row = new QHBoxLayout(m_head);
    row->setContentsMargins(12, 10, 12, 10);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    row->addWidget(m_chevron);
    column->addWidget(m_head);

    m_bodyLayout->setContentsMargins(8, 0, 8, 8);
    m_bodyLayout->setSpacing(4);
    column->addWidget(m_body);

    // An empty subtitle is hidden, so a tile without one keeps no blank line under its title.
    setSubtitle({});
    connect(m_head, &ExpandHead::toggled, this, &ExpandTile::render);
    // No toggled signal has come yet, so the starting state is applied by hand.
    render();
}

void ExpandTile::setTitle(const QString &title) {
    m_title->setText(title);
    setAccessibleName(title);
    m_head->setAccessibleName(title);
}

QString ExpandTile::title() const {
    return m_title->text();
}

void ExpandTile::setSubtitle(const QString &subtitle) {
    m_subtitle->setText(subtitle);
    m_subtitle->setVisible(!subtitle.isEmpty());
}

QString ExpandTile::subtitle() const {
    return m_subtitle->text();
}

bool ExpandTile::isExpanded() const {
    return m_head->isExpanded();
}

void ExpandTile::setExpanded(bool expanded) {
    m_head->setExpanded(expanded);
}

void ExpandTile::drawBody(std::function<void()> draw) {
    // Once drawn, a closed tile redraws at once, so its hidden rows do not go stale.
    if (!isExpanded() && !m_bodyDrawn) {
        m_waitingBody = std::move(draw);
        return;
    }
    m_waitingBody = {};
    m_bodyDrawn = true;
    draw();
}

void ExpandTile::keyBodyAfterHead() {
    // Rows made after the rest of the window come last in the keyboard's order: they are moved,
    // in their own order, to follow the head.
    QList<QWidget *> rows;
    // The focus chain is a ring, so the walk ends back at the head. Rows are collected first
    // because setTabOrder changes the chain being walked.
    for (QWidget *w = m_head->nextInFocusChain(); w != m_head; w = w->nextInFocusChain())
        if (m_body->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            rows.append(w);
    QWidget *previous = m_head;
    for (QWidget *row : rows) {
        QWidget::setTabOrder(previous, row);
        previous = row;
    }
}

void ExpandTile::render() {
    const bool expanded = isExpanded();
    if (expanded && m_waitingBody) {
        // The exchange leaves the member empty, so the same draw does not run again at the next
        // opening.
        drawBody(std::exchange(m_waitingBody, {}));
        keyBodyAfterHead();
    }
    m_body->setVisible(expanded);
    m_chevron->setGlyph(expanded ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
}
