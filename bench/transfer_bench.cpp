// The device transfer's own work over the largest library of bench/benchlibrary.h's shape whose bundle
// fits under the transfer's cap: 3,874 recipes of 12 ingredient and 8 step rows, found by measuring the
// encoded bundle (about 3.8 KB a recipe; 3,875 are over it). Goals: the collection with both encodings
// (the database job that reads every table, the bundle encoded to measure it against the cap, the photo
// choice and Base64, the encoding of the request's body) under 2 s on 2 cores; the merge of that bundle
// into an empty library under 8 s; the same bundle merged again into the library it filled, every
// recipe already there, under 4 s; the peak memory growth of each below 160 MiB (a merge's from the
// data object already in memory, as a claim hands it on). The collection is
// timed apart from the upload, which is the network's; the whole send through the transfer service to
// the fake backend on loopback TLS (signed in, the backend in this process, its work counted) is
// reported beside it without a goal. --library=FILE sends a copy of that library file instead, with
// the photos its rows name in the file's folder.
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/platform/clock.h"
#include "app/services/account/authservice.h"
#include "app/services/account/authtypes.h"
#include "app/services/http/httpclient.h"
#include "app/services/sync/syncservice.h"
#include "app/services/transfer_service/transferbundle.h"
#include "app/services/transfer_service/transfermerge.h"
#include "app/services/transfer_service/transferservice.h"
#include "app/utils/json.h"
#include "bench/benchlibrary.h"
#include "bench/benchoptions.h"
#include "bench/folderlibrary.h"
#include "bench/twocores.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/peakmemory.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sync/setcollaboration.h"
#include "tests/support/taskoutcome.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroTask>

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The largest library of the shape whose bundle stays under the cap.
constexpr int libraryRecipes = 3'874;

QString g_libraryFile;

// A library in folders of its own: generated, a copy of --library, or empty.
class Device : public bw::bench::FolderLibrary
{
public:
    enum class Content { Generated, Empty };

    explicit Device(Content content) : FolderLibrary(content == Content::Generated ? g_libraryFile : QString())
    {
        if (content == Content::Generated && !copied()) {
            QCoro::waitFor(m_database->run([](bw::Executor &executor) { bw::bench::writeLibrary(executor, { .recipeCount = libraryRecipes }); }));
        } else {
            QCoro::waitFor(m_database->run([](bw::Executor &) {}));
        }
    }

    [[nodiscard]] bw::AppDatabase &database()
    {
        return *m_database;
    }
    [[nodiscard]] QString documentsFolder() const
    {
        return m_folders.documents;
    }
    [[nodiscard]] const bw::Folders &folders() const
    {
        return m_folders;
    }
    [[nodiscard]] int recipeCount()
    {
        return QCoro::waitFor(
            m_database->run([](bw::Executor &executor) { return int(executor.selectFirst(u"SELECT COUNT(*) AS n FROM recipes"_s)->value(u"n").toInteger()); }));
    }
};

struct Sent
{
    QByteArray body;
    qsizetype measuredBytes = 0;
    int photos = 0;
    int photosLeftOut = 0;
};

// What the send does before its upload, in its order and on its threads: the collection's database
// job, then on the pool the bundle, its encoding against the cap and the photos that fit, their
// Base64, and the encoding of the request's body.
QCoro::Task<Sent> collect(bw::AppDatabase &database, QString documents)
{
    bw::transfer::CollectedLibrary library = co_await database.run([](bw::Executor &executor) { return bw::transfer::collectLibrary(executor, {}, {}); });
    const bw::account::AuthUser user { .id = u"u1"_s, .email = u"u1@example.org"_s, .name = u"Ada"_s };
    Sent sent = co_await QtConcurrent::run([data = std::move(library.data), photos = std::move(library.photos), user, documents]() mutable {
        Sent result;
        bw::Json bundle = bw::transfer::bundleOf(std::move(data), user);
        result.measuredBytes = bw::toJsonBytes(bundle).size();
        if (result.measuredBytes > bw::transfer::bundleCap) {
            return result;
        }
        const bw::transfer::PhotoChoice choice
            = bw::transfer::photosThatFit(bw::transfer::measurePhotos(std::move(photos), documents), bw::transfer::bundleCap - result.measuredBytes);
        result.photos = bw::transfer::embedPhotos(bundle, choice.fitting, documents);
        result.photosLeftOut = choice.leftOut + int(choice.fitting.size()) - result.photos;
        result.body = bw::toJsonBytes(bundle);
        return result;
    });
    co_return sent;
}

// The sender's library and its bundle's data object, made once for the merges.
struct SentLibrary
{
    std::unique_ptr<Device> sender;
    std::optional<bw::Json> data;
    QString failure;
};

SentLibrary &sentLibrary()
{
    static SentLibrary library = [] {
        SentLibrary made;
        made.sender = std::make_unique<Device>(Device::Content::Generated);
        if (!made.sender->ready()) {
            made.failure = u"the library could not be made"_s;
            return made;
        }
        const bw::test::TaskOutcome<Sent> sent = bw::test::outcomeOf(collect(made.sender->database(), made.sender->photoFolder()));
        if (!sent.value) {
            made.failure = QString::fromStdString(bw::test::failureText(sent.failure));
            return made;
        }
        if (sent.value->body.isEmpty()) {
            made.failure = u"the bundle is over the cap"_s;
            return made;
        }
        bw::JsonParseResult parsed = bw::parseJson(QByteArrayView(sent.value->body));
        if (!parsed.value || !parsed.value->is_object() || !parsed.value->contains("data")) {
            made.failure = u"the bundle could not be read back"_s;
            return made;
        }
        made.data = std::move((*parsed.value)["data"]);
        return made;
    }();
    return library;
}

void BM_CollectionWithBothEncodings(benchmark::State &state)
{
    Device sender(Device::Content::Generated);
    if (!sender.ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    for (auto _ : state) {
        (void)bw::test::peakMemoryKiBSinceLast();
        const long before = bw::test::peakMemoryKiBSinceLast();
        QElapsedTimer timer;
        timer.start();
        const bw::test::TaskOutcome<Sent> sent = bw::test::outcomeOf(collect(sender.database(), sender.photoFolder()));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!sent.value) {
            state.SkipWithError(bw::test::failureText(sent.failure).c_str());
            return;
        }
        state.counters["peak_growth_MiB"] = double(bw::test::peakMemoryKiBSinceLast() - before) / 1024.0;
        state.counters["recipes"] = sender.recipeCount();
        state.counters["measured_MiB"] = double(sent.value->measuredBytes) / (1024.0 * 1024.0);
        state.counters["cap_room_bytes"] = double(bw::transfer::bundleCap - sent.value->measuredBytes);
        state.counters["body_MiB"] = double(sent.value->body.size()) / (1024.0 * 1024.0);
        state.counters["photos"] = sent.value->photos;
        state.counters["photos_left_out"] = sent.value->photosLeftOut;
        if (sent.value->body.isEmpty()) {
            state.SkipWithError("the bundle is over the cap");
            return;
        }
    }
}
BENCHMARK(BM_CollectionWithBothEncodings)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The whole send as the program makes it: the transfer service of a signed-in device, its sync
// service's shared content, the collection and the upload to the fake backend on loopback TLS.
void BM_SendThroughTheBackend(benchmark::State &state)
{
    Device sender(Device::Content::Generated);
    if (!sender.ready()) {
        state.SkipWithError("the library could not be made");
        return;
    }
    bw::test::FakeBackend backend;
    std::unique_ptr<bw::http::HttpClient> client = backend.client();
    bw::test::TestAuthService auth(*client, backend.baseUrl());
    bw::MemoryPreferences preferences;
    bw::test::SetCollaboration collaboration;
    bw::sync::SyncService sync({
        .requests = auth.service(),
        .preferences = preferences,
        .clock = bw::systemClock(),
        .startWait = {},
        .collaboration = collaboration,
        .steps = {},
        .pantry = nullptr,
        .exchange = nullptr,
    });
    bw::Folders folders = sender.folders();
    folders.documents = sender.photoFolder();
    bw::transfer::TransferService service({
        .auth = auth.service(),
        .sync = sync,
        .clock = bw::systemClock(),
        .folders = folders,
        .pantry = nullptr,
        .pantryDocument = {},
        .merge = {},
        .restoreFromTransfer = {},
    });
    sync.setDatabase(sender.database());
    service.setDatabase(sender.database());
    QCoro::waitFor(service.startupCheck());
    backend.addAccount({ .id = u"u1"_s, .email = u"u1@example.org"_s, .name = u"Ada"_s });
    auth.service().adoptSession({ .id = u"u1"_s, .email = u"u1@example.org"_s, .name = u"Ada"_s }, backend.issueToken(u"u1"_s));
    for (auto _ : state) {
        (void)bw::test::peakMemoryKiBSinceLast();
        const long before = bw::test::peakMemoryKiBSinceLast();
        QElapsedTimer timer;
        timer.start();
        // Photos that do not fit are left out without asking, as a user who says yes would.
        const bw::test::TaskOutcome<std::optional<bw::transfer::TransferCreateResult>> created
            = bw::test::outcomeOf(service.createTransfer([](int) -> QCoro::Task<bool> { co_return true; }));
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (!created.value || !*created.value) {
            state.SkipWithError(created.value ? "nothing was sent" : bw::test::failureText(created.failure).c_str());
            return;
        }
        state.counters["peak_growth_MiB"] = double(bw::test::peakMemoryKiBSinceLast() - before) / 1024.0;
        state.counters["recipes"] = (*created.value)->recipesCount;
        state.counters["cookbooks"] = (*created.value)->cookbooksCount;
        state.counters["photos_left_out"] = (*created.value)->photosLeftOut;
    }
}
BENCHMARK(BM_SendThroughTheBackend)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One merge of the sent bundle into the receiver, timed from the data object as the claim hands it on.
void mergeInto(benchmark::State &state, Device &receiver, const bw::Json &data)
{
    bw::transfer::TransferMerge merge({ .database = &receiver.database(), .pantry = nullptr, .clock = nullptr, .documentsFolder = receiver.documentsFolder() });
    bw::Json copy = data;
    (void)bw::test::peakMemoryKiBSinceLast();
    const long before = bw::test::peakMemoryKiBSinceLast();
    QElapsedTimer timer;
    timer.start();
    const bw::test::TaskOutcome<bw::transfer::ImportStats> merged = bw::test::outcomeOf(merge.importData(std::move(copy)));
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    if (!merged.value) {
        state.SkipWithError(bw::test::failureText(merged.failure).c_str());
        return;
    }
    state.counters["peak_growth_MiB"] = double(bw::test::peakMemoryKiBSinceLast() - before) / 1024.0;
    state.counters["imported"] = merged.value->importedCount;
    state.counters["already_here"] = merged.value->alreadyHereCount;
    state.counters["left_out"] = merged.value->leftOutCount;
    state.counters["recipes_after"] = receiver.recipeCount();
}

void BM_MergeIntoEmptyLibrary(benchmark::State &state)
{
    SentLibrary &sent = sentLibrary();
    if (!sent.data) {
        state.SkipWithError(qPrintable(sent.failure));
        return;
    }
    for (auto _ : state) {
        Device receiver(Device::Content::Empty);
        mergeInto(state, receiver, *sent.data);
    }
}
BENCHMARK(BM_MergeIntoEmptyLibrary)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The library moved a second time: every recipe is already there and nothing is written.
void BM_MergeAgainEverythingHere(benchmark::State &state)
{
    SentLibrary &sent = sentLibrary();
    if (!sent.data) {
        state.SkipWithError(qPrintable(sent.failure));
        return;
    }
    Device receiver(Device::Content::Empty);
    bw::transfer::TransferMerge first({ .database = &receiver.database(), .pantry = nullptr, .clock = nullptr, .documentsFolder = receiver.documentsFolder() });
    bw::Json copy = *sent.data;
    const bw::test::TaskOutcome<bw::transfer::ImportStats> filled = bw::test::outcomeOf(first.importData(std::move(copy)));
    if (!filled.value) {
        state.SkipWithError(bw::test::failureText(filled.failure).c_str());
        return;
    }
    for (auto _ : state) {
        mergeInto(state, receiver, *sent.data);
    }
}
BENCHMARK(BM_MergeAgainEverythingHere)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    g_libraryFile = bw::bench::takeOption(argc, argv, "--library=");
    QCoreApplication application(argc, argv);
    bw::bench::holdToTwoCores();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
