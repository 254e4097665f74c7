/*
 * Implements the fakes that stand around the sync engine in its tests. Exchange runs take their
 * answer when they start and may then wait at a gate of their own, which the test opens oldest
 * first. The step fakes record their arguments before they answer or throw, so a failed step still
 * shows its call. All state is plain members without locking, so the test and the engine must
 * share one thread.
 */
#include "tests/support/sync/syncfakes.h"

#include <algorithm>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

// The flag is set first, so a task that comes later does not wait. The handle is taken out before
// resuming, so waiting() is already false while the task runs and no second open() resumes it
// again. The task runs inside this call until it next suspends or ends.
void Gate::open()
{
    m_open = true;
    if (const std::coroutine_handle<> waiting = std::exchange(m_waiting, {})) {
        waiting.resume();
    }
}

ScriptedAccountRequests::ScriptedAccountRequests(QString userId, std::optional<QString> token) : m_userId(std::move(userId)), m_token(std::move(token))
{
}

void ScriptedAccountRequests::signIn(QString userId, std::optional<QString> token)
{
    m_userId = std::move(userId);
    m_token = std::move(token);
}

void ScriptedAccountRequests::signOut()
{
    m_userId.clear();
    m_token.reset();
}

// Needs both parts: an account "u1" given no token still reports its userId() but is not signed
// in.
bool ScriptedAccountRequests::isSignedIn() const
{
    return !m_userId.isEmpty() && m_token.has_value();
}

QString ScriptedAccountRequests::userId() const
{
    return m_userId;
}

std::optional<QString> ScriptedAccountRequests::token() const
{
    return m_token;
}

// The shared end of all request methods: it records the path and answers a failed response rather
// than throwing. Bodies, timeouts and size limits play no part.
QCoro::Task<http::Response> ScriptedAccountRequests::refuse(QString path)
{
    m_requested.append(path);
    http::Response response;
    response.failure = http::Failure::AddressRefused;
    response.errorText = u"No backend in this test"_s;
    co_return response;
}

QCoro::Task<http::Response> ScriptedAccountRequests::get(QString path, std::optional<std::chrono::milliseconds>, std::optional<qint64>)
{
    return refuse(std::move(path));
}

QCoro::Task<http::Response> ScriptedAccountRequests::post(QString path, Json, std::optional<std::chrono::milliseconds>, std::optional<qint64>)
{
    return refuse(std::move(path));
}

QCoro::Task<http::Response> ScriptedAccountRequests::put(QString path, Json, std::optional<std::chrono::milliseconds>)
{
    return refuse(std::move(path));
}

QCoro::Task<http::Response> ScriptedAccountRequests::patch(QString path, Json, std::optional<qint64>)
{
    return refuse(std::move(path));
}

QCoro::Task<http::Response> ScriptedAccountRequests::remove(QString path, std::optional<qint64>)
{
    return refuse(std::move(path));
}

QCoro::Task<http::Response> ScriptedAccountRequests::removeWithBody(QString path, Json)
{
    return refuse(std::move(path));
}

QCoro::Task<sync::ExchangeOutcome> BlockableExchange::run(QPointer<AppDatabase>, QString userId)
{
    m_userIds.append(userId);
    // Chosen before onRun and before the wait, so answers scripted from then on go to later runs.
    // Two blocked runs therefore keep the first and second scripted answers, whichever of them is
    // released first.
    Answer answer = m_next.isEmpty() ? m_always : m_next.takeFirst();
    if (onRun) {
        onRun();
    }
    if (m_blocking) {
        // Shared between the list and this run, because releaseOne() takes the gate off the list
        // before the run goes on.
        const auto gate = std::make_shared<Gate>();
        m_gates.append(gate);
        co_await *gate;
    }
    // Neither a scripted nor a standing answer was set: the run succeeds with zero counts and no
    // photos left.
    if (!answer) {
        co_return sync::ExchangeOutcome { .result = sync::SyncResult::succeeded(0, 0, std::nullopt), .photosLeft = false };
    }
    // Called only after the wait, so a scripted exception leaves the run on release, not at its
    // start.
    co_return answer();
}

void BlockableExchange::answerAlways(Answer answer)
{
    m_always = std::move(answer);
}

void BlockableExchange::answerAlways(sync::SyncResult result, bool photosLeft)
{
    m_always = [result, photosLeft] { return sync::ExchangeOutcome { .result = result, .photosLeft = photosLeft }; };
}

void BlockableExchange::answerNext(Answer answer)
{
    m_next.append(std::move(answer));
}

void BlockableExchange::answerNext(sync::SyncResult result, bool photosLeft)
{
    m_next.append([result, photosLeft] { return sync::ExchangeOutcome { .result = result, .photosLeft = photosLeft }; });
}

void BlockableExchange::failNext(std::exception_ptr failure)
{
    // Queued with the other scripted answers, so it keeps its turn among them; the exception is
    // thrown when that run answers.
    m_next.append([failure]() -> sync::ExchangeOutcome { std::rethrow_exception(failure); });
}

void BlockableExchange::setBlocking(bool blocking)
{
    // Affects only runs that start later; those already waiting stay until releaseOne().
    m_blocking = blocking;
}

bool BlockableExchange::releaseOne()
{
    while (!m_gates.isEmpty()) {
        // Taken off the list before it opens, since the resumed run may lead to another run that
        // appends a gate. The local pointer keeps the gate alive until open() returns.
        const std::shared_ptr<Gate> gate = m_gates.takeFirst();
        if (gate->waiting()) {
            gate->open();
            return true;
        }
    }
    return false;
}

int BlockableExchange::waiting() const
{
    return int(std::count_if(m_gates.cbegin(), m_gates.cend(), [](const std::shared_ptr<Gate> &gate) { return gate->waiting(); }));
}

QCoro::Task<int> RecordingPageApplier::apply(Json page, QDateTime runStart, sync::IdsByCollection skip)
{
    // The arguments are moved into the record, so everything below reads them from there. The
    // reference holds only until pages changes, so answer must not add to that list while it uses
    // it.
    pages.append(AppliedPage { .page = std::move(page), .runStart = std::move(runStart), .skip = std::move(skip) });
    const AppliedPage &applied = pages.constLast();
    if (answer) {
        co_return answer(applied);
    }
    int rows = 0;
    for (const QStringView collection : sync::collectionNames) {
        const auto found = applied.page.find(collection.toString().toStdString());
        if (found == applied.page.end() || !found->is_array()) {
            continue;
        }
        const QSet<QString> skipped = applied.skip.value(collection.toString());
        for (const Json &row : *found) {
            const std::optional<QString> id = stringAt(row, "id");
            // A row without a readable id cannot be matched with the skip map and is counted. Rows
            // a, b and c with b skipped give 2.
            if (!id || !skipped.contains(*id)) {
                ++rows;
            }
        }
    }
    co_return rows;
}

QCoro::Task<> RecordingRemoteDeletions::apply(QList<Json> entries)
{
    calls.append(std::move(entries));
    co_return;
}

QCoro::Task<int> ReportingRekeying::resolve(QString, sync::IdsByCollection conflicts)
{
    calls.append(std::move(conflicts));
    // Counts are used up from the front: 3 and 1 answer 3, then 1, then 0 from there on.
    co_return counts.isEmpty() ? 0 : counts.takeFirst();
}

QCoro::Task<bool> ScriptedPhotoBackfill::run(QString userId)
{
    calls.append(userId);
    co_return photosLeft;
}

namespace {

// Succeed gives true, Fail false; Throw throws.
bool behave(StepBehaviour behaviour, const char *step)
{
    if (behaviour == StepBehaviour::Throw) {
        // For the step "pantry" the text is "pantry broke", which lets a test tell the steps'
        // failures apart.
        throw std::runtime_error(std::string(step) + " broke");
    }
    return behaviour == StepBehaviour::Succeed;
}

} // namespace

QCoro::Task<bool> ScriptedPantrySync::run(QString userId)
{
    calls.append(userId);
    co_return behave(behaviour, "pantry");
}

QCoro::Task<bool> ScriptedSharedCookbookPush::run(QString userId, QDateTime stepTime)
{
    calls.append(userId);
    stepTimes.append(stepTime);
    co_return behave(behaviour, "shared push");
}

QCoro::Task<std::optional<int>> ScriptedFamilyPull::run(QString userId, bool full, QDateTime stepTime)
{
    calls.append(userId);
    fullPulls.append(full);
    stepTimes.append(stepTime);
    // Failing gives no value, which differs from a pull that succeeds with a count of 0.
    if (!behave(behaviour, "family pull")) {
        co_return std::nullopt;
    }
    co_return count;
}

QCoro::Task<> ScriptedCoverDownload::run()
{
    ++calls;
    // The result is dropped because the task carries no value; only Throw makes a difference here.
    behave(behaviour, "covers");
    co_return;
}

sync::SyncSteps ScriptedSyncSteps::steps()
{
    // The pointers lead into this object, so it must stay in place and outlive whatever uses the
    // steps.
    return sync::SyncSteps {
        .photos = &photos,
        .pages = &pages,
        .deletions = &deletions,
        .rekeying = &rekeying,
        .pantry = &pantry,
        .sharedPush = &sharedPush,
        .familyPull = &familyPull,
        .covers = &covers,
    };
}

} // namespace bw::test
