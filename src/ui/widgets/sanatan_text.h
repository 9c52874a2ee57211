#pragma once

#include "ui/widgets/measured_label.h"

#include <QRegularExpression>
#include <QString>

#include <optional>

// The exercise emoji drawn as pictures: one base emoji with its optional skin tone, sign and
// direction, as one match.
const QRegularExpression &sanatanEmoji();

// The picture name for a matched emoji sequence ("health" for any base not in the table).
QString sanatanPicture(const QString &match);

// The resource path of a picture name.
QString sanatanPicturePath(const QString &name);

// Rich text for a text holding exercise emoji: the runs between them escaped, each emoji an
// inline picture of the given size; none when the text holds no such emoji.
std::optional<QString> sanatanSpan(const QString &text, qreal pictureSize);

// A label whose exercise emoji are drawn as pictures; every other character is shown as
// plain text, never read as markup. Its style is the widget's font (and palette).
class SanatanText : public MeasuredLabel {
    Q_OBJECT
public:
    explicit SanatanText(const QString &text = {}, QWidget *parent = nullptr);

    // The text as given (QLabel::text() holds the built rich text when there are pictures).
    const QString &sourceText() const { return m_source; }
    void setSourceText(const QString &text);
    bool hasPictures() const { return textFormat() == Qt::RichText; }
    // The size of each picture: 1.3 times the font's size in pixels.
    qreal pictureSize() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();

    QString m_source;
};
