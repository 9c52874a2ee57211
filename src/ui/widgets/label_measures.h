#pragma once

#include <QHash>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <future>
#include <optional>

// The sizes labels measured, by what they measured, shared by every label in the program and,
// once kept at a path, from one run to the next: a start then lays out the texts it showed
// before without measuring them again.
// - A measure read from an earlier run is used as it stands, and checked again when the start has
//   settled: the label that used it measures itself anew, and takes the new measure if the old
//   no longer holds (new fonts, say). The first measure found changed drops every other measure
//   of the earlier run not checked yet, and later labels measure themselves.
// - The measures are written when the start has settled and as the application quits, each time
//   only when something changed, for the owner alone.
class LabelMeasures : public QObject {
    Q_OBJECT
public:
    struct Sizes {
        QSize hint;
        QSize minimum;
        QRect oneLine; // of a plain text: its bounds laid out without a width; else empty
        bool operator==(const Sizes &) const = default;
    };
    // Measures a label anew, for a measure it took from an earlier run.
    using Check = std::function<void()>;

    static LabelMeasures &shared();

    // Reads what an earlier run kept at path, in place of every measure known now, and keeps
    // this run's measures there. A file that does not read is left out whole. The file is read on
    // a thread of its own; the first label that asks for a measure waits for it.
    void keepAt(const QString &path);

    // A measure kept, and whether it is an earlier run's, not checked yet.
    template <typename T>
    struct Found {
        T value;
        bool earlier = false;
    };
    // The sizes kept under key.
    std::optional<Found<Sizes>> sizes(const QString &key);
    // Keeps sizes under key; true when they replace different sizes of an earlier run.
    bool setSizes(const QString &key, const Sizes &sizes);
    // The same for the height of a word-wrapped text at a width; one worked out from an earlier
    // run's sizes counts as the earlier run's until it is checked.
    std::optional<Found<int>> height(const QString &key);
    static QString heightKey(int width, const QString &key);
    bool setHeight(const QString &key, int height, bool earlier = false);
    // Runs check once the start has settled: for a label that used an earlier run's measure.
    void checkLater(Check check);

    // Checks the earlier run's measures used so far, then writes what changed: what the start
    // does once it has settled.
    void settle();

private:
    LabelMeasures() = default;

    template <typename T>
    struct Kept {
        T value;
        bool earlier = false; // read from an earlier run and not checked since
    };
    struct Tables {
        QHash<QString, Kept<Sizes>> sizes;
        QHash<QString, Kept<int>> heights;
    };
    static Tables readFile(const QString &path);
    static bool read(const QByteArray &bytes, Tables &into);
    // Takes in the tables read from the file, once they are.
    void arrive();
    template <typename T>
    std::optional<Found<T>> find(const QHash<QString, Kept<T>> &table, const QString &key);
    template <typename T>
    bool keep(QHash<QString, Kept<T>> &table, const QString &key, const T &value, bool earlier = false);
    void dropEarlier();
    // Runs the check that waited longest; false when none waits.
    bool runNextCheck();
    void checkNext();
    static QByteArray written(const Tables &tables);
    void write(bool now);

    std::future<Tables> m_reading;
    QHash<QString, Kept<Sizes>> m_sizes;
    QHash<QString, Kept<int>> m_heights;
    std::deque<Check> m_checks;
    QTimer m_settling;
    QTimer m_checking;
    QString m_path;
    bool m_changed = false;
    quint64 m_writes = 0;
};
