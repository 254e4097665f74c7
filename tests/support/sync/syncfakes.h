#pragma once

#include "app/services/account/accountrequests.h"
#include "app/services/sync/ownexchange.h"
#include "app/services/sync/syncsteps.h"
#include "app/utils/json.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// Fakes of the sync engine's seams: the account as the engine sees it, an own-data exchange a test
// holds and releases, and steps that record what they were handed and succeed, fail or throw as told.
namespace bw::test {

// A point a fake's task waits at until the test opens it.
class Gate
{
public:
    // Resumes the task waiting here, if any; a task that reaches an opened gate goes on at once.
    void open();
    [[nodiscard]] bool waiting() const
    {
        return bool(m_waiting);
    }

    [[nodiscard]] bool await_ready() const noexcept
    {
        return m_open;
    }
    void await_suspend(std::coroutine_handle<> waiting) noexcept
    {
        m_waiting = waiting;
    }
    void await_resume() const noexcept
    {
    }

private:
    bool m_open = false;
    std::coroutine_handle<> m_waiting;
};

// The signed-in account as the engine reads it, set by the test; every request fails as refused,
// since the engine's tests that use this never reach the backend.
class ScriptedAccountRequests final : public account::AccountRequests
{
public:
    explicit ScriptedAccountRequests(QString userId = QStringLiteral("u1"), std::optional<QString> token = QStringLiteral("token-u1"));

    void signIn(QString userId, std::optional<QString> token = QStringLiteral("token"));
    void signOut();

    [[nodiscard]] bool isSignedIn() const override;
    [[nodiscard]] QString userId() const override;
    [[nodiscard]] std::optional<QString> token() const override;
    [[nodiscard]] QCoro::Task<http::Response> get(QString path, std::optional<std::chrono::milliseconds> timeout, std::optional<qint64> maxBodyBytes) override;
    [[nodiscard]] QCoro::Task<http::Response> post(
        QString path, Json body, std::optional<std::chrono::milliseconds> timeout, std::optional<qint64> maxBodyBytes) override;
    [[nodiscard]] QCoro::Task<http::Response> put(QString path, Json body, std::optional<std::chrono::milliseconds> timeout) override;
    [[nodiscard]] QCoro::Task<http::Response> patch(QString path, Json body, std::optional<qint64> maxBodyBytes = std::nullopt) override;
    [[nodiscard]] QCoro::Task<http::Response> remove(QString path, std::optional<qint64> maxBodyBytes = std::nullopt) override;
    [[nodiscard]] QCoro::Task<http::Response> removeWithBody(QString path, Json body) override;

    // The paths asked, in order.
    [[nodiscard]] const QStringList &requested() const
    {
        return m_requested;
    }

private:
    [[nodiscard]] QCoro::Task<http::Response> refuse(QString path);

    QString m_userId;
    std::optional<QString> m_token;
    QStringList m_requested;
};

// An own-data exchange that answers what the test scripts: each run takes the next scripted answer
// (a function, which may throw), else the standing one. While blocking, every run waits at a gate of
// its own until the test releases it.
class BlockableExchange final : public sync::OwnDataExchange
{
public:
    using Answer = std::function<sync::ExchangeOutcome()>;

    [[nodiscard]] QCoro::Task<sync::ExchangeOutcome> run(QPointer<AppDatabase> database, QString userId) override;

    // The answer of every run that has no scripted one.
    void answerAlways(Answer answer);
    void answerAlways(sync::SyncResult result, bool photosLeft = false);
    // The answer of the next run that has none yet.
    void answerNext(Answer answer);
    void answerNext(sync::SyncResult result, bool photosLeft = false);
    // The next run throws the failure.
    void failNext(std::exception_ptr failure);

    void setBlocking(bool blocking);
    // Lets the oldest waiting run go on; false when none waits.
    bool releaseOne();
    [[nodiscard]] int waiting() const;

    // Called when a run starts, before it waits or answers.
    std::function<void()> onRun;

    // How many runs started, and for which accounts.
    [[nodiscard]] int runs() const
    {
        return int(m_userIds.size());
    }
    [[nodiscard]] const QStringList &userIds() const
    {
        return m_userIds;
    }

private:
    Answer m_always;
    QList<Answer> m_next;
    bool m_blocking = false;
    QList<std::shared_ptr<Gate>> m_gates;
    QStringList m_userIds;
};

// One pulled page as the applier was handed it.
struct AppliedPage
{
    Json page;
    QDateTime runStart;
    sync::IdsByCollection skip;
};

// Records every page; answers the number of rows in its collection arrays, less the rows of the skip
// map, unless the test sets another answer.
class RecordingPageApplier final : public sync::PageApplier
{
public:
    [[nodiscard]] QCoro::Task<int> apply(Json page, QDateTime runStart, sync::IdsByCollection skip) override;

    std::function<int(const AppliedPage &)> answer;
    QList<AppliedPage> pages;
};

// Records the deletions made elsewhere that the exchange handed on.
class RecordingRemoteDeletions final : public sync::RemoteDeletions
{
public:
    [[nodiscard]] QCoro::Task<> apply(QList<Json> entries) override;

    QList<QList<Json>> calls;
};

// Records each set of conflicts; reports the next scripted count of re-keyed rows, 0 when none is left.
class ReportingRekeying final : public sync::Rekeying
{
public:
    [[nodiscard]] QCoro::Task<int> resolve(QString userId, sync::IdsByCollection conflicts) override;

    QList<int> counts;
    QList<sync::IdsByCollection> calls;
};

// What a scripted step does when it runs.
enum class StepBehaviour {
    Succeed,
    Fail,
    Throw,
};

// Answers photosLeft after recording the call.
class ScriptedPhotoBackfill final : public sync::PhotoBackfill
{
public:
    [[nodiscard]] QCoro::Task<bool> run(QString userId) override;

    bool photosLeft = false;
    QStringList calls;
};

// The side steps of a run, each recording its calls and behaving as set; the thrown failure is a
// std::runtime_error with the step's name.
class ScriptedPantrySync final : public sync::PantrySync
{
public:
    [[nodiscard]] QCoro::Task<bool> run(QString userId) override;

    StepBehaviour behaviour = StepBehaviour::Succeed;
    QStringList calls;
};

class ScriptedSharedCookbookPush final : public sync::SharedCookbookPush
{
public:
    [[nodiscard]] QCoro::Task<bool> run(QString userId, QDateTime stepTime) override;

    StepBehaviour behaviour = StepBehaviour::Succeed;
    QStringList calls;
    QList<QDateTime> stepTimes;
};

// Succeeding, answers count; failing, answers nothing.
class ScriptedFamilyPull final : public sync::FamilyPull
{
public:
    [[nodiscard]] QCoro::Task<std::optional<int>> run(QString userId, bool full, QDateTime stepTime) override;

    StepBehaviour behaviour = StepBehaviour::Succeed;
    int count = 0;
    QStringList calls;
    QList<bool> fullPulls;
    QList<QDateTime> stepTimes;
};

// Failing is the same as succeeding: the download answers nothing.
class ScriptedCoverDownload final : public sync::CoverDownload
{
public:
    [[nodiscard]] QCoro::Task<> run() override;

    StepBehaviour behaviour = StepBehaviour::Succeed;
    int calls = 0;
};

// Every step of a run as a scripted fake, and the steps pointing at them.
struct ScriptedSyncSteps
{
    ScriptedPhotoBackfill photos;
    RecordingPageApplier pages;
    RecordingRemoteDeletions deletions;
    ReportingRekeying rekeying;
    ScriptedPantrySync pantry;
    ScriptedSharedCookbookPush sharedPush;
    ScriptedFamilyPull familyPull;
    ScriptedCoverDownload covers;

    [[nodiscard]] sync::SyncSteps steps();
};

} // namespace bw::test
