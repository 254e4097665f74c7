/*
 * Runs the publishing services end to end for tests: recipe rows and JPEG files go into a real
 * library, prepare reads them into a PreparedPublish, publish sends that through the pipeline, and
 * downloadWhole brings a publication back as a new cookbook. The helpers wait for each
 * asynchronous call to end and report trouble through gtest expectations, so a test reads as a
 * plain sequence. Pipeline, updater and downloads work on the same database, so what one step
 * stores the next can read. The backend is borrowed by reference, so several devices can share it
 * and it must outlive them.
 */
#pragma once

#include "app/services/community/adminservice.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/downloadwriter.h"
#include "app/services/community/photoplan.h"
#include "app/services/community/publish/publicationupdater.h"
#include "app/services/community/publish/publishpipeline.h"
#include "app/services/community/publish/publishrecords.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/providers/databaseproviders.h"
#include "app/services/http/httpclient.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/images/testimageservice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <type_traits>

namespace bw::test {

using namespace Qt::StringLiterals;

// One device of one account with a library file of its own, the catalogue client, the real image
// service and the publishing services, all over its own connection to the one fake backend. Its
// waits are recorded, not slept.
struct PublishingDevice
{
    // The body runs after every service below has been built, so the account is adopted into a
    // session they already refer to. The token has to come from the same backend that will be
    // asked to accept it.
    PublishingDevice(FakeBackend &backend, const QString &userId, const QString &role = u"user"_s) : backend(backend), userId(userId)
    {
        session.service().adoptSession({ .id = userId, .email = userId + u"@example.org"_s, .role = role }, backend.issueToken(userId));
        // QImage::save does not create directories, so the folder must exist before the first call
        // of photo().
        QDir().mkpath(photoFolder());
    }

    QString photoFolder() const
    {
        return folders.folders().documents + u"/images"_s;
    }

    // Waits for a database job and hands back its plain result. A failed job is a non-fatal
    // expectation and gives a default-constructed value, so the test carries on with an empty list
    // or nullopt; a job's result type must therefore be default-constructible. Void jobs skip that
    // branch.
    template<typename Job>
    auto run(Job job)
    {
        const TaskOutcome<decltype(job(std::declval<Executor &>()))> outcome = outcomeOf(databases.database().run(std::move(job)));
        EXPECT_FALSE(outcome.failure) << failureText(outcome.failure);
        if constexpr (!std::is_void_v<decltype(job(std::declval<Executor &>()))>) {
            return outcome.value.value_or(decltype(job(std::declval<Executor &>())) {});
        }
    }

    // A photo file of its own colour.
    QString photo(const QString &name, QColor colour)
    {
        QImage image(48, 32, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = photoFolder() + u'/' + name;
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }

    // Child ids are derived from the recipe id: "r1" with two lines gets ingredients "r1_i0" and
    // "r1_i1" and the single step "r1_s". The cookbook row is not made here.
    void addRecipe(const QString &cookbookId, const QString &id, const QString &title, const QStringList &lines, const std::optional<QString> &photoPath)
    {
        // Read once, so creation and update time of the new row are equal.
        const QDateTime now = clock.nowLocal();
        run([=](Executor &executor) {
            RecipesTable::insert(executor, { .id = id, .cookbookId = cookbookId, .title = title, .imagePath = photoPath, .createdAt = now, .updatedAt = now });
            for (int index = 0; index < lines.size(); ++index) {
                IngredientsTable::insert(
                    executor, { .id = QString(id + u"_i"_s + QString::number(index)), .recipeId = id, .sortOrder = index, .name = lines.at(index) });
            }
            StepsTable::insert(executor, { .id = QString(id + u"_s"_s), .recipeId = id, .sortOrder = 0, .instruction = QString(u"Cook "_s + title.toLower()) });
        });
    }

    void execute(const QString &sql, QList<SqlValue> values = {})
    {
        run([sql, values](Executor &executor) { executor.execute(sql, values); });
    }

    QList<Recipe> recipesOf(const QString &cookbookId)
    {
        return run([cookbookId](Executor &executor) { return RecipeDao(executor).getRecipesForCookbook(cookbookId); });
    }

    std::optional<Cookbook> cookbook(const QString &id)
    {
        const QList<Cookbook> found = run([id](Executor &executor) { return CookbooksTable::select(executor, u"WHERE id = ?"_s, { id }); });
        return found.isEmpty() ? std::nullopt : std::optional(found.first());
    }

    // Builds the request from the rows as they are now, so a change made through execute() shows
    // up in the next preparation. An unknown cookbook id does not stop it: cover and source name
    // are then left unset.
    community::PreparedPublish prepare(const QString &cookbookId, const QString &title)
    {
        const std::optional<Cookbook> source = cookbook(cookbookId);
        community::PrepareRequest request;
        request.coverImagePath = source ? source->imagePath() : std::nullopt;
        request.recipes = recipesOf(cookbookId);
        request.sourceId = cookbookId;
        request.sourceName = source ? std::optional(source->name()) : std::nullopt;
        request.title = title;
        return QCoro::waitFor(pipeline.prepare(request));
    }

    community::PublishRunResult publish(
        const community::PreparedPublish &prepared, std::optional<QString> republishId = std::nullopt, std::optional<QString> currentTitle = std::nullopt)
    {
        // The pipeline takes the current title before the republish id, the reverse of this
        // helper's parameters. Both are optional strings, so a mix-up would still compile.
        return QCoro::waitFor(pipeline.run(prepared, {}, {}, currentTitle, republishId, std::make_shared<community::PublishRunToken>()));
    }

    std::optional<community::MyPublication> ownPublication(const QString &id)
    {
        // Asks the backend, not the device's own records. A failed fetch also ends in nullopt, but
        // the expectation below tells it apart from an id that is not in the list.
        const std::optional<QList<community::MyPublication>> own = QCoro::waitFor(community.fetchMyPublications());
        EXPECT_TRUE(own);
        for (const community::MyPublication &publication : own.value_or(QList<community::MyPublication> {})) {
            if (publication.id == id) {
                return publication;
            }
        }
        return std::nullopt;
    }

    // Downloads the publication whole, photos and all, into a new cookbook; answers its id.
    QString downloadWhole(const QString &publicationId)
    {
        const std::optional<community::CommunityDetail> detail = QCoro::waitFor(community.download(publicationId));
        EXPECT_TRUE(detail);
        // EXPECT_TRUE does not stop the function, and the detail is dereferenced from here on.
        if (!detail) {
            return {};
        }
        // The selection is by position; three recipes give 0, 1, 2, which means all of them.
        QList<int> indexes;
        for (int index = 0; index < detail->recipes.size(); ++index) {
            indexes.append(index);
        }
        community::CommunityPhotoPlan plan
            = community::CommunityPhotoPlan::forRecipes(publicationId, detail->recipes, indexes, { .urlFor = [this, publicationId](const QString &path) {
                  return community.communityImageUrl(publicationId, path);
              } });
        // The photos are fetched before the save, because the save is handed the plan with their
        // results.
        const TaskOutcome<void> fetched = outcomeOf(plan.fetch([this](QList<std::pair<QString, QString>> items, std::function<void(int)> onProgress) {
            return images.downloadAndSaveImages(std::move(items), std::move(onProgress));
        }));
        EXPECT_FALSE(fetched.failure) << failureText(fetched.failure);
        EXPECT_EQ(plan.failed(), 0);
        const QString cookbookId = community::newCommunityCookbookId(false);
        const TaskOutcome<QHash<int, QString>> saved
            = outcomeOf(community::saveCommunityDownload(cookbookId, userId, databases.database(), *detail, indexes, true, plan, publicationId, true));
        EXPECT_FALSE(saved.failure) << failureText(saved.failure);
        return cookbookId;
    }

    // Members are initialised in the order they are declared, and later ones take references to
    // earlier ones: clock and folders feed databases, client feeds session, and records and
    // community feed pipeline. Moving a field up past something it uses would bind it to an object
    // not yet built.
    FakeBackend &backend;
    QString userId;
    FakeClock clock { 1772355600000 };
    TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    std::unique_ptr<http::HttpClient> client = backend.client();
    TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    community::CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    community::AdminService admin { session.service() };
    // A client of its own for the image service, apart from the one the session uses.
    std::unique_ptr<http::HttpClient> outside = backend.client();
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images { imageServiceDependencies(clock, folders.folders(), *outside, session.service(), encoder, std::chrono::seconds(5)) };
    community::PublishRecords records { preferences, &QUuid::createUuid };
    QList<std::chrono::milliseconds> waits;
    // The callbacks capture this and reach userId, images and waits through it, so they are valid
    // only while the device stays where it was built.
    community::CommunityPublishPipeline pipeline { { .database = databases.database(),
        .service = community,
        .records = records,
        .preferences = preferences,
        .clock = clock,
        .accountId = [this] { return userId; },
        .upload = [this](QString path) { return images.communityUploadLocalPath(std::move(path)); },
        .wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
            // Finishes without suspending, so a long pause costs a test no time, and the list
            // keeps the durations in the order they were asked for. The co_return is what makes
            // this lambda a coroutine.
            waits.append(duration);
            co_return;
        },
        .localCopy = [this](QString reference) { return images.localCopyOfRemotePhoto(std::move(reference)); } } };
    // Shares the pipeline above, so a wait in a run it starts there also lands in waits.
    community::CommunityPublicationUpdater updater { { .database = databases.database(), .records = records, .pipeline = pipeline, .clock = clock } };
};

} // namespace bw::test
