#include "ui/widgets/avatar.h"

#include "ui/theme/hud_theme.h"
#include "ui/widgets/net_picture.h"
#include "ui/widgets/plain_label.h"

#include <QLabel>
#include <QStackedLayout>

Avatar::Avatar(int size, QWidget *parent)
    : QWidget(parent)
    , m_picture(new NetPicture)
    , m_emoji(plainLabel({}, nullptr, LabelWrap::OneLine)) {
    setFixedSize(size, size);
    auto *stack = new QStackedLayout(this);
    stack->setStackingMode(QStackedLayout::StackAll);
    m_picture->setRound(true);
    m_picture->setFit(NetPicture::Fit::Fill);
    m_picture->setHiddenOnFailure(true);
    m_emoji->setAlignment(Qt::AlignCenter);
    m_emoji->setFont(hudFont(size * 0.5));
    m_emoji->setAccessibleName(QString());
    stack->addWidget(m_emoji);
    stack->addWidget(m_picture);
    connect(m_picture, &NetPicture::ready, m_emoji, &QWidget::hide);
    connect(m_picture, &NetPicture::failed, m_emoji, &QWidget::show);
}

void Avatar::setPhoto(const QString &photo, const QString &emoji) {
    m_emoji->setText(emoji);
    if (photo == m_photo)
        return;
    m_photo = photo;
    m_emoji->setVisible(photo.isEmpty());
    m_picture->setVisible(!photo.isEmpty());
    if (!photo.isEmpty())
        m_picture->setSource(photo);
}

QString Avatar::emoji() const {
    return m_emoji->text();
}
