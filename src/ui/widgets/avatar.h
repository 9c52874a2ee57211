#pragma once

#include <QString>
#include <QWidget>

class NetPicture;
class QLabel;

// A round picture of a person from the network, or a stand-in emoji when there is none (or it
// fails to load).
class Avatar : public QWidget {
    Q_OBJECT
public:
    explicit Avatar(int size = 44, QWidget *parent = nullptr);

    // The photo's address (empty for none) and the emoji shown without one.
    void setPhoto(const QString &photo, const QString &emoji);
    const QString &photo() const { return m_photo; }
    QString emoji() const;

private:
    NetPicture *m_picture;
    QLabel *m_emoji;
    QString m_photo;
};
