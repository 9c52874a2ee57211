#pragma once

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The platform's protected per-user store of secrets: one text under a name.
class SecretStore {
public:
    virtual ~SecretStore() = default;
    // Nothing when the name holds no secret or the store cannot be reached.
    virtual QCoro::Task<std::optional<QString>> read(QString name) = 0;
    virtual QCoro::Task<bool> write(QString name, QString secret) = 0;
    virtual QCoro::Task<bool> remove(QString name) = 0;
};

namespace QKeychain {
class Job;
}

// The system keychain (Credential Manager on Windows, Secret Service on Linux). Its jobs run on one
// thread of their own for the whole program: the Secret Service's exchange takes several steps,
// each answered from the event loop of the thread that started it, so a read started at launch
// goes on while the window is being built instead of waiting for the UI thread between its steps.
class KeychainSecretStore final : public SecretStore {
public:
    explicit KeychainSecretStore(QString service = QStringLiteral("KELDRA Events"));
    QCoro::Task<std::optional<QString>> read(QString name) override;
    QCoro::Task<bool> write(QString name, QString secret) override;
    QCoro::Task<bool> remove(QString name) override;

    // Begins reading name now, for the read of it that comes later (the session check's, begun
    // this way before the preferences and the texts are read at start): that read takes this
    // one's answer instead of asking the keychain again. A write or removal of the name in between
    // drops it, so a later read answers what was written.
    void readAhead(QString name);

    // What a finished job answered: whether it succeeded, and the text it read.
    struct Answer {
        bool ok = false;
        QString text;
    };

private:
    // Makes a job on the keychain's thread, runs it there and answers when it has finished.
    QCoro::Task<Answer> run(std::function<QKeychain::Job *()> makeJob);
    std::function<QKeychain::Job *()> readJob(const QString &name) const;
    void dropAhead(const QString &name);

    // A read begun by readAhead and not yet taken.
    struct Ahead {
        QString name;
        QCoro::Task<Answer> answer;
    };

    QString m_service;
    std::optional<Ahead> m_ahead;
};
