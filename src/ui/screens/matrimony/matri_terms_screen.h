#pragma once

#include "core/matri/terms_section.h"
#include "ui/nav/page.h"

class DocPart;

// The terms of the matrimony platform: each section's title over its lines, then the note that
// they are part of the platform's terms.
class MatriTermsScreen : public Page {
    Q_OBJECT
public:
    explicit MatriTermsScreen(std::vector<TermsSection> terms, QWidget *parent = nullptr);

private:
    void draw();
    QWidget *makeTerms() const;

    std::vector<TermsSection> m_terms;
    DocPart *m_part;
};
