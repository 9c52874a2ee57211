#pragma once

#include "core/matri/profile_picture.h"

#include <QWidget>

class NetPicture;
class QLabel;

// The picture of a profile in a box of a fixed size with rounded corners: the photo from the
// network cropped to fill, "👤" when it cannot be loaded; without a photo a tinted box with the
// bride or groom sign and, when the photo is shown only after acceptance, a note under it.
class ProfilePhoto : public QWidget {
    Q_OBJECT
public:
    // box: the size with a photo; plainHeight: the box's height without one.
    ProfilePhoto(QSize box, int plainHeight, qreal signPixels, QWidget *parent = nullptr);

    void show(const ProfilePicture &picture);
    void retranslate();

    bool hasPhoto() const { return !m_photo.isEmpty(); }

private:
    class Box;

    QSize m_boxSize;
    int m_plainHeight;
    Box *m_box;
    NetPicture *m_picture;
    QLabel *m_later;
    QString m_photo;
    bool m_pictureFailed = false;
};
