/*
 * Runs one simulated device: a rebuildable object graph of services over a folder, a clock and
 * preferences that outlive it. Construction sets the clock from the server's time, builds the
 * graph and runs a first database job. Turning on a feature or going back to a snapshot follows
 * one path: change the kept state, drop the graph, build it anew and run an empty job so the
 * library is open on return. A snapshot pairs a database backup with a copy of the preferences,
 * and a restart puts both back. References and pointers taken from the old graph dangle after any
 * rebuild.
 */
#include "tests/services/sync/simulation/simdevice.h"

#include "app/database/executor.h"
#include "app/services/collab/collabsyncseam.h"
#include "app/services/family/familyservice.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/services/pantrysync/pantrysync.h"
#include "app/services/sync/coverdownload.h"
#include "app/services/sync/familyshared.h"
#include "app/services/sync/photobackfill.h"
#include "app/services/sync/rekeying.h"
#include "app/services/sync/serverdataapply.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/images/testimageservice.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <sqlite3.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace bw::test {

// Holds what dies with the program. It borrows the device's clock, preferences and backend by
// reference, so the device must outlive it.
struct SimDevice::Stack
{
    // Members are initialised in the order of their declarations, whatever the order of this list.
    // `auth` needs `client`, and `images` needs `outside`, `auth` and `encoder`, so those are
    // declared ahead of their users.
    Stack(SimDevice &device)
        : client(device.m_backend.client())
        , outside(device.m_backend.client())
        , database(std::make_unique<AppDatabase>(device.m_folders.path(u"library.sqlite"_s), device.m_clock))
        , auth(*client, device.m_backend.baseUrl())
        , images(test::imageServiceDependencies(device.m_clock, device.m_folders.folders(), *outside, auth.service(), encoder, std::chrono::seconds(10)))
        , family(auth.service())
        , collab(device.m_preferences)
        , collaboration(collab)
    {
        if (device.m_withPantry) {
            pantry = std::make_unique<PantryService>(device.m_preferences, device.m_clock);
        }
        // The session survives a restart in the keyring; the same token comes back.
        auth.signIn(device.m_userId, device.m_token);
        service = std::make_unique<sync::SyncService>(sync::SyncService::Dependencies {
            .requests = auth.service(),
            .preferences = device.m_preferences,
            .clock = device.m_clock,
            // The driver runs every sync itself, so a follow-up the service asks for is not started.
            .startWait = [](std::chrono::milliseconds, QObject *, std::function<void()>) {},
            .collaboration = collaboration,
            .steps = {},
            .pantry = pantry.get(),
            .exchange = nullptr,
            .exchangeRequestTimeout = std::chrono::seconds(10),
        });
        service->setDatabase(*database);
        // The steps need the service (its quiet window), so they are made after it.
        apply = std::make_unique<sync::ServerDataApply>(sync::ServerDataApply::Dependencies {
            .database = *database,
            .clock = device.m_clock,
            .holdRemoteAction = [service = service.get()] { return service->holdRemoteAction(); },
        });
        // Captures the raw pointer, so the steps given this function must not call it after
        // `database` is destroyed.
        const auto attached = [database = database.get()] { return database; };
        rekeying = std::make_unique<sync::ConflictRekeying>(sync::ConflictRekeying::Dependencies {
            .service = *service,
            .database = attached,
            .requests = auth.service(),
            .collaboration = collaboration,
            .clock = device.m_clock,
        });
        photos = std::make_unique<sync::PhotoUploadBackfill>(sync::PhotoUploadBackfill::Dependencies {
            .service = *service,
            .images = images,
            .collaboration = collaboration,
            .documents = device.documents(),
        });
        covers = std::make_unique<sync::CookbookCoverDownload>(sync::CookbookCoverDownload::Dependencies {
            .service = *service,
            .database = attached,
            .images = images,
        });
        // Tests the object and not the device's flag. With no pantry this stays null, and the
        // service is handed a null pantry step below.
        if (pantry) {
            pantrySync = std::make_unique<pantrysync::PantrySync>(pantrysync::PantrySync::Dependencies {
                .requests = auth.service(),
                .preferences = device.m_preferences,
                .pantry = *pantry,
                .clock = device.m_clock,
            });
        }
        if (device.m_withSharedCookbooks) {
            const sync::FamilySharedDependencies shared {
                .service = *service,
                .requests = auth.service(),
                .collab = collab,
                .family = family,
                .clock = device.m_clock,
                .database = attached,
                .apply = [apply = apply.get()] { return apply; },
            };
            if (device.m_withSharedPush) {
                sharedPush = std::make_unique<sync::SharedCookbookPushStep>(shared);
            }
            // The pull is built even when the push is left out. With `withPush` false the service
            // gets a null `sharedPush` and a set `familyPull`.
            familyPull = std::make_unique<sync::FamilySharedPull>(shared);
        }
        // The service takes raw pointers and the stack keeps ownership. The one `apply` object
        // fills both the page and the deletion step.
        service->setSteps({
            .photos = photos.get(),
            .pages = apply.get(),
            .deletions = apply.get(),
            .rekeying = rekeying.get(),
            .pantry = pantrySync.get(),
            .sharedPush = sharedPush.get(),
            .familyPull = familyPull.get(),
            .covers = covers.get(),
        });
        collab.setDatabase(*database);
        collab.attachExchange({ .family = family, .session = auth.service(), .sync = *service, .clock = device.m_clock });
    }

    // The steps and the service go first, while the database, the session and the collaboration
    // they were given still exist. The database is closed last, and the remaining members are then
    // destroyed in reverse order of declaration.
    ~Stack()
    {
        familyPull.reset();
        sharedPush.reset();
        pantrySync.reset();
        service.reset();
        apply.reset();
        rekeying.reset();
        photos.reset();
        covers.reset();
        database->close();
    }

    std::unique_ptr<http::HttpClient> client;
    std::unique_ptr<http::HttpClient> outside;
    std::unique_ptr<AppDatabase> database;
    TestAuthService auth;
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images;
    family::BackendFamilyService family;
    collab::CollabService collab;
    collab::CollabSyncSeam collaboration;
    std::unique_ptr<PantryService> pantry;
    std::unique_ptr<sync::SyncService> service;
    std::unique_ptr<sync::ServerDataApply> apply;
    std::unique_ptr<sync::ConflictRekeying> rekeying;
    std::unique_ptr<sync::PhotoUploadBackfill> photos;
    std::unique_ptr<sync::CookbookCoverDownload> covers;
    std::unique_ptr<pantrysync::PantrySync> pantrySync;
    std::unique_ptr<sync::SharedCookbookPushStep> sharedPush;
    std::unique_ptr<sync::FamilySharedPull> familyPull;
};

SimDevice::SimDevice(FakeBackend &backend, QString name, QString userId, QString token, qint64 skewMillis)
    : m_backend(backend), m_name(std::move(name)), m_userId(std::move(userId)), m_token(std::move(token)), m_skewMillis(skewMillis)
{
    QDir().mkpath(documents() + u"/images"_s);
    // Must come before the build, which hands this clock to the database and the services.
    followServerTime(backend.serverTime());
    build();
    // The first job opens and seeds the library. The seeded rows take SQLite's own clock; they are
    // moved to the device's, so that a seed's history does not depend on the day it runs.
    const qint64 seconds = m_clock.nowLocal().toSecsSinceEpoch();
    QCoro::waitFor(database().run(
        [seconds](Executor &executor) {
            // Finds the tables at run time, so a new table with either time column is covered
            // without a change here. SQLite's internal tables are left out.
            for (const ResultRow &table : executor.select(u"SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"_s)) {
                const QString name = table.value(u"name").toText();
                for (const ResultRow &column : executor.select(u"PRAGMA table_info(%1)"_s.arg(name))) {
                    const QString columnName = column.value(u"name").toText();
                    if (columnName == u"created_at"_s || columnName == u"updated_at"_s) {
                        // Table and column names cannot be bound as parameters, so they are put
                        // into the text; the time is bound. Nulls stay null. The value is in whole
                        // seconds: a clock at 5,999 ms writes 5.
                        executor.execute(u"UPDATE %1 SET %2 = ? WHERE %2 IS NOT NULL"_s.arg(name, columnName), { seconds });
                    }
                }
            }
        },
        JobOptions { .applyingRemote = true }));
}

SimDevice::~SimDevice() = default;

AppDatabase &SimDevice::database()
{
    return *m_stack->database;
}

sync::SyncService &SimDevice::service()
{
    return *m_stack->service;
}

collab::CollabService &SimDevice::collab()
{
    return m_stack->collab;
}

PantryService *SimDevice::pantry()
{
    return m_stack->pantry.get();
}

void SimDevice::enablePantry()
{
    m_withPantry = true;
    // The old stack must be gone before `build()`, because assigning the new one would construct
    // it first and leave two databases open on one file.
    m_stack.reset();
    build();
    QCoro::waitFor(database().run([](Executor &) {}));
}

void SimDevice::enableSharedCookbooks(bool withPush)
{
    // Both choices are kept in the device, so a later restart or `enablePantry()` builds the same
    // steps again. A second call with `withPush` false takes the push away.
    m_withSharedCookbooks = true;
    m_withSharedPush = withPush;
    m_stack.reset();
    build();
    QCoro::waitFor(database().run([](Executor &) {}));
}

void SimDevice::build()
{
    m_stack = std::make_unique<Stack>(*this);
    // The collaboration's lists and cursors are in the preferences, read at start-up as the program does.
    QCoro::waitFor(m_stack->collab.load());
}

void SimDevice::followServerTime(const QDateTime &serverTime)
{
    // With the server at 10,000 ms and a skew of -3,000, the device reads 7,000. A new skew takes
    // effect at the next call of this method, not when it is set.
    m_clock.setMillis(serverTime.toMSecsSinceEpoch() + m_skewMillis);
}

void SimDevice::takeSnapshot(DeviceSnapshot &snapshot, int number)
{
    // The number names the file, so using a number again on this device replaces the copy that an
    // earlier snapshot with that number points to.
    snapshot.libraryCopy = m_folders.path(u"snapshot-%1.sqlite"_s.arg(number));
    QFile::remove(snapshot.libraryCopy);
    snapshot.preferences.clear();
    for (const QString &key : m_preferences.keys()) {
        if (const std::optional<PreferenceValue> value = m_preferences.value(key)) {
            snapshot.preferences.append({ key, *value });
        }
    }
    // The file runs with a write-ahead log, so a plain file copy could miss committed pages or catch a
    // half-written one: SQLite's backup copies the database as it stands. It is taken while the run
    // waits for an answer, when the device's worker runs no job.
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    // Closes both handles on every way out, the throws included. SQLite can hand back a handle
    // even when opening fails, and closing a null one does nothing.
    const auto close = qScopeGuard([&] {
        sqlite3_close(from);
        sqlite3_close(to);
    });
    if (sqlite3_open_v2(QFile::encodeName(libraryPath()).constData(), &from, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK
        || sqlite3_open(QFile::encodeName(snapshot.libraryCopy).constData(), &to) != SQLITE_OK) {
        throw std::runtime_error("the library could not be opened for its copy");
    }
    // Waits up to five seconds for a lock on the library instead of failing at once.
    sqlite3_busy_timeout(from, 5000);
    sqlite3_backup *backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        // SQLite leaves the error of a failed init in the destination's handle. The exception
        // copies the text before the guard closes it.
        throw std::runtime_error(sqlite3_errmsg(to));
    }
    // With -1 the whole database is copied in one step, and success is `SQLITE_DONE`, not
    // `SQLITE_OK`. The backup is finished before the result is checked, so it is released on
    // failure too.
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE) {
        throw std::runtime_error("the library's copy did not finish");
    }
}

// The clock, the skew and the chosen features are not part of a snapshot and stay as they are now.
void SimDevice::restartFrom(const DeviceSnapshot &snapshot)
{
    m_stack.reset();
    const QString library = m_folders.path(u"library.sqlite"_s);
    // The side files belong to the library being dropped; a write-ahead log left behind could be
    // applied to the restored file. The library itself must go too, as `QFile::copy` does not
    // overwrite.
    for (const QString &suffix : { u""_s, u"-wal"_s, u"-shm"_s, u"-journal"_s }) {
        QFile::remove(library + suffix);
    }
    QFile::copy(snapshot.libraryCopy, library);
    // Cleared first, so that keys added since the snapshot do not survive the restart.
    m_preferences.clear();
    for (const auto &[key, value] : snapshot.preferences) {
        m_preferences.setValue(key, value);
    }
    build();
    QCoro::waitFor(database().run([](Executor &) {}));
}

} // namespace bw::test
