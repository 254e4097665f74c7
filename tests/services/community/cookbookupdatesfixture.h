/*
 * Stands up a signed-in device against an in-process fake backend, so that tests can publish a
 * cookbook, download it and then run update checks on the copy. The free helpers build catalogue
 * answers as JSON, and publish hands them to the backend. download then takes a publication
 * through the catalogue client, the photo plan and the database writer, in that order. The small
 * readers and writers below it inspect or change the resulting rows through one blocking run
 * helper. The session, clock and preferences are shared between the catalogue client and the
 * updates, so a change to them in a test reaches both.
 */
#pragma once

#include "app/services/community/updates/cookbookupdates.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/providers/databaseproviders.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/downloadwriter.h"
#include "app/services/community/photoplan.h"
#include "app/services/http/httpclient.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/images/testimageservice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace bw::community::test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Encodes a small image in memory through a QBuffer, so the result is real JPEG data rather than
// placeholder text. The buffer must be open for writing before the image is saved into it.
inline QByteArray photoBytes()
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// A publication recipe as the catalogue answers it: one ingredient line, one step.
inline Json recipeJson(const QString &title, const QString &step = u"Cook."_s, const std::optional<QString> &photo = std::nullopt)
{
    // The id is derived from the title, so "Stew" becomes "r-Stew". Two recipes with the same
    // title in one publication would therefore share an id.
    Json recipe { { "id", jsonString(QString(u"r-"_s + title)) },
        { "title", jsonString(title) },
        { "ingredients", Json::array({ Json { { "name", "salt" } } }) },
        { "steps", Json::array({ Json { { "sortOrder", 0 }, { "instruction", jsonString(step) } } }) } };
    // Without a photo the key is left out altogether rather than sent as null.
    if (photo) {
        recipe["imagePath"] = jsonString(*photo);
    }
    return recipe;
}

inline Json recipesJson(const QStringList &titles)
{
    Json recipes = Json::array();
    for (const QString &title : titles) {
        recipes.push_back(recipeJson(title));
    }
    return recipes;
}

// One device that downloaded community cookbooks, signed in as "ben": the fake backend on loopback
// TLS where "ana" publishes, the catalogue client, the real image service, a library file, and the
// updates over them all.
class CookbookUpdatesFixture : public ::testing::Test
{
protected:
    // Both accounts are registered before the sign-in, which asks the backend for ben's token.
    CookbookUpdatesFixture()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
        signInAs(u"ben"_s);
    }

    // Can be called again in a test to switch accounts: the updates ask the session for its
    // current user each time they need the account id.
    void signInAs(const QString &userId)
    {
        session.service().adoptSession({ .id = userId, .email = userId + u"@example.org"_s, .role = u"user"_s }, backend.issueToken(userId));
    }

    // The publisher is fixed to ana and the version to 1, so a publication made here belongs to
    // someone other than the default user, ben.
    QString publish(const QString &id, const Json &recipes, const QString &title = u"Soups"_s)
    {
        return backend.community().addPublication(
            { .id = id, .title = title, .description = u"Warm bowls"_s, .publisherId = u"ana"_s, .version = 1, .recipes = recipes });
    }

    // Downloads the publication whole, with its photos, into a new cookbook.
    QString download(const QString &publicationId, bool photos = true)
    {
        const std::optional<CommunityDetail> detail = QCoro::waitFor(community.download(publicationId));
        EXPECT_TRUE(detail);
        // EXPECT_TRUE records the failure but does not leave the function, and gtest's fatal
        // ASSERT forms need a void function. The early return keeps the empty optional from being
        // dereferenced; the caller gets an empty id.
        if (!detail) {
            return {};
        }
        // Chooses the whole publication: three recipes give 0, 1, 2.
        QList<int> indexes;
        for (int index = 0; index < detail->recipes.size(); ++index) {
            indexes.append(index);
        }
        CommunityPhotoPlan plan = photos ? CommunityPhotoPlan::forRecipes(publicationId,
                                      detail->recipes,
                                      indexes,
                                      { .urlFor = [this, publicationId](const QString &path) { return community.communityImageUrl(publicationId, path); } })
                                         : CommunityPhotoPlan::none();
        // The fetch has to finish before the save, because the writer takes the photos' local
        // files from the plan.
        const ::bw::test::TaskOutcome<void> fetched = ::bw::test::outcomeOf(plan.fetch(downloader()));
        EXPECT_FALSE(fetched.failure) << ::bw::test::failureText(fetched.failure);
        const QString cookbookId = newCommunityCookbookId(false);
        const ::bw::test::TaskOutcome<QHash<int, QString>> saved
            = ::bw::test::outcomeOf(saveCommunityDownload(cookbookId, u"ben"_s, databases.database(), *detail, indexes, true, plan, publicationId, photos));
        EXPECT_FALSE(saved.failure) << ::bw::test::failureText(saved.failure);
        return cookbookId;
    }

    // Wraps the image service so that tests can watch and interrupt photo downloads. photosAsked
    // counts photos, not calls: batches of two and three add up to 5. The hook runs after the
    // counting and before the image service is called, so a test can change the device in between.
    CommunityPhotoPlan::Downloader downloader()
    {
        return [this](QList<std::pair<QString, QString>> items, std::function<void(int)> onProgress) {
            photosAsked += int(items.size());
            if (beforePhotos) {
                beforePhotos();
            }
            return images.downloadAndSaveImages(std::move(items), std::move(onProgress));
        };
    }

    std::optional<int> checkAll(bool force = false)
    {
        return QCoro::waitFor(updates.checkAll(&databases.database(), force));
    }

    // Runs a job on the library database and blocks until its result is there, so the lines of a
    // test take effect in the order they are written.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(databases.database().run(std::move(job)));
    }

    std::optional<Cookbook> cookbook(const QString &id)
    {
        const QList<Cookbook> found = run([id](Executor &executor) { return CookbooksTable::select(executor, u"WHERE id = ?"_s, { id }); });
        return found.isEmpty() ? std::nullopt : std::optional(found.first());
    }

    // Row order stands for the order of writing. The condition does not look at deletedAt, so it
    // does not leave out recipes in the trash.
    QList<Recipe> recipesOf(const QString &cookbookId)
    {
        return run([cookbookId](Executor &executor) { return RecipesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY rowid"_s, { cookbookId }); });
    }

    // With duplicate titles the earliest row wins.
    std::optional<Recipe> recipeTitled(const QString &cookbookId, const QString &title)
    {
        for (const Recipe &recipe : recipesOf(cookbookId)) {
            if (recipe.title() == title) {
                return recipe;
            }
        }
        return std::nullopt;
    }

    std::optional<CommunitySourceManifest> manifestOf(const QString &cookbookId)
    {
        const std::optional<Cookbook> row = cookbook(cookbookId);
        return row ? CommunitySourceManifest::decode(row->communityManifest()) : std::nullopt;
    }

    // An edit of the user's: the recipe's notes, as the editor writes them.
    void editNotes(const QString &recipeId, const QString &notes)
    {
        run([recipeId, notes, this](
                Executor &executor) { RecipesTable::update(executor, { .notes = notes, .updatedAt = clock.nowLocal() }, u"id = ?"_s, { recipeId }); });
    }

    // Marks the row as deleted and leaves it in the table; nothing is removed.
    void trashRecipe(const QString &recipeId)
    {
        run([recipeId, this](Executor &executor) { RecipesTable::update(executor, { .deletedAt = clock.nowLocal() }, u"id = ?"_s, { recipeId }); });
    }

    void trashCookbook(const QString &id)
    {
        run([id, this](Executor &executor) { CookbooksTable::update(executor, { .deletedAt = clock.nowLocal() }, u"id = ?"_s, { id }); });
    }

    void execute(const QString &sql, const SqlValues &parameters = {})
    {
        run([sql, parameters](Executor &executor) { executor.execute(sql, parameters); });
    }

    // The publications fetched whole, in order.
    QStringList fetched() const
    {
        QStringList ids;
        for (const ::bw::test::LoggedRequest &request : backend.requests()) {
            // Three slashes mean nothing follows the id: "/v1/community/p1" counts and yields
            // "p1", while a longer path below it does not. The versions route also has three
            // slashes, but it is asked with POST, so the method check keeps it out.
            if (request.method == "GET" && request.path.startsWith(u"/v1/community/"_s) && request.path.count(u'/') == 3) {
                ids.append(request.path.section(u'/', 3));
            }
        }
        return ids;
    }

    qsizetype versionRequests() const
    {
        return backend.requestsTo("POST", u"/v1/community/versions").size();
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, and later ones are given references to earlier ones, such as the clock, the session
    // and the clients.
    FakeClock clock { 1772355600000 };
    ::bw::test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    ::bw::test::FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    ::bw::test::TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    std::unique_ptr<http::HttpClient> outside = backend.client();
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images { ::bw::test::imageServiceDependencies(clock, folders.folders(), *outside, session.service(), encoder, 5s) };
    int photosAsked = 0;
    // May be set at any point in a test, since the downloader reads it through the fixture on each
    // call; empty means no interruption.
    std::function<void()> beforePhotos;
    // Stays last because it refers to the catalogue client, the preferences and the clock, and its
    // callbacks reach the session and the image service through the fixture.
    CommunityCookbookUpdates updates { { .community = community,
        .preferences = preferences,
        .clock = clock,
        .accountId = [this]() -> std::optional<QString> {
            const std::optional<account::AuthUser> user = session.service().currentUser();
            return user ? std::optional(user->id) : std::nullopt;
        },
        .downloader = downloader() } };
};

} // namespace bw::community::test
