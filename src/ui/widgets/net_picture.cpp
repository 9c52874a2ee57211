#include "ui/widgets/net_picture.h"

#include "ui/theme/colors.h"
#include "ui/widgets/net_picture_loader.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

class PictureAccessible final : public QAccessibleWidget {
public:
    explicit PictureAccessible(NetPicture *picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}
    QAccessible::Role role() const override {
        return picture()->isClickable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override {
        return picture()->isClickable() ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString &name) override {
        if (name == pressAction() && picture()->isClickable())
            Q_EMIT picture()->clicked();
    }

private:
    NetPicture *picture() const { return static_cast<NetPicture *>(widget()); }
};

QAccessibleInterface *pictureFactory(const QString &className, QObject *object) {
    if (className == QLatin1String("NetPicture") && object && object->isWidgetType())
        return new PictureAccessible(static_cast<NetPicture *>(object));
    return nullptr;
}

} // namespace

NetPicture::NetPicture(QWidget *parent)
    : QWidget(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(pictureFactory);
        return true;
    }();
    Q_UNUSED(installed);
    NetPictureLoader &loader = NetPictureLoader::instance();
    connect(&loader, &NetPictureLoader::loaded, this, [this](const QUrl &url, const QImage &image) {
        if (url == m_url)
            take(image);
    });
    connect(&loader, &NetPictureLoader::failed, this, [this](const QUrl &url) {
        if (url == m_url)
            fail();
    });
}

void NetPicture::setSource(const QString &text) {
    m_url = QUrl(text.trimmed());
    m_image = QImage();
    m_failed = false;
    NetPictureLoader &loader = NetPictureLoader::instance();
    if (const QImage image = loader.cached(m_url); !image.isNull())
        take(image);
    else
        loader.load(m_url);
    update();
}

void NetPicture::setNaturalHeight(bool natural) {
    m_natural = natural;
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(natural);
    setSizePolicy(policy);
    updateGeometry();
}

void NetPicture::setClickable(bool clickable) {
    m_clickable = clickable;
    setCursor(clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(clickable ? Qt::StrongFocus : Qt::NoFocus);
}

int NetPicture::heightForWidth(int width) const {
    if (m_image.isNull())
        return 110;
    const int own = m_image.height();
    return m_image.width() > width ? int(qint64(own) * width / m_image.width()) : own;
}

QSize NetPicture::sizeHint() const {
    if (m_image.isNull())
        return {110, 110};
    return m_image.size().boundedTo(QSize(520, 520));
}

void NetPicture::take(const QImage &image) {
    m_image = image;
    m_failed = false;
    setVisible(true);
    updateGeometry();
    update();
    Q_EMIT ready();
}

void NetPicture::fail() {
    m_failed = true;
    if (m_hideOnFailure)
        setVisible(false);
    update();
    Q_EMIT failed();
}

void NetPicture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    if (m_round)
        clip.addEllipse(QRectF(rect()));
    else
        clip.addRoundedRect(QRectF(rect()), 8, 8);
    p.setClipPath(clip);
    if (m_image.isNull()) {
        p.fillRect(rect(), colors::highest);
        return;
    }
    const QSize target = m_image.size().scaled(size(), m_fit == Fit::Fill ? Qt::KeepAspectRatioByExpanding
                                                                          : Qt::KeepAspectRatio);
    QRect box(QPoint(), target);
    box.moveCenter(rect().center());
    p.drawImage(box, m_image);
}

void NetPicture::mouseReleaseEvent(QMouseEvent *event) {
    if (m_clickable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void NetPicture::keyPressEvent(QKeyEvent *event) {
    if (m_clickable && (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return)) {
        Q_EMIT clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}
