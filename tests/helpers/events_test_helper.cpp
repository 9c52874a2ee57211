// A second program for tests that need two processes. Each mode prints one line when it is ready
// and ends when a line "quit" arrives on its standard input (or the input closes).
//   instance DIR  claims the single running copy of DIR as the application does (begun before the
//                 application object is made), then opens the
//                 preferences there and records its process id in them; prints "first", and
//                 "raised" for each request to raise; a later copy prints "handed over", ends
//                 with code 3 and never opens the preferences.
//   hold FILE     opens the SQLite file FILE and keeps it locked for itself; prints "holding".
#include "core/platform/single_instance.h"
#include "core/store/prefs.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const char *line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Ends the event loop when the standard input says "quit" or closes.
void quitOnInput(QCoreApplication &app) {
    auto *notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app, notifier] {
        char buffer[64];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0 || QByteArray(buffer, int(got)).contains("quit")) {
            notifier->setEnabled(false);
            app.quit();
        }
    });
}

int instance(QCoreApplication &app, SingleInstance &single, const QString &dir) {
    if (!single.claim()) {
        say("handed over");
        return 3;
    }
    PrefsOpening opened = Prefs::openOrSetAside(dir + QStringLiteral("/preferences.sqlite"));
    if (!opened.prefs ||
        !opened.prefs->setInteger(QStringLiteral("writer"), QCoreApplication::applicationPid()))
        return 4;
    QObject::connect(&single, &SingleInstance::raiseRequested, &app, [] { say("raised"); });
    say("first");
    quitOnInput(app);
    return app.exec();
}

int hold(QCoreApplication &app, const QString &file) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hold"));
        db.setDatabaseName(file);
        if (!db.open())
            return 4;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE")) ||
            !q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS held (x)")) ||
            !q.exec(QStringLiteral("INSERT INTO held VALUES (1)")))
            return 5;
        say("holding");
        quitOnInput(app);
        const int code = app.exec();
        db.close();
        return code;
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc == 3 && QByteArray(argv[1]) == "instance") {
        const QString dir = QString::fromLocal8Bit(argv[2]);
        SingleInstance single(dir);
        QCoreApplication app(argc, argv);
        return instance(app, single, dir);
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("hold"))
        return hold(app, args[2]);
    return 2;
}
