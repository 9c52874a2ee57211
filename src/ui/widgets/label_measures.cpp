#include "ui/widgets/label_measures.h"

#include "build_config.h"
#include "core/platform/app_dirs.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QThreadPool>

namespace {

// What the file starts with: its kind and layout, then the toolkit and the build that measured.
constexpr quint32 kMagic = 0x4b4c4d53; // "KLMS"
constexpr quint32 kLayout = 1;
// A few thousand measures at most, before the table starts afresh; a kept file is no larger.
constexpr qsizetype kMostMeasures = 4096;
constexpr qint64 kMostBytes = 4 * 1024 * 1024;
// How long after the last use of an earlier measure, or the last change, the start counts as
// settled.
constexpr int kSettleMs = 2000;

QString measuredBy() {
    return QString::fromLatin1(qVersion()) + QLatin1Char('/') + QString::number(buildconfig::appBuild);
}

// Writes bytes to path, unless a write made later got there first.
void save(const QString &path, const QByteArray &bytes, quint64 made) {
    static QMutex writing;
    static quint64 written = 0;
    const QMutexLocker locked(&writing);
    if (made < written)
        return;
    written = made;
    makeOwnerOnlyFolder(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(bytes);
    file.commit();
}

} // namespace

LabelMeasures &LabelMeasures::shared() {
    static LabelMeasures *const measures = [] {
        auto *made = new LabelMeasures;
        if (QCoreApplication *app = QCoreApplication::instance()) {
            made->setParent(app);
            connect(app, &QCoreApplication::aboutToQuit, made, [made] {
                made->m_settling.stop();
                made->m_checking.stop();
                made->write(true);
            });
        }
        made->m_settling.setSingleShot(true);
        made->m_settling.setInterval(kSettleMs);
        connect(&made->m_settling, &QTimer::timeout, made, [made] { made->m_checking.start(); });
        connect(&made->m_checking, &QTimer::timeout, made, &LabelMeasures::checkNext);
        return made;
    }();
    return *measures;
}

void LabelMeasures::keepAt(const QString &path) {
    m_path = path;
    m_sizes.clear();
    m_heights.clear();
    m_checks.clear();
    m_changed = false;
    m_reading = {};
    if (!path.isEmpty())
        m_reading = std::async(std::launch::async, &LabelMeasures::readFile, path);
}

LabelMeasures::Tables LabelMeasures::readFile(const QString &path) {
    Tables tables;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.size() <= kMostBytes && !read(file.readAll(), tables))
        tables = {};
    return tables;
}

void LabelMeasures::arrive() {
    if (!m_reading.valid())
        return;
    Tables tables = m_reading.get();
    m_sizes = std::move(tables.sizes);
    m_heights = std::move(tables.heights);
}

template <typename T>
std::optional<LabelMeasures::Found<T>> LabelMeasures::find(const QHash<QString, Kept<T>> &table,
                                                           const QString &key) {
    arrive();
    const auto it = table.constFind(key);
    if (it == table.constEnd())
        return std::nullopt;
    return Found<T>{it->value, it->earlier};
}

void LabelMeasures::checkLater(Check check) {
    m_checks.push_back(std::move(check));
    m_settling.start();
}

template <typename T>
bool LabelMeasures::keep(QHash<QString, Kept<T>> &table, const QString &key, const T &value, bool earlier) {
    arrive();
    if (table.size() >= kMostMeasures)
        table.clear();
    const auto it = table.constFind(key);
    const bool changed = it == table.constEnd() || !(it->value == value);
    const bool replaced = changed && it != table.constEnd() && it->earlier;
    table.insert(key, Kept<T>{value, earlier});
    if (changed) {
        m_changed = true;
        if (!m_path.isEmpty())
            m_settling.start();
    }
    if (replaced)
        dropEarlier();
    return replaced;
}

std::optional<LabelMeasures::Found<LabelMeasures::Sizes>> LabelMeasures::sizes(const QString &key) {
    return find(m_sizes, key);
}

bool LabelMeasures::setSizes(const QString &key, const Sizes &sizes) {
    return keep(m_sizes, key, sizes);
}

std::optional<LabelMeasures::Found<int>> LabelMeasures::height(const QString &key) {
    return find(m_heights, key);
}

QString LabelMeasures::heightKey(int width, const QString &key) {
    return QString::number(width) + QLatin1Char('|') + key;
}

bool LabelMeasures::setHeight(const QString &key, int height, bool earlier) {
    return keep(m_heights, key, height, earlier);
}

void LabelMeasures::dropEarlier() {
    m_sizes.removeIf([](const auto &kept) { return kept.value().earlier; });
    m_heights.removeIf([](const auto &kept) { return kept.value().earlier; });
    m_changed = true;
}

bool LabelMeasures::runNextCheck() {
    if (m_checks.empty())
        return false;
    const Check check = std::move(m_checks.front());
    m_checks.pop_front();
    check();
    return true;
}

void LabelMeasures::checkNext() {
    if (runNextCheck())
        return;
    m_checking.stop();
    write(false);
}

void LabelMeasures::settle() {
    m_settling.stop();
    m_checking.stop();
    while (runNextCheck()) {
    }
    write(true);
}

QByteArray LabelMeasures::written(const Tables &tables) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kMagic << kLayout << measuredBy();
    out << quint32(tables.sizes.size());
    for (auto it = tables.sizes.constBegin(); it != tables.sizes.constEnd(); ++it)
        out << it.key() << it->value.hint << it->value.minimum << it->value.oneLine;
    out << quint32(tables.heights.size());
    for (auto it = tables.heights.constBegin(); it != tables.heights.constEnd(); ++it)
        out << it.key() << qint32(it->value);
    return bytes;
}

bool LabelMeasures::read(const QByteArray &bytes, Tables &into) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint32 layout = 0;
    QString by;
    in >> magic >> layout >> by;
    if (in.status() != QDataStream::Ok || magic != kMagic || layout != kLayout || by != measuredBy())
        return false;
    quint32 count = 0;
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok && i < kMostMeasures; ++i) {
        QString key;
        Sizes sizes;
        in >> key >> sizes.hint >> sizes.minimum >> sizes.oneLine;
        into.sizes.insert(key, Kept<Sizes>{sizes, true});
    }
    in >> count;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok && i < kMostMeasures; ++i) {
        QString key;
        qint32 height = 0;
        in >> key >> height;
        into.heights.insert(key, Kept<int>{int(height), true});
    }
    return in.status() == QDataStream::Ok && in.atEnd();
}

void LabelMeasures::write(bool now) {
    arrive();
    if (!m_changed || m_path.isEmpty())
        return;
    m_changed = false;
    const quint64 made = ++m_writes;
    // The tables are shared with the thread, not copied: a later change copies them here.
    Tables tables{m_sizes, m_heights};
    if (now)
        save(m_path, written(tables), made);
    else
        QThreadPool::globalInstance()->start(
            [path = m_path, tables = std::move(tables), made] { save(path, written(tables), made); });
}
