#include "app/platform/keyringsecurestore.h"

#include "app/utils/diagnostics.h"

#include <qt6keychain/keychain.h>

#include <QCoro/QCoroSignal>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {

namespace {

struct LaterDeleter
{
    void operator()(QKeychain::Job *job) const
    {
        job->deleteLater();
    }
};

template<typename JobType>
using JobPointer = std::unique_ptr<JobType, LaterDeleter>;

// Runs the job and answers its error once it has finished.
QCoro::Task<QKeychain::Error> finished(QKeychain::Job &job)
{
    QCoro::Task<QKeychain::Job *> ending = qCoro(&job, &QKeychain::Job::finished);
    job.start();
    co_await std::move(ending);
    co_return job.error();
}

// No keyring took the request: there is no Secret Service to ask, or it keeps nothing. qtkeychain
// reports a missing session bus and a bus without a keyring both as an unnamed error.
bool nobodyAnswered(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented || error == QKeychain::OtherError;
}

} // namespace

KeyringSecureStore::KeyringSecureStore(QString service) : m_service(std::move(service))
{
}

void KeyringSecureStore::useMemory()
{
    diag(u"SecureStore", u"No keyring answers; secrets stay in memory until the program ends"_s);
    m_inMemory = true;
}

bool KeyringSecureStore::isInMemory() const
{
    return m_inMemory;
}

QCoro::Task<std::optional<QString>> KeyringSecureStore::read(QString key)
{
    if (!m_inMemory) {
        JobPointer<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(m_service));
        job->setAutoDelete(false);
        // A plain settings file in place of the keyring is exactly what must never happen.
        job->setInsecureFallback(false);
        job->setKey(key);
        QCoro::Task<QKeychain::Error> running = finished(*job);
        const QKeychain::Error error = co_await std::move(running);
        if (error == QKeychain::NoError) {
            co_return job->textData();
        }
        if (error == QKeychain::EntryNotFound) {
            co_return std::nullopt;
        }
        if (!nobodyAnswered(error)) {
            throw SecureStoreError(u"The keyring refused to read "_s + key + u": "_s + job->errorString());
        }
        useMemory();
    }
    const auto found = m_memory.constFind(key);
    co_return found == m_memory.cend() ? std::nullopt : std::optional<QString>(*found);
}

QCoro::Task<> KeyringSecureStore::write(QString key, QString value)
{
    if (!m_inMemory) {
        JobPointer<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(m_service));
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(key);
        job->setTextData(value);
        QCoro::Task<QKeychain::Error> running = finished(*job);
        const QKeychain::Error error = co_await std::move(running);
        if (error == QKeychain::NoError) {
            co_return;
        }
        if (!nobodyAnswered(error)) {
            throw SecureStoreError(u"The keyring refused to write "_s + key + u": "_s + job->errorString());
        }
        useMemory();
    }
    m_memory.insert(key, value);
}

QCoro::Task<> KeyringSecureStore::remove(QString key)
{
    if (!m_inMemory) {
        JobPointer<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(m_service));
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(key);
        QCoro::Task<QKeychain::Error> running = finished(*job);
        const QKeychain::Error error = co_await std::move(running);
        if (error == QKeychain::NoError || error == QKeychain::EntryNotFound) {
            co_return;
        }
        if (!nobodyAnswered(error)) {
            throw SecureStoreError(u"The keyring refused to remove "_s + key + u": "_s + job->errorString());
        }
        useMemory();
    }
    m_memory.remove(key);
}

} // namespace bw
