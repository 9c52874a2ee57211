#pragma once

#include <QString>
#include <Qt>

#include <vector>

// Where a text field of the publishing form stands on the page.
enum class PublishPlace { About, Religion, Work, Page, Contact, Past, Health };

// One of the text fields of the publishing form, in the order they are filled and posted.
struct PublishText {
    const char *key;
    QString label; // English, shown through t
    PublishPlace place;
    int minLines = 1;
    int maxLines = 1;
    QString hint; // English, shown through t
    Qt::InputMethodHints keyboard = Qt::ImhNone;
};

// One of the choices of the form, in the order they are filled and posted.
struct PublishChoice {
    const char *key;
    QString label;
    const char *options; // the key of its list under "options"
    bool plain = false;  // a list of texts, each both value and text
};

const std::vector<PublishText> &publishTexts();
const std::vector<PublishChoice> &publishChoices();
