#include "ui/screens/matrimony/matri_terms_screen.h"

#include "core/i18n/i18n.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/matrimony/matri_ui.h"
#include "ui/theme/hud_background.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

MatriTermsScreen::MatriTermsScreen(json::array terms, QWidget *parent)
    : Page(parent)
    , m_terms(std::move(terms))
    , m_column(new QVBoxLayout) {
    setObjectName(QStringLiteral("matriTermsScreen"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("termsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget;
    content->setLayout(m_column);
    m_column->setContentsMargins(16, 12, 16, 24);
    m_column->setSpacing(6);
    scroll->setWidget(content);
    outer->addWidget(new HudBackground(scroll));
    onLanguage(this, [this] { draw(); });
}

void MatriTermsScreen::draw() {
    setTitle(QStringLiteral("📜 ") + t(QStringLiteral("KELDRA Matrimony Terms")));
    clearLayout(m_column);
    for (const json::value &section : m_terms) {
        if (!section.is_array() || section.get_array().empty())
            continue; // a section that does not read is left out
        const json::array &parts = section.get_array();
        QLabel *heading = matriLine(QStringLiteral("termsHeading"), 15.5, {}, 800);
        heading->setText(t(jsontext::textOf(parts[0])));
        heading->setContentsMargins(0, 10, 0, 2);
        m_column->addWidget(heading);
        if (parts.size() < 2 || !parts[1].is_array())
            continue;
        for (const json::value &line : parts[1].get_array()) {
            QLabel *label = matriLine(QStringLiteral("termsLine"), 13.5);
            label->setText(QStringLiteral("• ") + t(jsontext::textOf(line)));
            m_column->addWidget(label);
        }
    }
    QLabel *note = mutedLine(QStringLiteral("termsNote"), 11);
    note->setText(t(QStringLiteral("These terms are part of the platform Terms & Conditions.")));
    note->setContentsMargins(0, 14, 0, 0);
    m_column->addWidget(note);
    m_column->addStretch(1);
}
