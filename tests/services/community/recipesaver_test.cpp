/*
 * Tests the two ways a single recipe enters a local cookbook: from the snapshot of a share link,
 * and out of a community publication by id or title. Each has a fixture with a library database
 * and a fake backend, and the tests save first and then read the rows back in insertion order. The
 * share fixture downloads its photos through the image service, while the catalogue fixture puts
 * in a fetcher that only records addresses and makes up file names. In both, a photo that cannot
 * be had is counted and the recipe is saved without it, whereas an unreadable recipe or a failed
 * write leaves nothing behind. A last test covers the lookup by id and title without any backend.
 */
#include "app/services/community/recipesaver.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/providers/databaseproviders.h"
#include "app/services/community/communityservice.h"
#include "app/services/family/sharephoto.h"
#include "app/services/imageservice/imageencoding.h"
#include "app/services/imageservice/imageservice.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/fakebackend/adminroutes.h"
#include "tests/support/fakebackend/communityroutes.h"
#include "tests/support/fakebackend/fakebackend.h"
#include "tests/support/fakebackend/fakefault.h"
#include "tests/support/images/testimageservice.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QBuffer>
#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {

// GoogleTest finds this printer by argument-dependent lookup, which does not search the unnamed
// namespace below, so it has to stand outside it. A default result prints as "(id none, failed
// photos 0, not found 0)".
void PrintTo(const CommunityRecipeSaveResult &result, std::ostream *out)
{
    *out << "(id " << result.recipeId.value_or(u"none"_s).toStdString() << ", failed photos " << result.failedPhotos << ", not found " << result.notFound
         << ")";
}

namespace {

using test::FakeBackend;

// A small picture of one colour, made in memory. Different colours give different bytes, so the
// uploads of a test are distinct pictures.
QByteArray pngBytes(const QColor &color)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// One device that received a share link: its library file with one cookbook, its image service over
// the fake backend on loopback TLS. The sharer's account uploads the photos and makes the link.
class SharedRecipeSaveTest : public ::testing::Test
{
protected:
    // The account must exist before a token is issued for it. Only the sharer signs in; the
    // receiving side has no session. The cookbook "cb" is the one all saves of this fixture write
    // to.
    SharedRecipeSaveTest()
    {
        backend.addAccount({ .id = u"ann"_s, .email = u"ann@example.org"_s });
        sharer.signIn(u"ann"_s, backend.issueToken(u"ann"_s));
        QCoro::waitFor(databases.database().run(
            [this](Executor &executor) { CookbooksTable::insert(executor, { .id = u"cb"_s, .name = u"Dinners"_s, .createdAt = clock.nowLocal() }); }));
    }

    // Uploads as the sharer and returns the server's path, which a snapshot then names as its
    // imagePath. The answer's body is printed if the path does not have the expected form.
    QString upload(const QColor &color)
    {
        const http::Response answer
            = QCoro::waitFor(sharer.service().post(u"/v1/images/community-upload"_s, Json { { "base64", pngBytes(color).toBase64().toStdString() } }));
        const QString path = toQString(parseJson(QByteArrayView(answer.body)).value.value_or(Json()).value("path", Json()));
        EXPECT_TRUE(path.startsWith(u"community/"_s)) << answer.body.toStdString();
        return path;
    }

    // Stores the snapshot as a share and returns its code, from which the photo addresses and the
    // names of the saved files are built.
    QString shareLink(const Json &snapshot)
    {
        const http::Response answer
            = QCoro::waitFor(sharer.service().post(u"/v1/share"_s, Json { { "resourceType", "recipe" }, { "resourceId", "r1" }, { "snapshot", snapshot } }));
        return toQString(parseJson(QByteArrayView(answer.body)).value.value_or(Json()).value("code", Json()));
    }

    // Not a coroutine itself: it only hands on the task, which can still be running when this
    // function has returned. The address callback therefore holds copies of the base address and
    // the code, not references to locals.
    QCoro::Task<SharedRecipeSaved> save(const Json &recipe, const QString &code)
    {
        const QString base = backend.baseUrl();
        return saveSharedRecipe(databases.database(),
            { .download = [this](QList<std::pair<QString, QString>> items,
                              std::function<void(int)> onProgress) { return images.downloadAndSaveImages(std::move(items), std::move(onProgress)); },
                .address = [base, code](const QString &path) { return family::sharePhotoAddress(base, code, path); } },
            recipe,
            { recipe },
            u"cb"_s,
            code);
    }

    // Reads whole rows of one table. The argument is the tail of the SELECT, a condition, an order
    // or both; the default gives the rows in the order they were inserted, which the tests use to
    // tell what was written first.
    template<typename Row, typename Table>
    QList<Row> rows(const QString &where = u"ORDER BY rowid"_s)
    {
        return QCoro::waitFor(databases.database().run([where](Executor &executor) { return Table::select(executor, where); }));
    }

    test::DiagnosticCapture log;
    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    // Members are built from top to bottom, and each uses only those above it: the database needs
    // the folders and the clock, and the image service at the end needs nearly all of them.
    DatabaseProviders databases { folders.folders(), clock };
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> sharerClient = backend.client();
    test::TestAuthService sharer { *sharerClient, backend.baseUrl() };
    std::unique_ptr<http::HttpClient> outside = backend.client();
    std::unique_ptr<http::HttpClient> ownClient = backend.client();
    // No test signs this session in, so the photos of a share have to be reachable without an
    // account.
    test::TestAuthService signedOut { *ownClient, backend.baseUrl() };
    images::ThreadPoolImageEncoder encoder;
    images::ImageService images { test::imageServiceDependencies(clock, folders.folders(), *outside, signedOut.service(), encoder, 5s) };
};

TEST_F(SharedRecipeSaveTest, TheRecipeComesWithItsIncludedRecipesTheirLinksAndThePhotosOfTheShare)
{
    // The sharer uploads three real pictures: the soup's cover, the photo of its first step and
    // the cover of the included stock.
    const QString cover = upload(Qt::red);
    const QString stepPhoto = upload(Qt::green);
    const QString stockCover = upload(Qt::blue);
    const Json stock { { "id", "stock" },
        { "title", "Stock" },
        { "imagePath", stockCover.toStdString() },
        { "ingredients", { { { "name", "bones" } } } },
        { "steps", { { { "instruction", "Simmer" } } } } };
    // The bread names no photo, which must not be counted as a failed one.
    const Json bread { { "id", "bread" }, { "title", "Bread" }, { "ingredients", { { { "name", "flour" } } } } };
    // The links name an included recipe by subId and an ingredient by its name. The names differ
    // on purpose: "stock" has to find "Stock", and " Bread" has to find "bread", so case and outer
    // spaces must not matter.
    const Json soup { { "id", "soup" },
        { "title", "Soup" },
        { "imagePath", cover.toStdString() },
        { "tags", { "Winter" } },
        { "ingredients", { { { "sortOrder", 0 }, { "amount", "1" }, { "unit", "l" }, { "name", "Stock" } }, { { "sortOrder", 1 }, { "name", "bread" } } } },
        { "steps",
            { { { "sortOrder", 0 }, { "instruction", "Warm" }, { "imagePath", stepPhoto.toStdString() } },
                // Named by the copy but never uploaded: its download fails.
                { { "sortOrder", 1 }, { "instruction", "Serve" }, { "imagePath", "community/never_uploaded.jpg" } },
                // Not of the server form: no address, so it is never asked for and counts as failed.
                { { "sortOrder", 2 }, { "instruction", "Eat" }, { "imagePath", "a/../../v1/family" } } } },
        { "linkedRecipes", { stock, bread } },
        { "links", { { { "subId", "stock" }, { "ingredientName", "stock" } }, { { "subId", "bread" }, { "ingredientName", " Bread" } } } } };
    const QString code = shareLink(soup);
    ASSERT_FALSE(code.isEmpty());
    // From here on the log holds only what the save itself asks for.
    backend.clearLog();

    const SharedRecipeSaved saved = QCoro::waitFor(save(soup, code));
    // The two failures are the step photo that was never uploaded and the one whose path gives no
    // address.
    EXPECT_EQ(saved.failedPhotos, 2);
    EXPECT_EQ(saved.recipeIds.size(), 3);
    EXPECT_EQ(saved.recipeId, saved.recipeIds.value(0));

    const QList<Recipe> recipes = rows<Recipe, RecipesTable>(u"WHERE cookbook_id = 'cb' ORDER BY rowid"_s);
    // The shared recipe is written first, then the included ones in the order of the snapshot.
    ASSERT_EQ(recipes.size(), 3);
    EXPECT_EQ(recipes.at(0).id(), saved.recipeId);
    EXPECT_EQ(recipes.at(0).title(), u"Soup"_s);
    EXPECT_EQ(recipes.at(1).title(), u"Stock"_s);
    EXPECT_EQ(recipes.at(2).title(), u"Bread"_s);

    // Every photo is a local file named after the share; the code keeps its file-name characters.
    const QString prefix = u"shared_"_s + family::shareCodeForFileName(code) + u'_';
    // The covers of the soup and of the included stock follow the same naming, and both must exist
    // on disk.
    for (const std::optional<QString> &photo : { recipes.at(0).imagePath(), recipes.at(1).imagePath() }) {
        ASSERT_TRUE(photo);
        EXPECT_TRUE(QFileInfo(*photo).isFile()) << photo->toStdString();
        EXPECT_TRUE(QFileInfo(*photo).fileName().startsWith(prefix)) << photo->toStdString();
        EXPECT_TRUE(photo->endsWith(u"_cover.jpg"_s));
    }
    EXPECT_FALSE(recipes.at(2).imagePath());
    const QList<Step> steps = rows<Step, StepsTable>(u"WHERE recipe_id = '"_s + saved.recipeId + u"' ORDER BY rowid"_s);
    ASSERT_EQ(steps.size(), 3);
    ASSERT_TRUE(steps.at(0).imagePath());
    EXPECT_TRUE(QFileInfo(*steps.at(0).imagePath()).fileName().startsWith(prefix));
    // The step's place is part of the file name, so photos of several steps of one recipe do not
    // overwrite each other.
    EXPECT_TRUE(steps.at(0).imagePath()->endsWith(u"_step0.jpg"_s));
    // Steps whose photo failed are kept, only without a picture.
    EXPECT_FALSE(steps.at(1).imagePath());
    EXPECT_FALSE(steps.at(2).imagePath());

    const QList<Ingredient> ingredients = rows<Ingredient, IngredientsTable>(u"WHERE recipe_id = '"_s + saved.recipeId + u"' ORDER BY rowid"_s);
    ASSERT_EQ(ingredients.size(), 2);
    EXPECT_EQ(ingredients.at(0).amount(), u"1"_s);
    // The links are compared by the ids of the new rows: the first ingredient leads to the stock,
    // the second to the bread. The snapshot gives no scale, so each link has 1.0.
    QList<std::tuple<QString, QString, double>> links;
    for (const RecipeLink &link : rows<RecipeLink, RecipeLinksTable>()) {
        links.append({ link.ingredientId(), link.linkedRecipeId(), link.scale() });
    }
    EXPECT_EQ(links,
        (QList<std::tuple<QString, QString, double>> {
            { ingredients.at(0).id(), recipes.at(1).id(), 1.0 }, { ingredients.at(1).id(), recipes.at(2).id(), 1.0 } }));
    EXPECT_EQ((rows<RecipeTag, RecipeTagsTable>().size()), 1);

    // Four photos asked for at the share's address, none for the path of another form.
    qsizetype photoRequests = 0;
    // The three uploaded photos are asked for once each and the missing one twice, which makes 3 +
    // 2 = 5. The path with ".." in it must not turn up as a request at all.
    for (const test::LoggedRequest &request : backend.requests()) {
        EXPECT_FALSE(request.path.contains(u"family"_s)) << request.path.toStdString();
        photoRequests += request.path.startsWith(u"/v1/web/images/share/"_s + code + u'/') ? 1 : 0;
    }
    // The failing one is tried twice.
    EXPECT_EQ(photoRequests, 5);
}

TEST_F(SharedRecipeSaveTest, AFailedWriteOrAnUnreadableRecipeLeavesNothing)
{
    // Has a tag, an ingredient, an included recipe and a link, so that a save left half done would
    // show in several tables.
    const Json soup { { "id", "soup" },
        { "title", "Soup" },
        { "tags", { "Winter" } },
        { "ingredients", { { { "name", "stock" } } } },
        { "linkedRecipes", { { { "id", "stock" }, { "title", "Stock" }, { "ingredients", { { { "name", "bones" } } } } } } },
        { "links", { { { "subId", "stock" }, { "ingredientName", "stock" } } } } };
    const QString code = shareLink(soup);
    // The last statement of the write fails.
    QCoro::waitFor(databases.database().run([](Executor &executor) {
        // The trigger refuses the first link row. The recipes, ingredients and tags are written
        // before it, so the checks below only hold if the whole write is one transaction that is
        // rolled back.
        executor.execute(u"CREATE TRIGGER refuse_links BEFORE INSERT ON recipe_links BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    }));
    const test::TaskOutcome<SharedRecipeSaved> failed = test::outcomeOf(save(soup, code));
    ASSERT_TRUE(failed.failure);
    // The text given to RAISE must come through to the caller, which shows that the trigger
    // stopped the save and nothing else did.
    EXPECT_NE(test::failureText(failed.failure).find("refused"), std::string::npos) << test::failureText(failed.failure);

    Json wrong = soup;
    // A number is not a readable value for servings. The trigger is still in place, so the type of
    // the error shows that the save ended while reading and did not get as far as the link rows.
    wrong["servings"] = 4;
    const test::TaskOutcome<SharedRecipeSaved> unreadable = test::outcomeOf(save(wrong, code));
    EXPECT_TRUE(unreadable.failureAs<CommunityReadError>());

    // These checks cover both attempts at once, since neither may leave a row.
    EXPECT_TRUE((rows<Recipe, RecipesTable>().isEmpty()));
    EXPECT_TRUE((rows<Ingredient, IngredientsTable>().isEmpty()));
    // The table may hold other tags, so only the recipe's own is looked for instead of expecting
    // an empty table.
    for (const Tag &tag : rows<Tag, TagsTable>()) {
        EXPECT_NE(tag.name(), u"Winter"_s);
    }
    EXPECT_TRUE((rows<RecipeTag, RecipeTagsTable>().isEmpty()));
}

// One device saving single recipes of the catalogue into its cookbook "cb": the fake backend on
// loopback TLS behind the catalogue client, a library file, and a photo fetcher that counts its calls
// and answers a file for every download but those of paths holding "lost".
class CommunityRecipeSaverTest : public ::testing::Test
{
protected:
    // Ana is the publisher in every test of this fixture, and Ben is the one who is signed in and
    // saves.
    CommunityRecipeSaverTest()
    {
        backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
        backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
        session.service().adoptSession({ .id = u"ben"_s, .email = u"ben@example.org"_s, .role = u"user"_s }, backend.issueToken(u"ben"_s));
        QCoro::waitFor(databases.database().run(
            [this](Executor &executor) { CookbooksTable::insert(executor, { .id = u"cb"_s, .name = u"Dinners"_s, .createdAt = clock.nowLocal() }); }));
    }

    // Puts the publication straight into the backend's store, with no publishing requests and no
    // review, so a test can start from any list of recipes.
    void publish(const char *recipes, const QString &status = u"published"_s, const QString &id = u"p1"_s)
    {
        backend.community().addPublication({ .id = id, .title = u"Soups"_s, .publisherId = u"ana"_s, .status = status, .recipes = Json::parse(recipes) });
    }

    // A save that throws fails the test here. Trouble with the network or a missing publication
    // therefore has to come back as a result, not as an exception. After a failure an empty result
    // is returned so that the test can go on.
    CommunityRecipeSaveResult save(std::optional<QString> recipeId, std::optional<QString> title, const QString &publicationId = u"p1"_s)
    {
        const test::TaskOutcome<CommunityRecipeSaveResult> outcome = test::outcomeOf(saver.save(u"cb"_s, publicationId, std::move(recipeId), std::move(title)));
        EXPECT_FALSE(outcome.failure) << test::failureText(outcome.failure);
        return outcome.value.value_or(CommunityRecipeSaveResult {});
    }

    // In insertion order, so the chosen recipe comes before the sub-recipes saved with it.
    QList<Recipe> savedRecipes()
    {
        return QCoro::waitFor(
            databases.database().run([](Executor &executor) { return RecipesTable::select(executor, u"WHERE cookbook_id = 'cb' ORDER BY rowid"_s); }));
    }

    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    FakeBackend backend;
    std::unique_ptr<http::HttpClient> client = backend.client();
    test::TestAuthService session { *client, backend.baseUrl() };
    MemoryPreferences preferences;
    CommunityService community { { .auth = session.service(), .preferences = preferences, .clock = clock, .baseUrl = backend.baseUrl() } };
    // Counts calls of the fetcher, not photos: one call may ask for several addresses.
    int fetcherCalls = 0;
    QList<QString> fetchedUrls;
    // Declared last because its fetcher uses the counters above. The plan decides which files it
    // wants; the inner function only stands in for the download. It must give one answer for each
    // item, in the same order, with an empty one for a failure. No file is written: the path is
    // just "/photos/" and the wanted name.
    CommunityRecipeSaver saver { databases.database(), community, [this](CommunityPhotoPlan &plan) {
                                    ++fetcherCalls;
                                    return plan.fetch([this](QList<std::pair<QString, QString>> items,
                                                          std::function<void(int)>) -> QCoro::Task<QList<std::optional<QString>>> {
                                        QList<std::optional<QString>> written;
                                        for (const auto &[fileName, url] : items) {
                                            fetchedUrls.append(url);
                                            written.append(url.contains(u"lost"_s) ? std::nullopt : std::optional(u"/photos/"_s + fileName));
                                        }
                                        co_return written;
                                    });
                                } };
};

TEST_F(CommunityRecipeSaverTest, AGoneOrUnreachablePublicationSavesNothing)
{
    const char *recipes = R"([{"id": "r1", "title": "Soup", "imagePath": "covers/soup.jpg"}])";
    publish(recipes, u"published"_s, u"removed"_s);
    publish(recipes, u"published"_s, u"unpublished"_s);
    publish(recipes, u"published"_s, u"p1"_s);
    // Both start out as published and change their status afterwards, like publications that were
    // available once.
    backend.admin().editPublication(u"removed"_s)->status = u"removed"_s;
    backend.admin().editPublication(u"unpublished"_s)->status = u"unpublished"_s;
    struct Case
    {
        const char *name;
        QString publicationId;
        std::optional<test::Fault> fault;
        CommunityRecipeSaveResult expected;
    };
    // Only 404 and 410 mean that the publication is gone. A dropped connection, a 500 or a cut
    // answer gives an empty result with notFound false, so the caller can tell "no longer there"
    // from "could not be reached".
    const QList<Case> cases {
        { "removed by a moderator (410)", u"removed"_s, std::nullopt, { .notFound = true } },
        { "unpublished (410)", u"unpublished"_s, std::nullopt, { .notFound = true } },
        { "never published (404)", u"never"_s, std::nullopt, { .notFound = true } },
        { "backend unreachable", u"p1"_s, test::Fault::dropConnection(), { .notFound = false } },
        { "backend failing (500)", u"p1"_s, test::Fault::status(500), { .notFound = false } },
        { "answer cut short", u"p1"_s, test::Fault::truncated(), { .notFound = false } },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        if (test.fault) {
            // The fault is tied to the address of this one publication.
            backend.failAlways(QString(u"/v1/community/"_s + test.publicationId), *test.fault);
        }
        EXPECT_EQ(save(u"r1"_s, u"Soup"_s, test.publicationId), test.expected);
        // The last three cases share "p1", so a fault left in place would spill over into the next
        // case.
        backend.clearFaults();
    }
    EXPECT_EQ(fetcherCalls, 0);
    EXPECT_TRUE(savedRecipes().isEmpty());
    // A download is reported only for a recipe that was really saved.
    EXPECT_EQ(backend.community().recipeDownloads(u"r1"_s), 0);
}

TEST_F(CommunityRecipeSaverTest, ARecipeNoLongerInThePublicationIsNotFound)
{
    publish(R"([{"id": "r2", "title": "Bread"}])");
    // The publication exists, but neither the id nor the title fits a recipe in it; the answer is
    // the same as for a missing publication.
    EXPECT_EQ(save(u"r1"_s, u"Soup"_s), (CommunityRecipeSaveResult { .notFound = true }));
    // A title of spaces alone is no title and must not match anything.
    EXPECT_EQ(save(std::nullopt, u"  "_s), (CommunityRecipeSaveResult { .notFound = true }));
    EXPECT_TRUE(savedRecipes().isEmpty());
}

TEST_F(CommunityRecipeSaverTest, ARecipeWhoseIdChangedIsFoundByItsTitle)
{
    publish(R"([{"id": "r2", "title": "Bread"}, {"id": "r9", "title": "Soup", "ingredients": [{"name": "leek"}]}])");
    // The id "r1" is not in the list, so the title decides. " soup " without its outer spaces, and
    // with case ignored, is "Soup", the recipe "r9".
    const CommunityRecipeSaveResult result = save(u"r1"_s, u" soup "_s);
    const QList<Recipe> saved = savedRecipes();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).title(), u"Soup"_s);
    EXPECT_EQ(result, (CommunityRecipeSaveResult { .recipeId = saved.at(0).id(), .failedPhotos = 0, .notFound = false }));
    // A recipe without photos downloads nothing.
    EXPECT_EQ(fetcherCalls, 0);
    // The report names the recipe as the catalogue has it now.
    EXPECT_TRUE(QTest::qWaitFor([this] { return backend.community().recipeDownloads(u"r9"_s) == 1; }));
}

TEST_F(CommunityRecipeSaverTest, TheRecipeComesWithItsSubRecipesAndItsDownloadIsReportedOnce)
{
    // The soup uses the stock, which uses the broth; the bread is not used and stays out. The broth's
    // photo cannot be had.
    publish(R"([
        {"id": "r1", "title": "Soup", "imagePath": "covers/soup.jpg",
         "ingredients": [{"name": "stock"}, {"name": "leek"}],
         "recipeLinks": [{"ingredientIndex": 0, "linkedRecipeIndex": 2}]},
        {"id": "r2", "title": "Bread", "imagePath": "covers/bread.jpg"},
        {"id": "r3", "title": "Stock", "ingredients": [{"name": "broth"}],
         "steps": [{"sortOrder": 0, "instruction": "Simmer", "imagePath": "covers/soup.jpg"}],
         "recipeLinks": [{"ingredientIndex": 0, "linkedRecipeIndex": 3}]},
        {"id": "r4", "title": "Broth", "imagePath": "covers/lost.jpg"}
    ])");
    // The links count recipes from 0 in the publication's list. The soup points to 2, the stock,
    // and the stock points to 3, the broth. The bread at 1 is reached from neither, so neither it
    // nor its cover is taken.
    const CommunityRecipeSaveResult result = save(u"r1"_s, std::nullopt);

    const QList<Recipe> saved = savedRecipes();
    QStringList titles;
    for (const Recipe &recipe : saved) {
        titles.append(recipe.title());
    }
    EXPECT_EQ(titles, (QStringList { u"Soup"_s, u"Stock"_s, u"Broth"_s }));
    ASSERT_EQ(saved.size(), 3);
    // Only the broth's cover failed. The soup's cover and the photo of the stock's step are the
    // same path and both succeed with one download.
    EXPECT_EQ(result, (CommunityRecipeSaveResult { .recipeId = saved.at(0).id(), .failedPhotos = 1, .notFound = false }));
    EXPECT_TRUE(saved.at(0).imagePath() && saved.at(0).imagePath()->startsWith(u"/photos/community_p1_"_s));
    EXPECT_EQ(saved.at(2).imagePath(), std::nullopt);
    // One fetch, the shared path once, at the catalogue's public photo address.
    EXPECT_EQ(fetcherCalls, 1);
    // Three uses of photos come down to two addresses, in the order in which the recipes need
    // them.
    EXPECT_EQ(fetchedUrls,
        (QList<QString> {
            backend.baseUrl() + u"/v1/web/images/community/p1/covers/soup.jpg"_s, backend.baseUrl() + u"/v1/web/images/community/p1/covers/lost.jpg"_s }));

    const QList<RecipeLink> links
        = QCoro::waitFor(databases.database().run([](Executor &executor) { return RecipeLinksTable::select(executor, u"ORDER BY rowid"_s); }));
    QList<std::pair<QString, QString>> linked;
    for (const RecipeLink &link : links) {
        linked.append({ link.sourceRecipeId(), link.linkedRecipeId() });
    }
    // The index links of the publication have become links between the new rows: soup to stock,
    // then stock to broth.
    EXPECT_EQ(linked, (QList<std::pair<QString, QString>> { { saved.at(0).id(), saved.at(1).id() }, { saved.at(1).id(), saved.at(2).id() } }));

    // The report goes out after the answer, for the chosen recipe alone.
    ASSERT_TRUE(QTest::qWaitFor([this] { return backend.community().recipeDownloads(u"r1"_s) == 1; }));
    // Saving three recipes sends one report; the stock came along as a sub-recipe and is not
    // counted.
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/community/recipes/r1/download").size(), 1);
    EXPECT_EQ(backend.community().recipeDownloads(u"r3"_s), 0);
}

TEST_F(CommunityRecipeSaverTest, APhotoPathWithoutAnAddressCountsAsFailedWithoutAskingTheFetcher)
{
    // A path that climbs out with ".." is given no address. The recipe is saved all the same, its
    // photo counts as failed, and with nothing left to download the fetcher is not called.
    publish(R"([{"id": "r1", "title": "Soup", "imagePath": "../../private/key.jpg"}])");
    const CommunityRecipeSaveResult result = save(u"r1"_s, std::nullopt);
    const QList<Recipe> saved = savedRecipes();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).imagePath(), std::nullopt);
    EXPECT_EQ(result, (CommunityRecipeSaveResult { .recipeId = saved.at(0).id(), .failedPhotos = 1, .notFound = false }));
    EXPECT_EQ(fetcherCalls, 0);
    // The missing photo does not hold back the report, since the recipe itself was saved.
    EXPECT_TRUE(QTest::qWaitFor([this] { return backend.community().recipeDownloads(u"r1"_s) == 1; }));
}

TEST_F(CommunityRecipeSaverTest, OfTwoRecipesOfOneTitleTheFirstIsSaved)
{
    // Without regard to case both titles match "soup", so the place in the list decides. The
    // ingredient shows which of the two was saved.
    publish(R"([{"id": "a", "title": "Soup", "ingredients": [{"name": "first"}]},
                {"id": "b", "title": "SOUP", "ingredients": [{"name": "second"}]}])");
    const CommunityRecipeSaveResult result = save(std::nullopt, u"soup"_s);
    ASSERT_TRUE(result.recipeId);
    // The id is copied into the query's function, so it does not depend on the result object.
    const QList<Ingredient> ingredients = QCoro::waitFor(
        databases.database().run([id = *result.recipeId](Executor &executor) { return IngredientsTable::select(executor, u"WHERE recipe_id = ?"_s, { id }); }));
    ASSERT_EQ(ingredients.size(), 1);
    EXPECT_EQ(ingredients.at(0).name(), u"first"_s);
    EXPECT_TRUE(QTest::qWaitFor([this] { return backend.community().recipeDownloads(u"a"_s) == 1; }));
    // Read after the report for "a" has arrived, so the save's own report is already in when the
    // other recipe is checked.
    EXPECT_EQ(backend.community().recipeDownloads(u"b"_s), 0);
}

TEST(IndexOfCommunityRecipe, FindsByIdThenByTrimmedTitleInAnyCase)
{
    // The third recipe keeps its default id and is the second one titled "soup", there to show
    // that the earlier match wins.
    QList<CommunityRecipe> recipes(3);
    recipes[0].id = u"a"_s;
    recipes[0].title = u"Bread"_s;
    recipes[1].id = u"b"_s;
    recipes[1].title = u" Soup"_s;
    recipes[2].title = u"soup"_s;
    struct Case
    {
        std::optional<QString> id;
        std::optional<QString> title;
        std::optional<int> expected;
    };
    // An id that is found wins over the title: "a" with "soup" gives 0, the bread. An unknown id
    // falls back to the title, where "SOUP  " meets " Soup" at 1, so the spaces of the stored
    // title are ignored too. A blank title or no match gives no index at all.
    const QList<Case> cases {
        { u"a"_s, u"soup"_s, 0 },
        { u"gone"_s, u"SOUP  "_s, 1 },
        { std::nullopt, u"bread"_s, 0 },
        { u"gone"_s, std::nullopt, std::nullopt },
        { std::nullopt, u" \t"_s, std::nullopt },
        { std::nullopt, u"stew"_s, std::nullopt },
    };
    for (const Case &test : cases) {
        // The message shows id and title of the failing case, with "-" for one that was not given.
        EXPECT_EQ(indexOfCommunityRecipe(recipes, test.id, test.title), test.expected)
            << test.id.value_or(u"-"_s).toStdString() << " / " << test.title.value_or(u"-"_s).toStdString();
    }
}

} // namespace
} // namespace bw::community
