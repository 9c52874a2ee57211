/*
 * Shows the matrimony terms as one scrolling page in the current language. The sections are kept
 * untranslated, so a language change can run them through t() again: draw sets the title and has
 * the DocPart replace its content with what makeTerms builds.
 */
#include "ui/screens/matrimony/matri_terms_screen.h"

#include "core/i18n/i18n.h"
#include "ui/i18n/live_text.h"
#include "ui/screens/matrimony/doc_part.h"
#include "ui/widgets/scroll_column.h"
#include "ui/widgets/text_labels.h"

#include <QLabel>
#include <QVBoxLayout>

MatriTermsScreen::MatriTermsScreen(std::vector<TermsSection> terms, QWidget *parent)
    : Page(parent)
    , m_terms(std::move(terms))
    , m_part(new DocPart) {
    setObjectName(QStringLiteral("matriTermsScreen"));
    QVBoxLayout *column =
        ScrollColumn::fill(this, QStringLiteral("termsScroll"), ScrollColumn::Backdrop::Page)->column();
    // The part was made without a parent; adding it to the column gives it one.
    column->addWidget(m_part);
    column->addStretch(1);
    // draw is called from nowhere else, so the title and the text both depend on this
    // registration.
    onLanguage(this, [this] { draw(); });
}

// The terms are made anew in each language.
void MatriTermsScreen::draw() {
    setTitle(QStringLiteral("📜 ") + t(QStringLiteral("KELDRA Matrimony Terms")));
    // The key passed to draw below is the same empty one each time, so without forgetting, the
    // part would take its content as unchanged and keep the former language.
    m_part->forget();
    m_part->draw({}, [this] { return makeTerms(); });
}

// Builds a fresh widget for the part to take over. A section without lines still gets its heading,
// and with no sections the closing note stands alone.
QWidget *MatriTermsScreen::makeTerms() const {
    auto *terms = new QWidget;
    auto *column = new QVBoxLayout(terms);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const TermsSection &section : m_terms) {
        QLabel *heading = textLabel(QStringLiteral("termsHeading"), TextSize::Headline, 800);
        heading->setText(t(section.title));
        heading->setContentsMargins(0, 10, 0, 2);
        column->addWidget(heading);
        for (const QString &line : section.lines) {
            QLabel *label = textLabel(QStringLiteral("termsLine"), TextSize::Title);
            label->setText(QStringLiteral("• ") + t(line));
            column->addWidget(label);
        }
    }
    QLabel *note = mutedLabel(QStringLiteral("termsNote"), TextSize::Body);
    note->setText(t(QStringLiteral("These terms are part of the platform Terms & Conditions.")));
    note->setContentsMargins(0, 14, 0, 0);
    column->addWidget(note);
    return terms;
}
