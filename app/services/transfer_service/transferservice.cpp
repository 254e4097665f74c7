/*
 * Sends the library to the account server in exchange for a code, and claims such a code to merge
 * the bundle behind it into the local library. Sending collects the rows, measures the bundle
 * against a size cap, embeds the photos that fit and uploads the result; calls made during a
 * running send share its outcome. Claiming prefers a copy kept on disk, otherwise asks the server
 * and keeps the answer before merging, so a failed merge can be repeated. Heavy work runs on the
 * thread pool, and guarded pointers are tested again after suspensions because the service or the
 * database may be gone by then. The database has to be set before either direction is used.
 */
#include "app/services/transfer_service/transferservice.h"

#include "app/database/appdatabase.h"
#include "app/platform/clock.h"
#include "app/services/account/authservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/sync/syncservice.h"
#include "app/services/sync/synctime.h"
#include "app/utils/diagnostics.h"
#include "app/utils/json.h"

#include <QFuture>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

#include <coroutine>
#include <exception>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::transfer {

namespace {

void transferLog(const QString &message)
{
    diag(u"Transfer", message);
}

// The kind of a failed exchange, for the log: never its error text, which names the address (and the
// claim's address holds the code).
QString exchangeFailureName(const http::Response &response)
{
    // Handles each kind without a default branch; the return after the switch covers a number
    // outside the enum.
    switch (response.failure) {
    case http::Failure::None:
        return u"none"_s;
    case http::Failure::UnacceptableAddress:
        return u"unacceptable address"_s;
    case http::Failure::AddressRefused:
        return u"address refused"_s;
    case http::Failure::HostNotFound:
        return u"host not found"_s;
    case http::Failure::TooManyRedirects:
        return u"too many redirects"_s;
    case http::Failure::AnnouncedTooLarge:
    case http::Failure::BodyTooLarge:
        return u"answer too large"_s;
    case http::Failure::Timeout:
        return u"time-out"_s;
    case http::Failure::Cancelled:
        return u"cancelled"_s;
    case http::Failure::DamagedBody:
        return u"damaged body"_s;
    case http::Failure::Network:
        return u"network error "_s + QString::number(int(response.networkError));
    }
    return u"unknown"_s;
}

// What the log adds to a failure's kind: the status of an answer, the kind of a failed exchange.
struct FailureNote
{
    TransferFailure failure;
    // Travels to the caller inside the exception, while the note goes only to the log.
    std::optional<QString> detail;
    QString note;
};

// Never returns, so callers go on without a return or break after it. The log gets the direction,
// the failure's name and the note in parentheses, such as "(status 413)"; the detail is left out
// of the log.
[[noreturn]] void fail(QStringView direction, FailureNote failure)
{
    transferLog(direction + u" failed: "_s + failureName(failure.failure) + (failure.note.isEmpty() ? QString() : u" ("_s + failure.note + u')'));
    throw TransferException(failure.failure, std::move(failure.detail));
}

FailureNote exchangeFailure(const http::Response &response)
{
    // Whatever stopped the exchange, the caller sees Offline; the precise kind survives in the
    // detail and the note.
    return { TransferFailure::Offline, exchangeFailureName(response), exchangeFailureName(response) };
}

FailureNote statusFailure(TransferFailure failure, const http::Response &response)
{
    // The detail is drawn from the answer's status and body, but the log gets only the status
    // number.
    return { failure, answerErrorText(response.status, response.body), u"status "_s + QString::number(response.status) };
}

std::optional<QString> textAt(const Json &object, const char *key)
{
    // A value of another type counts as missing, so a number or null under the key gives none
    // instead of an exception.
    if (!object.contains(key) || !object[key].is_string()) {
        return std::nullopt;
    }
    return toQString(object[key]);
}

// One outcome that several callers wait for: the send that a second tap joins.
template<typename Result>
struct SharedOutcome
{
    bool done = false;
    // Holds an optional itself in a send: an empty outer value means nothing was stored, an empty
    // inner one means the send ended without a code.
    std::optional<Result> result;
    std::exception_ptr failure;
    // Suspended callers in the order they came; finish() resumes them in that order.
    QList<std::coroutine_handle<>> waiting;

    void finish()
    {
        // Set before anyone is resumed, so a resumed caller already sees the send as over and may
        // start a new one.
        done = true;
        // The list is emptied before the first resume, since resumed code runs right here and may
        // reach this object again.
        const QList<std::coroutine_handle<>> resumed = std::exchange(waiting, {});
        for (std::coroutine_handle<> handle : resumed) {
            handle.resume();
        }
    }
};

template<typename Result>
struct OutcomeAwaiter
{
    // Shared ownership keeps the outcome alive for a waiting caller even when the service has
    // moved on to another send.
    std::shared_ptr<SharedOutcome<Result>> outcome;

    [[nodiscard]] bool await_ready() const noexcept
    {
        // An outcome already finished is read at once; a handle added after finish() would never
        // be resumed.
        return outcome->done;
    }
    void await_suspend(std::coroutine_handle<> handle)
    {
        outcome->waiting.append(handle);
    }
    Result await_resume() const
    {
        // Each waiting caller gets the same failure thrown again. The result below is copied, not
        // moved, because others may still read it.
        if (outcome->failure) {
            std::rethrow_exception(outcome->failure);
        }
        return *outcome->result;
    }
};

using SendOutcome = SharedOutcome<std::optional<TransferCreateResult>>;

// What the thread pool hands back of a bundle measured against the cap.
struct MeasuredBundle
{
    Json bundle;
    qint64 length = 0;
    // Stays empty when the bundle alone exceeds the cap, so the length has to be judged before
    // this is read.
    PhotoChoice photos;
};

struct EmbeddedBundle
{
    Json bundle;
    // Photos really embedded, which can be fewer than those chosen.
    int added = 0;
};

} // namespace

QString TransferClaimResult::accountName() const
{
    // The email comes first; an empty one falls through to the display name, and with neither the
    // name is empty.
    if (email && !email->isEmpty()) {
        return *email;
    }
    return displayName.value_or(QString());
}

struct TransferService::Private
{
    explicit Private(Dependencies dependencies) : deps(std::move(dependencies))
    {
    }

    Dependencies deps;
    // Guarded, not owned: it turns null when the database is destroyed, and both directions refuse
    // to start without it.
    QPointer<AppDatabase> database;
    QFuture<void> startup;
    // Kept after a send has finished, so its presence alone doesn't mean that one is running.
    std::shared_ptr<SendOutcome> sending;
};

TransferService::TransferService(Dependencies dependencies, QObject *parent) : QObject(parent), d(std::make_unique<Private>(std::move(dependencies)))
{
}

TransferService::~TransferService() = default;

void TransferService::setDatabase(AppDatabase &database)
{
    d->database = &database;
    // The lookup without a code forgets a copy that is unreadable or a day old, before any claim reads it.
    d->startup = QtConcurrent::run([folder = d->deps.folders.support, now = d->deps.clock.nowMicros()] { Q_UNUSED(kept::find(folder, std::nullopt, now)); });
}

QCoro::Task<> TransferService::startupCheck()
{
    // Without a database set there is no run to wait for, and the future isn't valid. A copy is
    // awaited; it refers to the same run.
    if (d->startup.isValid() && !d->startup.isFinished()) {
        co_await QFuture<void>(d->startup);
    }
}

bool TransferService::sending() const
{
    return d->sending && !d->sending->done;
}

QCoro::Task<std::optional<TransferCreateResult>> TransferService::createTransfer(AskAboutPhotos askAboutPhotos)
{
    // A call during a running send only waits for it: its own askAboutPhotos is dropped, and the
    // first caller's is the one asked.
    if (!sending()) {
        auto outcome = std::make_shared<SendOutcome>();
        d->sending = outcome;
        // The drive lives on its own; the callers wait for its outcome.
        QCoro::Task<> drive = [](TransferService *service, AskAboutPhotos ask, std::shared_ptr<SendOutcome> outcome) -> QCoro::Task<> {
            try {
                outcome->result = co_await service->send(std::move(ask));
            } catch (...) {
                outcome->failure = std::current_exception();
            }
            // Reached after success and failure alike; without it the waiting callers would stay
            // suspended and sending() would stay true.
            outcome->finish();
        }(this, std::move(askAboutPhotos), outcome);
        Q_UNUSED(drive);
    }
    // A send that ended without suspending is done by now, and the awaiter returns its outcome
    // directly.
    co_return co_await OutcomeAwaiter<std::optional<TransferCreateResult>> { d->sending };
}

QCoro::Task<Json> TransferService::pantryDocument()
{
    try {
        // A supplied function takes precedence over the pantry store; with neither, the result is
        // null as well.
        if (d->deps.pantryDocument) {
            co_return co_await d->deps.pantryDocument();
        }
        if (d->deps.pantry) {
            co_return co_await d->deps.pantry->toDoc();
        }
    } catch (...) {
        // A pantry that cannot be read never stops a send: it travels as null.
    }
    co_return Json();
}

QCoro::Task<std::optional<TransferCreateResult>> TransferService::send(AskAboutPhotos askAboutPhotos)
{
    // Turns null if the service is destroyed while this coroutine is suspended. The send then ends
    // with none, the same result as when the user declines to go on without some photos.
    const QPointer<TransferService> self(this);
    const QPointer<AppDatabase> database = d->database;
    if (!database) {
        transferLog(u"Send failed: Database not initialized"_s);
        throw std::logic_error("Database not initialized");
    }
    account::AuthService &auth = d->deps.auth;
    const std::optional<account::AuthUser> user = auth.currentUser();
    // Both are required: the user is written into the bundle and the upload goes through the
    // account.
    if (!user || !auth.token()) {
        fail(u"Send", { TransferFailure::SignInNeeded, std::nullopt, {} });
    }

    // The ids of shared cookbooks and lists are fetched first, because collecting the library
    // takes them as input.
    const sync::SyncService::SharedContent shared = co_await d->deps.sync.sharedWithMe(*database);
    if (!database) {
        throw std::logic_error("Database not initialized");
    }
    CollectedLibrary library = co_await database->run(
        [cookbooks = shared.cookbooks, lists = shared.lists](Executor &executor) { return collectLibrary(executor, cookbooks, lists); });
    if (!self) {
        co_return std::nullopt;
    }
    // Added after the database read and before measuring, so the pantry counts toward the cap.
    library.data["pantry"] = co_await pantryDocument();
    if (!self) {
        co_return std::nullopt;
    }

    const QString documents = d->deps.folders.documents;
    MeasuredBundle measured
        = co_await QtConcurrent::run([data = std::move(library.data), photos = std::move(library.photos), user = *user, documents]() mutable {
              MeasuredBundle result;
              result.bundle = bundleOf(std::move(data), user);
              // Measured as serialized bytes, not characters. Photos get what is left: with a cap
              // of 100 and a bundle of 70, they may take 30.
              result.length = toJsonBytes(result.bundle).size();
              if (result.length <= bundleCap) {
                  result.photos = photosThatFit(measurePhotos(std::move(photos), documents), bundleCap - result.length);
              }
              return result;
          });
    if (!self) {
        co_return std::nullopt;
    }
    // Judged before the photos are looked at: over the cap none were measured, so their count of
    // zero left out would say nothing.
    if (measured.length > bundleCap) {
        fail(u"Send", { TransferFailure::TooLarge, std::nullopt, u"bundle of "_s + QString::number(measured.length) + u" bytes"_s });
    }
    if (measured.photos.leftOut > 0) {
        bool goOn = false;
        // Without a function to ask, the answer stays no and nothing is uploaded.
        if (askAboutPhotos) {
            goOn = co_await askAboutPhotos(measured.photos.leftOut);
        }
        if (!goOn || !self) {
            co_return std::nullopt;
        }
    }
    // Counted before the list is moved into the next step.
    const int fitting = int(measured.photos.fitting.size());
    const int leftOutByBudget = measured.photos.leftOut;
    EmbeddedBundle embedded
        = co_await QtConcurrent::run([bundle = std::move(measured.bundle), photos = std::move(measured.photos.fitting), documents]() mutable {
              EmbeddedBundle result;
              // Works on the bundle in place, hence the mutable lambda; the bundle is moved into
              // the result only afterwards.
              result.added = embedPhotos(bundle, photos, documents);
              result.bundle = std::move(bundle);
              return result;
          });
    if (!self) {
        co_return std::nullopt;
    }
    // Counts photos beyond the budget and those that fitted but weren't embedded: 10 fitting, 3
    // over budget and 9 embedded give 4.
    const int photosLeftOut = fitting + leftOutByBudget - embedded.added;

    transferLog(u"Uploading bundle..."_s);
    const http::Response response = co_await auth.post(u"/v1/transfer/create"_s, std::move(embedded.bundle), d->deps.requestTimeout);
    if (!self) {
        co_return std::nullopt;
    }
    // Tells only whether an answer arrived; its status is judged below.
    if (!response.ok()) {
        fail(u"Send", exchangeFailure(response));
    }
    if (response.status == 401) {
        fail(u"Send", statusFailure(TransferFailure::SignInExpired, response));
    }
    // The server can refuse a bundle that passed the local cap; the caller gets the same failure
    // kind for both.
    if (response.status == 413) {
        fail(u"Send", statusFailure(TransferFailure::TooLarge, response));
    }
    // Any other status leaves the answer empty, so it ends in the same server failure as a 200
    // without a usable code.
    const std::optional<Json> answer = response.status == 200 ? answerObject(response.body) : std::nullopt;
    const std::optional<QString> code = answer ? textAt(*answer, "code") : std::nullopt;
    if (!code || code->isEmpty()) {
        fail(u"Send", statusFailure(TransferFailure::Server, response));
    }
    TransferCreateResult result {
        .code = *code,
        .expiresAt = answer->contains("expiresAt") && ((*answer)["expiresAt"].is_string() || (*answer)["expiresAt"].is_number_integer())
            ? sync::timeFrom((*answer)["expiresAt"])
            : std::nullopt,
        .recipesCount = wholeCount(*answer, "recipesCount"),
        .cookbooksCount = wholeCount(*answer, "cookbooksCount"),
        .photosLeftOut = photosLeftOut,
    };
    transferLog(u"Created a code ("_s + QString::number(result.recipesCount) + u" recipes, "_s + QString::number(result.cookbooksCount) + u" cookbooks, "_s
        + QString::number(embedded.added) + u" photos, "_s + QString::number(photosLeftOut) + u" left out)"_s);
    co_return result;
}

QCoro::Task<TransferClaimResult> TransferService::claimTransfer(QString code)
{
    return claim(std::move(code));
}

QCoro::Task<TransferClaimResult> TransferService::claim(QString code)
{
    const QPointer<TransferService> self(this);
    if (!d->database) {
        transferLog(u"Receive failed: Database not initialized"_s);
        throw std::logic_error("Database not initialized");
    }
    // Refused before the kept copy is read or the server asked, so the code can be tried again
    // after the sync.
    if (d->deps.sync.isRunning()) {
        fail(u"Receive", { TransferFailure::SyncRunning, std::nullopt, {} });
    }
    transferLog(u"Claiming a code..."_s);
    // The startup lookup may delete the kept copy, so it has to end before this claim searches for
    // one.
    co_await startupCheck();
    if (!self) {
        throw std::logic_error("Database not initialized");
    }

    const QString support = d->deps.folders.support;
    // A copy found for this code replaces the request, so a repeated claim needs no connection.
    std::optional<Json> keptData = co_await QtConcurrent::run([support, code, now = d->deps.clock.nowMicros()] { return kept::find(support, code, now); });
    if (!self) {
        throw std::logic_error("Database not initialized");
    }
    const bool fromKeptCopy = keptData.has_value();
    Json answer = Json::object();
    if (keptData) {
        // The copy holds only the data object. The sender's token, name and email are therefore
        // missing from the result of such a claim.
        answer["data"] = std::move(*keptData);
    } else {
        // Encoded, so that no text handed in reaches another path of the backend.
        const QString path = u"/v1/transfer/"_s + QString::fromLatin1(QUrl::toPercentEncoding(code));
        const http::Response response = co_await d->deps.auth.get(path, d->deps.requestTimeout);
        if (!self) {
            throw std::logic_error("Database not initialized");
        }
        if (response.failure == http::Failure::AnnouncedTooLarge || response.failure == http::Failure::BodyTooLarge) {
            // Larger than any bundle can be: no library in it, and the connection was fine.
            fail(u"Receive", { TransferFailure::Unreadable, u"answer too large"_s, u"answer too large"_s });
        }
        if (!response.ok()) {
            fail(u"Receive", exchangeFailure(response));
        }
        // Each failing case ends in a throw, so none falls into the next.
        switch (response.status) {
        case 404:
            fail(u"Receive", statusFailure(TransferFailure::CodeNotFound, response));
        case 409:
            fail(u"Receive", statusFailure(TransferFailure::CodeUsed, response));
        case 410:
            fail(u"Receive", statusFailure(TransferFailure::CodeExpired, response));
        default:
            break;
        }
        std::optional<Json> object = response.status == 200 ? answerObject(response.body) : std::nullopt;
        if (!object) {
            fail(u"Receive", statusFailure(TransferFailure::Server, response));
        }
        answer = std::move(*object);
    }

    const Json *data = answer.contains("data") ? &answer["data"] : nullptr;
    // Cookbooks and recipes have to be arrays, though empty ones pass; other parts of the data
    // aren't required here.
    if (!data || !data->is_object() || !data->contains("cookbooks") || !(*data)["cookbooks"].is_array() || !data->contains("recipes")
        || !(*data)["recipes"].is_array()) {
        // A kept copy of the wrong shape is dropped too, otherwise each retry with this code would
        // find it again instead of asking the server.
        co_await QtConcurrent::run([support] { kept::forget(support); });
        fail(u"Receive", { TransferFailure::Unreadable, u"no library in the answer"_s, u"no library"_s });
    }
    // Kept before the merge starts: the server may answer a second request with "used", and from
    // then on this copy is the way to repeat a merge that failed.
    if (!fromKeptCopy) {
        co_await QtConcurrent::run([support, code, data = *data, now = d->deps.clock.nowMicros()] { kept::keep(support, code, data, now); });
        if (!self) {
            throw std::logic_error("Database not initialized");
        }
    }

    ImportStats stats;
    try {
        // A supplied merge function replaces the built-in one; both work on the same data and fill
        // the same counters.
        if (d->deps.merge) {
            stats = co_await d->deps.merge(d->database, answer["data"]);
        } else {
            TransferMerge merge({ .database = d->database, .pantry = d->deps.pantry, .clock = &d->deps.clock, .documentsFolder = d->deps.folders.documents });
            stats = co_await merge.importData(answer["data"]);
        }
    } catch (...) {
        // Whatever the merge threw reaches the caller as NotSaved with its text as detail, while
        // the log names only the kind. The kept copy stays, so the same code can be claimed again.
        const QString error = bw::exceptionText(std::current_exception());
        transferLog(u"Receive failed: notSaved"_s);
        throw TransferException(TransferFailure::NotSaved, error);
    }
    // The merge has already run at this point; only the steps that need the service are skipped,
    // and the kept copy stays.
    if (!self) {
        co_return TransferClaimResult {};
    }
    // With entries left out the copy stays, so claiming the code again can retry them; entries
    // already merged aren't duplicated.
    if (stats.leftOutCount == 0) {
        co_await QtConcurrent::run([support] { kept::forget(support); });
    }
    // A claim that changed nothing, for instance one where all recipes were here already, doesn't
    // ask for a full push.
    if (stats.importedCount > 0) {
        d->deps.sync.pushEverythingNextSync();
    }
    transferLog(u"Imported "_s + QString::number(stats.importedCount) + u" entities, "_s + QString::number(stats.alreadyHereCount)
        + u" recipes were here already, "_s + QString::number(stats.leftOutCount) + u" left out"_s);

    TransferClaimResult result {
        .authToken = textAt(answer, "authToken"),
        .userId = textAt(answer, "userId"),
        .displayName = textAt(answer, "displayName"),
        .email = textAt(answer, "email"),
        .avatarUrl = textAt(answer, "avatarUrl"),
        .importedCount = stats.importedCount,
        .alreadyHereCount = stats.alreadyHereCount,
        .leftOutCount = stats.leftOutCount,
    };
    // A device with an account keeps it: the sender's token is dropped here and never offered.
    if (d->deps.auth.isSignedIn()) {
        result.authToken.reset();
    }
    co_return result;
}

QCoro::Task<bool> TransferService::acceptSenderAccount(TransferClaimResult claim)
{
    // Without a token, as after a claim from the kept copy or on a signed-in device, nothing is
    // restored and the answer is false.
    if (!claim.authToken || claim.authToken->isEmpty() || !d->deps.restoreFromTransfer) {
        co_return false;
    }
    co_return co_await d->deps.restoreFromTransfer(std::move(*claim.authToken));
}

} // namespace bw::transfer

#include "moc_transferservice.cpp"
