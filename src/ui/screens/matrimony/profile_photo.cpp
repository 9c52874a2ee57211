#include "ui/screens/matrimony/profile_photo.h"

#include "core/i18n/i18n.h"
#include "core/util/data.h"
#include "ui/theme/colors.h"
#include "ui/theme/hud_theme.h"
#include "ui/widgets/net_picture.h"
#include "ui/widgets/text_labels.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

// The rounded tinted box with a sign in its middle, under the picture.
class ProfilePhoto::Box : public QWidget {
public:
    Box(qreal signPixels, QWidget *parent)
        : QWidget(parent)
        , m_signPixels(signPixels) {
        setAccessibleName(QStringLiteral("👤"));
    }

    void setSign(const QString &sign) {
        m_sign = sign;
        setAccessibleName(sign);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(clip, colors::withOpacity(colors::accent, 0.12));
        p.setFont(hudFont(m_signPixels));
        p.setPen(colors::onSurface);
        p.drawText(rect(), Qt::AlignCenter, m_sign);
    }

private:
    qreal m_signPixels;
    QString m_sign;
};

ProfilePhoto::ProfilePhoto(QSize box, int plainHeight, qreal signPixels, QWidget *parent)
    : QWidget(parent)
    , m_boxSize(box)
    , m_plainHeight(plainHeight)
    , m_box(new Box(signPixels, this))
    , m_picture(new NetPicture(m_box))
    , m_later(mutedLabel(QStringLiteral("photoLater"), TextSize::Small)) {
    setObjectName(QStringLiteral("profilePhoto"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_box, 0, Qt::AlignHCenter);
    m_later->setAlignment(Qt::AlignHCenter);
    m_later->setFixedWidth(box.width()); // wrapped at the box's width, its height follows
    column->addWidget(m_later, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_picture->setObjectName(QStringLiteral("profilePicture"));
    m_picture->setFit(NetPicture::Fit::Fill);
    m_picture->setGeometry(QRect(QPoint(), box));
    // A picture that cannot be loaded leaves the box with the person sign.
    connect(m_picture, &NetPicture::failed, this, [this] {
        m_pictureFailed = true;
        m_picture->hide();
        m_box->setSign(QStringLiteral("👤"));
    });
    retranslate();
}

void ProfilePhoto::show(const ProfilePicture &picture) {
    const QString &photo = picture.photo;
    const bool female = picture.female;
    m_box->setSign(photo.isEmpty() ? (female ? QStringLiteral("👰") : QStringLiteral("🤵"))
                                   : QStringLiteral("👤"));
    m_box->setFixedSize(photo.isEmpty() ? QSize(m_boxSize.width(), m_plainHeight) : m_boxSize);
    m_later->setVisible(photo.isEmpty() && picture.later);
    if (photo != m_photo) {
        m_photo = photo;
        m_pictureFailed = false;
        if (!photo.isEmpty())
            m_picture->setSource(photo);
    }
    // The picture covers the box: without a photo (or with one that failed) it must not show, or
    // the sign under it is hidden.
    m_picture->setVisible(!photo.isEmpty() && !m_pictureFailed);
}

void ProfilePhoto::retranslate() {
    m_later->setText(t(QStringLiteral("Photo after acceptance")));
}
