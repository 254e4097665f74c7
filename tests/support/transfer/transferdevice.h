#pragma once

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/services/account/authservice.h"
#include "app/services/pantryservice/pantryservice.h"
#include "app/services/sync/syncservice.h"
#include "app/services/transfer_service/transferservice.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/sync/setcollaboration.h"
#include "tests/support/sync/syncfakes.h"
#include "tests/support/testfolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

namespace bw::test {

// What a device transfer stands on, as the program builds it against the fake backend: the device's
// own library file and folders, its account service, and the sync service whose shared content and
// runs the transfer reads. The merge is scripted (the merge itself has tests of its own): it records
// what it got and answers mergeAnswer. The transfer service is the owner's to make over
// transferDependencies(), after this part is built, and to hand to openLibrary().
struct TransferDeviceBase
{
    TransferDeviceBase(FakeBackend &backend, qint64 nowMillis)
        : clock { nowMillis }
        , clockStart(nowMillis)
        , client(backend.client())
        , database(folders.folders(), clock)
        , auth(*client, backend.baseUrl())
        , sync(sync::SyncService::Dependencies {
              .requests = auth.service(),
              .preferences = preferences,
              .clock = clock,
              .startWait = {},
              .collaboration = collaboration,
              .steps = {},
              .pantry = nullptr,
              .exchange = &exchange,
          })
    {
    }
    TransferDeviceBase(const TransferDeviceBase &) = delete;
    TransferDeviceBase &operator=(const TransferDeviceBase &) = delete;

    // The transfer over this device, with the scripted merge and the pantry's document as given.
    [[nodiscard]] transfer::TransferService::Dependencies transferDependencies(
        std::chrono::milliseconds requestTimeout, PantryService *pantry, std::function<QCoro::Task<Json>()> pantryDocument)
    {
        return {
            .auth = auth.service(),
            .sync = sync,
            .clock = clock,
            .folders = folders.folders(),
            .pantry = pantry,
            .pantryDocument = std::move(pantryDocument),
            .merge = [this](QPointer<AppDatabase>, Json data) -> QCoro::Task<transfer::ImportStats> {
                merged.append(data);
                co_return mergeAnswer;
            },
            .restoreFromTransfer = [this](QString token) -> QCoro::Task<bool> {
                const account::AuthState state = co_await auth.service().restoreFromTransfer(std::move(token));
                co_return state.isSignedIn();
            },
            .requestTimeout = requestTimeout,
        };
    }

    // Opens the library and lets the transfer check what an earlier run left.
    void openLibrary(transfer::TransferService &service)
    {
        QDir().mkpath(folders.folders().documents);
        QDir().mkpath(folders.folders().support);
        QCoro::waitFor(database.run([](Executor &) {}));
        sync.setDatabase(database);
        service.setDatabase(database);
        QCoro::waitFor(service.startupCheck());
    }

    void signIn(FakeBackend &backend, const QString &id = QStringLiteral("u1"), std::optional<QString> name = QStringLiteral("Ada"))
    {
        const QString email = id + QStringLiteral("@example.org");
        backend.addAccount({ .id = id, .email = email, .name = name });
        auth.service().adoptSession({ .id = id, .email = email, .name = name }, backend.issueToken(id));
    }

    // A photo file of the given size below the documents folder; its path.
    [[nodiscard]] QString photo(const QString &name, qint64 size) const
    {
        const QString path = folders.folders().documents + QStringLiteral("/images/") + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_TRUE(file.resize(size));
        return path;
    }

    // A recipe of the starter cookbook made at the clock's start.
    void recipe(const QString &id, std::optional<QString> imagePath = std::nullopt, std::optional<QString> serverPath = std::nullopt, bool trashed = false)
    {
        const QDateTime made = QDateTime::fromMSecsSinceEpoch(clockStart, Qt::UTC);
        QCoro::waitFor(database.run([=](Executor &executor) {
            RecipesTable::insert(executor,
                { .id = id,
                    .cookbookId = QStringLiteral("starter"),
                    .title = QString(QStringLiteral("Recipe ") + id),
                    .imagePath = imagePath,
                    .imageServerPath = serverPath,
                    .deletedAt = trashed ? std::optional(made) : std::nullopt,
                    .createdAt = made,
                    .updatedAt = made });
        }));
    }

    TestFolders folders;
    FakeClock clock;
    qint64 clockStart;
    std::unique_ptr<http::HttpClient> client;
    AppDatabase database;
    MemoryPreferences preferences;
    TestAuthService auth;
    SetCollaboration collaboration;
    BlockableExchange exchange;
    sync::SyncService sync;
    QList<Json> merged;
    transfer::ImportStats mergeAnswer;
};

} // namespace bw::test
