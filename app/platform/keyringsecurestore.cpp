#include "app/platform/keyringsecurestore.h"

#include "app/utils/diagnostics.h"

#include <qt6keychain/keychain.h>

#include <QHash>

#include <QCoro/QCoroSignal>

#include <memory>
#include <type_traits>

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

// What a finished job answered.
struct Answer
{
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;
};

// Runs the job, which the coroutine owns until it has finished, and answers what it said.
template<typename JobType>
QCoro::Task<Answer> finished(JobPointer<JobType> job)
{
    QCoro::Task<QKeychain::Job *> ending = qCoro(job.get(), &QKeychain::Job::finished);
    job->start();
    co_await std::move(ending);
    Answer answer { .error = job->error(), .errorString = job->errorString(), .text = {} };
    if constexpr (std::is_same_v<JobType, QKeychain::ReadPasswordJob>) {
        answer.text = job->textData();
    }
    co_return answer;
}

// No keyring took the request: there is no Secret Service to ask, or it keeps nothing. qtkeychain
// reports a missing session bus and a bus without a keyring both as an unnamed error.
bool nobodyAnswered(QKeychain::Error error)
{
    return error == QKeychain::NoBackendAvailable || error == QKeychain::NotImplemented || error == QKeychain::OtherError;
}

} // namespace

struct KeyringSecureStore::State
{
    QString service;
    bool inMemory = false;
    QHash<QString, QString> memory;

    void useMemory()
    {
        diag(u"SecureStore", u"No keyring answers; secrets stay in memory until the program ends"_s);
        inMemory = true;
    }
};

KeyringSecureStore::KeyringSecureStore(QString service)
    : m_state(std::make_shared<State>(State { .service = std::move(service), .inMemory = false, .memory = {} }))
{
}

bool KeyringSecureStore::isInMemory() const
{
    return m_state->inMemory;
}

// The coroutines read only their own copy of the shared state after the keyring answered, never the store.
QCoro::Task<std::optional<QString>> KeyringSecureStore::read(QString key)
{
    const std::shared_ptr<State> state = m_state;
    if (!state->inMemory) {
        JobPointer<QKeychain::ReadPasswordJob> job(new QKeychain::ReadPasswordJob(state->service));
        job->setAutoDelete(false);
        // A plain settings file in place of the keyring is exactly what must never happen.
        job->setInsecureFallback(false);
        job->setKey(key);
        QCoro::Task<Answer> running = finished(std::move(job));
        const Answer answer = co_await std::move(running);
        if (answer.error == QKeychain::NoError) {
            co_return answer.text;
        }
        if (answer.error == QKeychain::EntryNotFound) {
            co_return std::nullopt;
        }
        if (!nobodyAnswered(answer.error)) {
            throw SecureStoreError(u"The keyring refused to read "_s + key + u": "_s + answer.errorString);
        }
        state->useMemory();
    }
    const auto found = state->memory.constFind(key);
    co_return found == state->memory.cend() ? std::nullopt : std::optional<QString>(*found);
}

QCoro::Task<> KeyringSecureStore::write(QString key, QString value)
{
    const std::shared_ptr<State> state = m_state;
    if (!state->inMemory) {
        JobPointer<QKeychain::WritePasswordJob> job(new QKeychain::WritePasswordJob(state->service));
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(key);
        job->setTextData(value);
        QCoro::Task<Answer> running = finished(std::move(job));
        const Answer answer = co_await std::move(running);
        if (answer.error == QKeychain::NoError) {
            co_return;
        }
        if (!nobodyAnswered(answer.error)) {
            throw SecureStoreError(u"The keyring refused to write "_s + key + u": "_s + answer.errorString);
        }
        state->useMemory();
    }
    state->memory.insert(key, value);
}

QCoro::Task<> KeyringSecureStore::remove(QString key)
{
    const std::shared_ptr<State> state = m_state;
    if (!state->inMemory) {
        JobPointer<QKeychain::DeletePasswordJob> job(new QKeychain::DeletePasswordJob(state->service));
        job->setAutoDelete(false);
        job->setInsecureFallback(false);
        job->setKey(key);
        QCoro::Task<Answer> running = finished(std::move(job));
        const Answer answer = co_await std::move(running);
        if (answer.error == QKeychain::NoError || answer.error == QKeychain::EntryNotFound) {
            co_return;
        }
        if (!nobodyAnswered(answer.error)) {
            throw SecureStoreError(u"The keyring refused to remove "_s + key + u": "_s + answer.errorString);
        }
        state->useMemory();
    }
    state->memory.remove(key);
}

} // namespace bw
