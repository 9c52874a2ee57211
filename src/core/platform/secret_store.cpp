#include "core/platform/secret_store.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <qt6keychain/keychain.h>

#include <chrono>
#include <coroutine>

namespace {

// A job's answer on its way to the coroutine that asked for it (on the application's thread, as
// every caller is). Everything here happens on that thread; the keychain's thread only posts to it.
struct Waiting {
    std::optional<KeychainSecretStore::Answer> answer;
    std::coroutine_handle<> handle;
};

// Waits for the answer. It holds no owner of the state (the waiting coroutine does): an awaiter
// in a co_await expression may be copied, and GCC 12 may end such a temporary twice.
struct AwaitAnswer {
    Waiting *waiting;

    bool await_ready() const noexcept { return waiting->answer.has_value(); }
    void await_suspend(std::coroutine_handle<> handle) const noexcept { waiting->handle = handle; }
    void await_resume() const noexcept {}
};

// Answers the caller exactly once: with the job's answer, or with a failure when the job is gone
// without one (the application closed while it ran).
class Reply {
public:
    explicit Reply(std::shared_ptr<Waiting> waiting)
        : m_waiting(std::move(waiting)) {}
    ~Reply() {
        if (m_waiting)
            answer({});
    }
    Reply(const Reply &) = delete;
    Reply &operator=(const Reply &) = delete;

    void answer(KeychainSecretStore::Answer value) {
        QCoreApplication *app = QCoreApplication::instance();
        if (!m_waiting || !app)
            return;
        QMetaObject::invokeMethod(
            app,
            [waiting = std::exchange(m_waiting, {}), value = std::move(value)]() mutable {
                waiting->answer = std::move(value);
                if (const std::coroutine_handle<> handle = std::exchange(waiting->handle, {}))
                    handle.resume();
            },
            Qt::QueuedConnection);
    }

private:
    std::shared_ptr<Waiting> m_waiting;
};

// The thread of the keychain's jobs and an object living on it, started on first use and ended with
// the application. One for all stores: the keychain library queues its jobs in an object of the
// thread that used it first.
struct KeychainThread {
    QThread *thread = nullptr;
    QObject *worker = nullptr;
};

KeychainThread &keychainThread() {
    static KeychainThread running;
    return running;
}

void endKeychainThread() {
    KeychainThread &running = keychainThread();
    running.thread->quit();
    // A job stuck in the keychain does not hold up the program's end: its thread is then left
    // to end with the process.
    if (running.thread->wait(QDeadlineTimer(std::chrono::seconds(2))))
        delete running.thread; // the worker went with the thread's end
    running = {};
}

QObject *keychainWorker() {
    KeychainThread &running = keychainThread();
    if (!running.thread) {
        running.thread = new QThread;
        running.thread->setObjectName(QStringLiteral("keychain"));
        running.worker = new QObject;
        running.worker->moveToThread(running.thread);
        QObject::connect(running.thread, &QThread::finished, running.worker, &QObject::deleteLater);
        running.thread->start();
        qAddPostRoutine(endKeychainThread);
    }
    return running.worker;
}

QString textOf(const QKeychain::Job *job) {
    const auto *read = qobject_cast<const QKeychain::ReadPasswordJob *>(job);
    return read ? read->textData() : QString();
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service)
    : m_service(std::move(service)) {}

QCoro::Task<KeychainSecretStore::Answer> KeychainSecretStore::run(std::function<QKeychain::Job *()> makeJob) {
    auto waiting = std::make_shared<Waiting>();
    auto reply = std::make_shared<Reply>(waiting);
    QObject *worker = keychainWorker();
    QMetaObject::invokeMethod(worker, [worker, makeJob = std::move(makeJob), reply] {
        QKeychain::Job *job = makeJob();
        job->setParent(worker); // a job still running at the end goes with the thread
        job->setAutoDelete(false);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, reply] {
            reply->answer({job->error() == QKeychain::NoError, textOf(job)});
            job->deleteLater();
        });
        job->start();
    });
    co_await AwaitAnswer{waiting.get()};
    co_return std::move(*waiting->answer);
}

std::function<QKeychain::Job *()> KeychainSecretStore::readJob(const QString &name) const {
    return [service = m_service, name] {
        auto *job = new QKeychain::ReadPasswordJob(service);
        job->setKey(name);
        return job;
    };
}

void KeychainSecretStore::readAhead(QString name) {
    QCoro::Task<Answer> answer = run(readJob(name));
    m_ahead.emplace(Ahead{std::move(name), std::move(answer)});
}

// A read begun before a write or removal of the same name would answer what was there before.
void KeychainSecretStore::dropAhead(const QString &name) {
    if (m_ahead && m_ahead->name == name)
        m_ahead.reset(); // the job runs on and its answer goes nowhere
}

QCoro::Task<std::optional<QString>> KeychainSecretStore::read(QString name) {
    // Named, not a temporary in the co_await: GCC 12 ends such temporaries twice.
    QCoro::Task<Answer> step =
        m_ahead && m_ahead->name == name ? std::move(m_ahead->answer) : run(readJob(name));
    dropAhead(name);
    const Answer answer = co_await std::move(step);
    if (!answer.ok)
        co_return std::nullopt;
    co_return answer.text;
}

QCoro::Task<bool> KeychainSecretStore::write(QString name, QString secret) {
    dropAhead(name);
    std::function<QKeychain::Job *()> makeJob = [service = m_service, name, secret] {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setKey(name);
        job->setTextData(secret);
        return job;
    };
    const Answer answer = co_await run(std::move(makeJob));
    co_return answer.ok;
}

QCoro::Task<bool> KeychainSecretStore::remove(QString name) {
    dropAhead(name);
    std::function<QKeychain::Job *()> makeJob = [service = m_service, name] {
        auto *job = new QKeychain::DeletePasswordJob(service);
        job->setKey(name);
        return job;
    };
    const Answer answer = co_await run(std::move(makeJob));
    co_return answer.ok;
}
