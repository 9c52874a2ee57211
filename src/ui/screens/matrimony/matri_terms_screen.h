#pragma once

#include "core/util/json_text.h"
#include "ui/nav/page.h"

class DocPart;

// The terms of the matrimony platform: each section's title over its lines, then the note that
// they are part of the platform's terms. The sections are lists [title, list of lines].
class MatriTermsScreen : public Page {
    Q_OBJECT
public:
    explicit MatriTermsScreen(json::array terms, QWidget *parent = nullptr);

private:
    void draw();
    QWidget *makeTerms() const;

    json::array m_terms;
    DocPart *m_part;
};
