/*
 * Runs community downloads from the fake backend to the rows and photo files on disk, and checks
 * what a copy remembers of its source. One part uses a single device and compares a download by
 * another account with one by the publisher. The other gives three accounts a device each, with
 * separate libraries but a common backend, and follows a publication through its removal by a
 * moderator. Both go the same way: download the detail, plan the photos, fetch them, then save the
 * cookbook, with the later steps relying on the plan that the earlier ones filled.
 */
#include "app/services/community/adminservice.h"
#include "app/services/community/communityservice.h"
#include "app/services/community/downloadwriter.h"
#include "app/services/community/photoplan.h"
#include "app/services/community/recipesaver.h"
#include "app/services/community/sourcemanifest.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/providers/databaseproviders.h"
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
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {
namespace {

// The format name selects Qt's image writer, so the same picture can serve as a JPEG cover or a
// PNG step photo.
QByteArray photoBytes(const char *format)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// One device that downloads from the catalogue: the fake backend on loopback TLS, the catalogue
// client, the real image service and a library file. "ana" publishes a cookbook of two recipes with a
// cover and a step photo; one more step names a photo the backend does not have.
class CommunityDownloadFlowTest : public ::testing::Test
{
protected:
    // Leaves the session signed out, so each test picks the account that downloads. The first
    // recipe names three photo paths and only two of them get bytes below; "steps/lost.jpg" is the
    // one that must fail. The link in the second recipe joins its ingredient 0, "stock", to recipe
    // 0, "Stock".
    CommunityDownloadFlowTest()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
        backend.community().addPublication({ .id = u"p1"_s,
            .title = u"Soups"_s,
            .description = u"Warm bowls"_s,
            .publisherId = u"ana"_s,
            .status = u"published"_s,
            .version = 4,
            .recipes = Json::parse(R"([
                {"id": "r1", "title": "Stock", "imagePath": "covers/stock.jpg",
                 "ingredients": [{"name": "bones"}],
                 "steps": [{"sortOrder": 0, "instruction": "Simmer", "imagePath": "steps/simmer.png"},
                           {"sortOrder": 1, "instruction": "Strain", "imagePath": "steps/lost.jpg"}]},
                {"id": "r2", "title": "Soup", "tags": ["Winter"], "ingredients": [{"name": "stock"}],
                 "recipeLinks": [{"ingredientIndex": 0, "linkedRecipeIndex": 0}]}
            ])") });
        // The paths must match those in the recipes exactly, as they are how a photo is found. The
        // PNG states its content type; the JPEG relies on the default.
        backend.community().addPhoto(u"p1"_s, u"covers/stock.jpg"_s, photoBytes("JPEG"));
        backend.community().addPhoto(u"p1"_s, u"steps/simmer.png"_s, photoBytes("PNG"), "image/png");
    }

    // Call this before downloadWhole, and with the same account that is passed there: the session
    // decides who asks the backend, while the account id passed there goes to the writer.
    void signInAs(const QString &userId)
    {
        session.service().adoptSession({ .id = userId, .email = userId + u"@example.org"_s, .role = u"user"_s }, backend.issueToken(userId));
    }

    // Downloads the publication, fetches its photos and writes it whole into a new cookbook.
    std::pair<QString, CommunityPhotoPlan> downloadWhole(const std::optional<QString> &accountId)
    {
        const std::optional<CommunityDetail> detail = QCoro::waitFor(community.download(u"p1"_s));
        EXPECT_TRUE(detail);
        // A failed EXPECT lets the function run on, so this return is what prevents reading an
        // empty optional. The caller then gets an empty id and an empty plan.
        if (!detail) {
            return {};
        }
        QList<int> indexes;
        for (int index = 0; index < detail->recipes.size(); ++index) {
            indexes.append(index);
        }
        // The plan knows only server paths; the callback turns each into an address of this
        // publication through the catalogue client.
        CommunityPhotoPlan plan = CommunityPhotoPlan::forRecipes(
            u"p1"_s, detail->recipes, indexes, { .urlFor = [this](const QString &path) { return community.communityImageUrl(u"p1"_s, path); } });
        const test::TaskOutcome<void> fetched
            = test::outcomeOf(plan.fetch([this](QList<std::pair<QString, QString>> items, std::function<void(int)> onProgress) {
                  return images.downloadAndSaveImages(std::move(items), std::move(onProgress));
              }));
        // A photo the backend does not have is no failure of the fetch itself. It is counted in
        // the plan, so this passes even though "steps/lost.jpg" never arrives.
        EXPECT_FALSE(fetched.failure) << test::failureText(fetched.failure);
        const QString cookbookId = newCommunityCookbookId(false);
        // Runs after the fetch because the writer needs to know which photos have a local file and
        // which are missing.
        const test::TaskOutcome<QHash<int, QString>> saved
            = test::outcomeOf(saveCommunityDownload(cookbookId, accountId, databases.database(), *detail, indexes, true, plan, u"p1"_s, true));
        EXPECT_FALSE(saved.failure) << test::failureText(saved.failure);
        // The plan is handed back as well, since its count of failed photos is not kept in the
        // cookbook row that the tests read.
        return { cookbookId, plan };
    }

    std::optional<Cookbook> cookbook(const QString &id)
    {
        const QList<Cookbook> found
            = QCoro::waitFor(databases.database().run([id](Executor &executor) { return CookbooksTable::select(executor, u"WHERE id = ?"_s, { id }); }));
        return found.isEmpty() ? std::nullopt : std::optional(found.first());
    }

    // Declaration order is construction order here: the databases need the folders and the clock,
    // the session needs the client, and the image service needs nearly everything above it.
    // Destruction runs the other way, so nothing outlives what it refers to.
    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    test::FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    std::unique_ptr<http::HttpClient> outside = backend.client();
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images { test::imageServiceDependencies(clock, folders.folders(), *outside, session.service(), encoder, 5s) };
};

TEST_F(CommunityDownloadFlowTest, AnotherAccountsPublicationArrivesWithItsPhotosAndManifest)
{
    signInAs(u"ben"_s);
    const auto [cookbookId, plan] = downloadWhole(u"ben"_s);
    // Of the three photo paths, the cover and the "Simmer" photo arrive and "steps/lost.jpg"
    // fails, which makes one.
    EXPECT_EQ(plan.failed(), 1);
    const std::optional<Cookbook> made = cookbook(cookbookId);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), u"Soups"_s);
    EXPECT_EQ(made->communitySourceId(), u"p1"_s);
    // The version is the one the backend published, 4, and not a count that starts afresh on the
    // device.
    EXPECT_EQ(made->communitySourceVersion(), 4);

    const QList<Recipe> recipes = QCoro::waitFor(databases.database().run(
        [id = cookbookId](Executor &executor) { return RecipesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY rowid"_s, { id }); }));
    // This has to be fatal: the lines below index into the list, which would be out of range if a
    // recipe were missing.
    ASSERT_EQ(recipes.size(), 2);
    // The photos lie in the documents folder's community folder, as the image service writes them.
    ASSERT_TRUE(recipes.at(0).imagePath());
    const QFileInfo cover(*recipes.at(0).imagePath());
    EXPECT_TRUE(cover.isFile());
    EXPECT_EQ(cover.absolutePath(), QFileInfo(folders.folders().documents + u"/images/community"_s).absoluteFilePath());
    // The file name is checked only at both ends, the publication id in front and the photo's role
    // at the back, which leaves the part between them free to change.
    EXPECT_TRUE(cover.fileName().startsWith(u"community_p1_"_s) && cover.fileName().endsWith(u"_cover.jpg"_s));
    const QList<Step> steps = QCoro::waitFor(databases.database().run(
        [id = recipes.at(0).id()](Executor &executor) { return StepsTable::select(executor, u"WHERE recipe_id = ? ORDER BY rowid"_s, { id }); }));
    ASSERT_EQ(steps.size(), 2);
    EXPECT_TRUE(steps.at(0).imagePath() && QFileInfo(*steps.at(0).imagePath()).isFile());
    // The step whose photo failed is still written, with no image path at all. The server path
    // does not take its place in the row.
    EXPECT_EQ(steps.at(1).imagePath(), std::nullopt);

    const std::optional<CommunitySourceManifest> manifest = CommunitySourceManifest::decode(made->communityManifest());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->description, u"Warm bowls"_s);
    EXPECT_EQ(manifest->photosOnDevice.keys(), (QStringList { u"covers/stock.jpg"_s, u"steps/simmer.png"_s }));
    // The lost photo is recorded well enough to be found again. The key is the title "Stock" in
    // lower case, and slot 1 is the second step, "Strain". The attempts stay at 0, so the download
    // that just failed is not counted as one.
    EXPECT_EQ(manifest->missingPhotos, (QList<CommunityMissingPhoto> { { .key = u"stock"_s, .slot = 1, .serverPath = u"steps/lost.jpg"_s, .attempts = 0 } }));
}

// Here the account that downloads equals the publication's publisher. The cookbook is made as
// usual, but it carries neither a source id nor a manifest, so nothing in its row ties it to the
// catalogue entry.
TEST_F(CommunityDownloadFlowTest, ThePublishersOwnDownloadKeepsNoSource)
{
    signInAs(u"ana"_s);
    const auto [cookbookId, plan] = downloadWhole(u"ana"_s);
    const std::optional<Cookbook> made = cookbook(cookbookId);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->communitySourceId(), std::nullopt);
    EXPECT_EQ(made->communityManifest(), std::nullopt);
}

// One device of its own: a library file, the catalogue and moderation clients and the real image
// service, all over its own connection to the one fake backend.
struct CommunityDevice
{
    // The role goes into the adopted session, which is how the moderator's device differs from the
    // other two. The backend is held by reference and must outlive the device.
    CommunityDevice(test::FakeBackend &backend, const QString &userId, const QString &role) : backend(backend)
    {
        session.service().adoptSession({ .id = userId, .email = userId + u"@example.org"_s, .role = role }, backend.issueToken(userId));
    }

    // Downloads the publication whole into a new cookbook with its photos; answers the cookbook's id.
    QString downloadWhole(const QString &publicationId, const QString &accountId)
    {
        const std::optional<CommunityDetail> detail = QCoro::waitFor(community.download(publicationId));
        EXPECT_TRUE(detail);
        // Needed beside the EXPECT, which does not stop the function; the caller receives an empty
        // id.
        if (!detail) {
            return {};
        }
        QList<int> indexes;
        for (int index = 0; index < detail->recipes.size(); ++index) {
            indexes.append(index);
        }
        CommunityPhotoPlan plan
            = CommunityPhotoPlan::forRecipes(publicationId, detail->recipes, indexes, { .urlFor = [this, publicationId](const QString &path) {
                  return community.communityImageUrl(publicationId, path);
              } });
        // Uses the same fetch step that the saver is built with, instead of calling the plan
        // directly. It works on this plan in place, so the save below sees the files it brought.
        QCoro::waitFor(saver.fetchingThrough(downloader())(plan));
        // Stricter than the single-device fixture: a publication downloaded here must have each of
        // its photos on the backend.
        EXPECT_EQ(plan.failed(), 0);
        const QString cookbookId = newCommunityCookbookId(false);
        const test::TaskOutcome<QHash<int, QString>> saved
            = test::outcomeOf(saveCommunityDownload(cookbookId, accountId, databases.database(), *detail, indexes, true, plan, publicationId, true));
        EXPECT_FALSE(saved.failure) << test::failureText(saved.failure);
        return cookbookId;
    }

    // Captures the device itself, so what it returns may be called only while the device exists.
    CommunityPhotoPlan::Downloader downloader()
    {
        return [this](QList<std::pair<QString, QString>> items, std::function<void(int)> onProgress) {
            return images.downloadAndSaveImages(std::move(items), std::move(onProgress));
        };
    }

    std::optional<Cookbook> cookbook(const QString &id)
    {
        const QList<Cookbook> found
            = QCoro::waitFor(databases.database().run([id](Executor &executor) { return CookbooksTable::select(executor, u"WHERE id = ?"_s, { id }); }));
        return found.isEmpty() ? std::nullopt : std::optional(found.first());
    }

    // Row order is the order in which the download wrote the recipes, so position 0 is the
    // publication's first recipe.
    QList<Recipe> recipesOf(const QString &cookbookId)
    {
        return QCoro::waitFor(databases.database().run(
            [cookbookId](Executor &executor) { return RecipesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY rowid"_s, { cookbookId }); }));
    }

    // Stands first because the initialisers of the clients and the session below read it. Moving
    // it down would let them use a reference that is not yet bound.
    test::FakeBackend &backend;
    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    AdminService admin { session.service() };
    std::unique_ptr<http::HttpClient> outside = backend.client();
    images::ThreadPoolImageEncoder encoder;
    // The wait callback returns at once, so a pause the image service asks for costs the test no
    // time. Requests to the backend still have a limit of five seconds.
    images::ImageService images { images::ImageService::Dependencies {
        .clock = clock,
        .wait = [](std::chrono::milliseconds) -> QCoro::Task<> { co_return; },
        .folders = folders.folders(),
        .outside = *outside,
        .backend = session.service(),
        .encoder = encoder,
        .backendTimeout = 5s,
    } };
    // Comes last, as it takes the database and the catalogue client by name and its fetch step
    // leads to the image service through the device.
    CommunityRecipeSaver saver { databases.database(), community, CommunityRecipeSaver::fetchingThrough(downloader()) };
};

// Ana publishes from her device; Ben downloads it on his; a moderator removes it from a third.
TEST(CommunityTwoDevices, ADownloadedPublicationStaysOnTheDevicesButLeavesTheCatalogueOnceRemoved)
{
    // Declared before the devices, so it is destroyed after them; each of them holds a reference
    // to it.
    test::FakeBackend backend;
    backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
    backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
    backend.addAccount({ .id = u"mod"_s, .email = u"mod@example.org"_s, .name = u"Mod"_s, .role = u"admin"_s });
    // The publication's cover and the first recipe's photo are the same path, so two photos cover
    // the three places that name one. The link points forward: ingredient 1, "stock", of recipe 0
    // leads to recipe 1, which comes later in the list.
    backend.community().addPublication({ .id = u"p1"_s,
        .title = u"Harvest Soups"_s,
        .publisherId = u"ana"_s,
        .status = u"published"_s,
        .imagePath = u"covers/soup.jpg"_s,
        .imageCount = 2,
        .version = 2,
        .recipes = Json::parse(R"([
            {"id": "r1", "title": "Pumpkin Soup", "imagePath": "covers/soup.jpg",
             "ingredients": [{"name": "pumpkin"}, {"name": "stock"}],
             "steps": [{"sortOrder": 0, "instruction": "Roast", "imagePath": "steps/roast.png"}],
             "recipeLinks": [{"ingredientIndex": 1, "linkedRecipeIndex": 1}]},
            {"id": "r2", "title": "Stock", "ingredients": [{"name": "bones"}]}
        ])") });
    backend.community().addPhoto(u"p1"_s, u"covers/soup.jpg"_s, photoBytes("JPEG"));
    backend.community().addPhoto(u"p1"_s, u"steps/roast.png"_s, photoBytes("PNG"), "image/png");

    CommunityDevice ana(backend, u"ana"_s, u"user"_s);
    CommunityDevice ben(backend, u"ben"_s, u"user"_s);
    CommunityDevice moderator(backend, u"mod"_s, u"admin"_s);

    // Ben's copy keeps its source and photos; Ana's own copy keeps none.
    const QString bensCookbook = ben.downloadWhole(u"p1"_s, u"ben"_s);
    const std::optional<Cookbook> bens = ben.cookbook(bensCookbook);
    ASSERT_TRUE(bens);
    EXPECT_EQ(bens->communitySourceId(), u"p1"_s);
    const std::optional<CommunitySourceManifest> manifest = CommunitySourceManifest::decode(bens->communityManifest());
    ASSERT_TRUE(manifest);
    // One entry for each server path, "covers/soup.jpg" and "steps/roast.png".
    EXPECT_EQ(manifest->photosOnDevice.size(), 2);
    const QList<Recipe> bensRecipes = ben.recipesOf(bensCookbook);
    ASSERT_EQ(bensRecipes.size(), 2);
    ASSERT_TRUE(bensRecipes.at(0).imagePath());
    EXPECT_TRUE(QFileInfo(*bensRecipes.at(0).imagePath()).isFile());

    // The same publication and the same steps as for Ben; only the account differs, and it is the
    // publisher's.
    const QString anasCookbook = ana.downloadWhole(u"p1"_s, u"ana"_s);
    const std::optional<Cookbook> anas = ana.cookbook(anasCookbook);
    ASSERT_TRUE(anas);
    EXPECT_EQ(anas->communitySourceId(), std::nullopt);
    EXPECT_EQ(anas->communityManifest(), std::nullopt);
    EXPECT_EQ(ana.recipesOf(anasCookbook).size(), 2);

    // Listed everywhere until the moderator acts.
    const std::optional<CommunityFeedResult> before = QCoro::waitFor(ben.community.browse({}));
    ASSERT_TRUE(before);
    EXPECT_EQ(before->publications.size(), 1);
    // "Pumpkin" occurs in the first recipe and not in "Stock", so exactly one result shows that
    // the search works before the removal. Without this, the empty result afterwards would prove
    // nothing.
    const std::optional<CommunityRecipeFeedResult> foundBefore = QCoro::waitFor(ben.community.browseRecipes({ .query = u"Pumpkin"_s }));
    ASSERT_TRUE(foundBefore);
    EXPECT_EQ(foundBefore->recipes.size(), 1);
    const std::optional<CreatorProfile> profileBefore = QCoro::waitFor(ben.community.getCreatorProfile(u"ana"_s));
    ASSERT_TRUE(profileBefore);
    EXPECT_EQ(profileBefore->publications.size(), 1);

    // Fatal on failure, since what follows is about a publication that has been removed.
    ASSERT_TRUE(QCoro::waitFor(moderator.admin.removePublication(u"p1"_s)));

    // The three lists are read again from Ben's device. Each must still be answered, now with
    // nothing in it: the ASSERT on the optional tells an empty list from a request that failed.
    const std::optional<CommunityFeedResult> feed = QCoro::waitFor(ben.community.browse({}));
    ASSERT_TRUE(feed);
    EXPECT_TRUE(feed->publications.isEmpty());
    const std::optional<CommunityRecipeFeedResult> found = QCoro::waitFor(ben.community.browseRecipes({ .query = u"Pumpkin"_s }));
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->recipes.isEmpty());
    const std::optional<CreatorProfile> profile = QCoro::waitFor(ben.community.getCreatorProfile(u"ana"_s));
    ASSERT_TRUE(profile);
    EXPECT_TRUE(profile->publications.isEmpty());
    // The fetch says outright that the publication is gone, which sets this apart from an answer
    // that did not come. The whole download below gives just an empty optional.
    EXPECT_EQ(QCoro::waitFor(ben.community.fetchPublication(u"p1"_s)), (PublicationFetchResult { .detail = std::nullopt, .notFound = true }));
    EXPECT_EQ(QCoro::waitFor(ben.community.download(u"p1"_s)), std::nullopt);
    // Saving a single recipe from a removed publication completes without an error. The result
    // carries the outcome: no recipe id, no failed photos, and notFound set. Ben's cookbook must
    // gain no recipe by it, which the count of 2 at the end confirms.
    const test::TaskOutcome<CommunityRecipeSaveResult> saved = test::outcomeOf(ben.saver.save(bensCookbook, u"p1"_s, u"r1"_s, u"Pumpkin Soup"_s));
    ASSERT_TRUE(saved.value);
    EXPECT_EQ(saved.value->recipeId, std::nullopt);
    EXPECT_EQ(saved.value->failedPhotos, 0);
    EXPECT_TRUE(saved.value->notFound);

    // The publisher still finds the publication among her own. It is not erased but changes its
    // status from "published" to "removed".
    const std::optional<QList<MyPublication>> own = QCoro::waitFor(ana.community.fetchMyPublications());
    ASSERT_TRUE(own);
    ASSERT_EQ(own->size(), 1);
    EXPECT_EQ(own->first().id, u"p1"_s);
    EXPECT_EQ(own->first().status, u"removed"_s);
    // What both devices wrote stays theirs.
    EXPECT_EQ(ben.recipesOf(bensCookbook).size(), 2);
}

} // namespace
} // namespace bw::community
