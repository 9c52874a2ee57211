#pragma once

#include "ui/widgets/section_card.h"

class QLabel;

// "How to write a way": one row per kind of line of a way's text, an example in gold monospace
// followed by what the line means. Its texts follow the language.
class WayHelpCard : public SectionCard {
    Q_OBJECT
public:
    explicit WayHelpCard(QWidget *parent = nullptr);

private:
    void drawTexts();

    QList<QLabel *> m_rows;
};
