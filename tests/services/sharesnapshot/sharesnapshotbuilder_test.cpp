#include "app/services/sharesnapshot/sharesnapshotbuilder.h"

#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/providers/databaseproviders.h"
#include "app/services/sharesnapshot/cookbooksharelink.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::family {
namespace {

// GoogleTest constructs a new fixture for each test, so rows, photo files and recorded calls do
// not carry over from one test to the next. Within a test they do, which is why the loops below
// clear the lists between rounds.
class ShareSnapshotBuilderTest : public ::testing::Test
{
protected:
    // Leaves the cookbook "cb" holding the recipe "soup", and "other" without recipes. The body
    // may use the database and the time because the members below are initialised before it runs.
    ShareSnapshotBuilderTest()
    {
        run([this](Executor &executor) {
            CookbooksTable::insert(executor, { .id = u"cb"_s, .name = u"Soups"_s, .createdAt = now });
            CookbooksTable::insert(executor, { .id = u"other"_s, .name = u"Others"_s, .createdAt = now });
            recipe(executor, u"soup"_s, u"Soup"_s);
        });
    }

    // Inserts a recipe with the required columns alone, so the optional ones stay null until a
    // test updates them. It needs the executor of a running job and a cookbook id that exists.
    void recipe(Executor &executor, const QString &id, const QString &title, const QString &cookbookId = u"cb"_s)
    {
        RecipesTable::insert(executor, { .id = id, .cookbookId = cookbookId, .title = title, .createdAt = now, .updatedAt = now });
    }
    // The source's ingredient that links the sub-recipe.
    void link(Executor &executor, const QString &source, const QString &ingredientId, const QString &ingredientName, const QString &sub)
    {
        // One ingredient may link several sub-recipes. A second call with the same ingredient id
        // reuses the row and adds just the link, where another insert would repeat the id; the
        // name passed then is ignored.
        if (IngredientsTable::select(executor, u"WHERE id = ?"_s, { ingredientId }).isEmpty()) {
            IngredientsTable::insert(executor, { .id = ingredientId, .recipeId = source, .sortOrder = 0, .name = ingredientName });
        }
        RecipeLinksTable::insert(executor, { .sourceRecipeId = source, .ingredientId = ingredientId, .linkedRecipeId = sub, .createdAt = now });
    }
    // The instruction is the same for all steps, so tests tell steps apart by their order. An
    // image of nullopt stores null.
    void step(Executor &executor, const QString &id, const QString &recipeId, int order, std::optional<QString> image)
    {
        StepsTable::insert(executor, { .id = id, .recipeId = recipeId, .sortOrder = order, .instruction = u"Stir"_s, .imagePath = std::move(image) });
    }
    // Overwrites both photo columns at once. An argument left out becomes null, so a server path
    // set in one round of a loop does not leak into the next.
    void setPhoto(const QString &table, const QString &id, const std::optional<QString> &image, const std::optional<QString> &server = std::nullopt)
    {
        run([&](Executor &executor) {
            // SQL can bind values but not table names, so the table is joined into the text while
            // the paths and the id are bound.
            executor.execute(u"UPDATE "_s + table + u" SET image_path = ?, image_server_path = ? WHERE id = ?"_s,
                { image ? SqlValue(*image) : SqlValue(), server ? SqlValue(*server) : SqlValue(), id });
        });
    }

    // Blocks until the job has finished on the database. Jobs can therefore capture locals of the
    // test by reference, and the rows are there for the next statement. The job itself is copied
    // into the inner function.
    template<typename Job>
    void run(Job job)
    {
        QCoro::waitFor(databases.database().run([job](Executor &executor) { job(executor); }));
    }

    // Reads the stored row back, so a build sees the updates a test has made. The id must belong
    // to a recipe the lookup finds, since the result is dereferenced without a check.
    Recipe row(const QString &id)
    {
        std::optional<Recipe> found;
        QCoro::waitFor(databases.database().run([&](Executor &executor) { found = RecipeDao(executor).getRecipeById(id); }));
        return *found;
    }
    // Same precondition as for recipes: first() needs at least one matching row.
    Cookbook cookbookRow(const QString &id)
    {
        std::optional<Cookbook> found;
        QCoro::waitFor(databases.database().run([&](Executor &executor) { found = CookbooksTable::select(executor, u"WHERE id = ?"_s, { id }).first(); }));
        return *found;
    }

    // A new builder and a new set of photo functions are made for each call, so a deadline changed
    // by the test takes effect on the next build. The outcome keeps a failure instead of throwing
    // it, for tests that expect one.
    test::TaskOutcome<ShareSnapshot> buildRecipe(const QString &id)
    {
        return test::outcomeOf(ShareSnapshotBuilder(databases.database(), photos()).recipe(row(id)));
    }
    test::TaskOutcome<ShareSnapshot> buildCookbook(const QString &id)
    {
        return test::outcomeOf(ShareSnapshotBuilder(databases.database(), photos()).cookbook(cookbookRow(id)));
    }
    // For tests in which the build must succeed. A failure is reported with its text, and an empty
    // snapshot is returned so that the caller still gets a value.
    ShareSnapshot recipeSnapshot(const QString &id)
    {
        test::TaskOutcome<ShareSnapshot> outcome = buildRecipe(id);
        EXPECT_FALSE(outcome.failure) << (outcome.failure ? test::failureText(outcome.failure) : std::string());
        return outcome.value.value_or(ShareSnapshot {});
    }

    // Uploads that answer "up/<file name>", except those failing or slower than the deadline; remote
    // photos are copied into the temporary folder's remote copies.
    SnapshotPhotos photos()
    {
        // Neither function is a coroutine itself: each records the call at once, then passes
        // values to a static coroutine. An upload that outlives its deadline thus sleeps on its
        // own copies and does not reach back into the function object or the fixture.
        return { .upload = [this](QString path) -> QCoro::Task<std::optional<QString>> {
                    uploads.append(path);
                    return answerUpload(path, failing.contains(path), slow.contains(path), throwing.contains(path));
                },
            .localCopy = [this](QString reference) -> QCoro::Task<std::optional<QString>> {
                // Records the reference even when no copy is to be had, so a test can count the
                // attempts.
                copied.append(reference);
                return copyOf(reference, remoteCopy);
            },
            .deadline = deadline,
            .folders = folders.folders() };
    }
    // Waiting comes before throwing, and throwing before failing. A path named in several lists
    // would first sleep, then throw.
    static QCoro::Task<std::optional<QString>> answerUpload(QString path, bool fails, bool slow, bool throws)
    {
        if (slow) {
            // Twice the 300 ms deadline that the lateness test sets, and far below the default of
            // 25 s.
            co_await QCoro::sleepFor(600ms);
        }
        if (throws) {
            throw std::runtime_error("disk gone");
        }
        if (fails) {
            co_return std::nullopt;
        }
        // Keeps the text after the last slash: ".../images/pan.jpg" becomes "up/pan.jpg". Photos
        // with equal file names in different folders would get the same answer, so tests give them
        // different names.
        co_return u"up/"_s + path.section(u'/', -1);
    }
    // Wraps a ready answer in a task, as the builder expects one. The reference is unused because
    // the same copy answers all requests.
    static QCoro::Task<std::optional<QString>> copyOf(QString, std::optional<QString> copy)
    {
        co_return copy;
    }
    // A photo file below the folder, made with its folders.
    static QString file(const QString &folder, const QString &name)
    {
        // The name may contain folders too, since the path's whole parent is created. The four
        // bytes are not a real image; they just make the file exist. The file is closed when the
        // function returns, so its content is on hand for the build.
        const QString path = folder + u'/' + name;
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("jpeg");
        return path;
    }
    // The images folder below the documents is one of the two places photos are sent from in these
    // tests; the other is the remote copies folder.
    QString ownPhoto(const QString &name)
    {
        return file(folders.folders().documents + u"/images"_s, name);
    }

    // The order of these members matters, as they are initialised from top to bottom: the log
    // comes before the database, and the database needs the folders and the clock.
    test::DiagnosticCapture log;
    // A fixed time gives the rows the same timestamps on each run.
    FakeClock clock { 1772355600000 };
    QDateTime now = clock.nowLocal();
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    // Paths in the order in which uploads were asked for, including those that then fail, throw or
    // come too late.
    QStringList uploads;
    QStringList copied;
    // Full paths, compared exactly with what the builder passes. A path in none of the three lists
    // uploads at once.
    QStringList failing;
    QStringList slow;
    QStringList throwing;
    // The answer to each request for a local copy; nullopt means that the photo cannot be fetched.
    std::optional<QString> remoteCopy;
    std::chrono::milliseconds deadline = 25s;
};

// An object without a title adds an empty text, so positions still match the array and a missing
// title shows up in the comparison.
QStringList titlesOf(const Json &objects)
{
    QStringList titles;
    for (const Json &object : objects) {
        titles.append(QString::fromStdString(object.value("title", "")));
    }
    return titles;
}

// Keeps order and repeats, because one sub-recipe can appear in several links.
QStringList subIdsOf(const Json &links)
{
    QStringList ids;
    for (const Json &link : links) {
        ids.append(QString::fromStdString(link.value("subId", "")));
    }
    return ids;
}

TEST_F(ShareSnapshotBuilderTest, TheRecipeObjectHoldsItsRowsInTheirOrder)
{
    run([this](Executor &executor) {
        // Servings are text, so a range such as 4-6 survives. Cooking time is left null on
        // purpose, for the check below.
        executor.execute(u"UPDATE recipes SET servings = '4-6', prep_time_minutes = 15, rating = 4, nutrition_json = '{\"calories\":1}' WHERE id = 'soup'"_s);
        // A heading among the ingredients is an ordinary row marked by its notes, and it has to
        // travel like one.
        IngredientsTable::insert(executor, { .id = u"h"_s, .recipeId = u"soup"_s, .sortOrder = 0, .name = u"Base"_s, .notes = u"__header__"_s });
        IngredientsTable::insert(executor, { .id = u"o"_s, .recipeId = u"soup"_s, .sortOrder = 1, .amount = u"2"_s, .name = u"onions"_s });
        step(executor, u"s1"_s, u"soup"_s, 0, std::nullopt);
        TagsTable::insert(executor, { .id = u"t1"_s, .name = u"Winter"_s, .createdAt = now });
        RecipeTagsTable::insert(executor, { .recipeId = u"soup"_s, .tagId = u"t1"_s });
    });
    const Json snapshot = recipeSnapshot(u"soup"_s).snapshot;
    QStringList keys;
    for (const auto &[key, value] : snapshot.items()) {
        keys.append(QString::fromStdString(key));
    }
    // The list is compared with its order, which is not alphabetical, so this also needs a Json
    // type that keeps members as they were inserted. It fails as well when an extra member
    // appears, such as links for a recipe that has none.
    EXPECT_EQ(keys,
        QString(
            u"id title description servings prepTimeMinutes cookTimeMinutes sourceUrl imagePath courseId categoryId rating notes nutritionJson tags ingredients steps"_s)
            .split(u' '));
    EXPECT_EQ(snapshot["servings"], "4-6");
    EXPECT_EQ(snapshot["prepTimeMinutes"], 15);
    // An empty column is written as null rather than left out.
    EXPECT_TRUE(snapshot["cookTimeMinutes"].is_null());
    // The stored nutrition text is passed on as a string and not unfolded into an object.
    EXPECT_EQ(snapshot["nutritionJson"], "{\"calories\":1}");
    EXPECT_EQ(snapshot["tags"], Json::parse(R"(["Winter"])"));
    // Amounts and units that are missing become null, and the row ids do not appear. The steps
    // below follow the same pattern.
    EXPECT_EQ(snapshot["ingredients"], Json::parse(R"([{"sortOrder": 0, "amount": null, "unit": null, "name": "Base", "notes": "__header__"},
                        {"sortOrder": 1, "amount": "2", "unit": null, "name": "onions", "notes": null}])"));
    EXPECT_EQ(snapshot["steps"], Json::parse(R"([{"sortOrder": 0, "instruction": "Stir", "durationMinutes": null, "notes": null, "imagePath": null}])"));
}

TEST_F(ShareSnapshotBuilderTest, TheFirstSixLiveLinkedRecipesTravelWithTheirLinks)
{
    run([this](Executor &executor) {
        recipe(executor, u"gone"_s, u"Trashed"_s);
        // A non-null deletion time is what puts a recipe in the trash; the row and the links to it
        // remain.
        executor.execute(u"UPDATE recipes SET deleted_at = created_at WHERE id = 'gone'"_s);
        link(executor, u"soup"_s, u"i0"_s, u"stock"_s, u"gone"_s);
        // Seven distinct sub-recipes, the first named twice, and one in another cookbook.
        for (int i = 1; i <= 7; ++i) {
            // The third sub-recipe lives in another cookbook and is still expected in the copy:
            // sharing a single recipe follows links across cookbooks.
            recipe(executor, u"sub%1"_s.arg(i), u"Sub %1"_s.arg(i), i == 3 ? u"other"_s : u"cb"_s);
            link(executor, u"soup"_s, u"i%1"_s.arg(i), u"part %1"_s.arg(i), u"sub%1"_s.arg(i));
        }
        // The ingredient "i2" now links sub2 and sub1. This yields a second link to sub1 without a
        // second copy of that recipe.
        link(executor, u"soup"_s, u"i2"_s, u"part 2"_s, u"sub1"_s);
        // What the sub-recipes link themselves does not travel.
        link(executor, u"sub1"_s, u"j1"_s, u"inner"_s, u"sub7"_s);
    });
    const Json snapshot = recipeSnapshot(u"soup"_s).snapshot;
    EXPECT_EQ(titlesOf(snapshot["linkedRecipes"]), QStringList({ u"Sub 1"_s, u"Sub 2"_s, u"Sub 3"_s, u"Sub 4"_s, u"Sub 5"_s, u"Sub 6"_s }));
    // The limit of six counts distinct recipes, not links. Eight live links name seven recipes;
    // sub7 falls away together with its link, which leaves six recipes and seven links, sub1
    // appearing twice.
    EXPECT_EQ(subIdsOf(snapshot["links"]), QStringList({ u"sub1"_s, u"sub2"_s, u"sub1"_s, u"sub3"_s, u"sub4"_s, u"sub5"_s, u"sub6"_s }));
    EXPECT_EQ(snapshot["links"][0], Json::parse(R"({"ingredientName": "part 1", "title": "Sub 1", "subId": "sub1"})"));
    // Linked recipes are written without link members of their own, so the nesting ends after one
    // level and recipes linking each other cannot recurse.
    for (const Json &linked : snapshot["linkedRecipes"]) {
        EXPECT_FALSE(linked.contains("links"));
        EXPECT_FALSE(linked.contains("linkedRecipes"));
    }
}

TEST_F(ShareSnapshotBuilderTest, ARecipeWithoutLiveLinksHasNeitherMember)
{
    run([this](Executor &executor) {
        recipe(executor, u"gone"_s, u"Trashed"_s);
        executor.execute(u"UPDATE recipes SET deleted_at = created_at WHERE id = 'gone'"_s);
        recipe(executor, u"plain"_s, u"Plain"_s);
        link(executor, u"soup"_s, u"i0"_s, u"stock"_s, u"gone"_s);
    });
    // Covers both ways to have nothing to link: "soup" links just a trashed recipe and "plain"
    // links nothing. The members must be absent, not empty arrays.
    for (const QString &id : { u"soup"_s, u"plain"_s }) {
        const Json snapshot = recipeSnapshot(id).snapshot;
        EXPECT_FALSE(snapshot.contains("linkedRecipes")) << id.toStdString();
        EXPECT_FALSE(snapshot.contains("links")) << id.toStdString();
    }
}

TEST_F(ShareSnapshotBuilderTest, APhotoOnTwoStepsIsUploadedOnceAndCountsTwiceWhenItFails)
{
    // Both steps store the identical path, which is what lets the builder upload the file once and
    // fill two places.
    const QString shared = ownPhoto(u"pan.jpg"_s);
    run([&](Executor &executor) {
        step(executor, u"s1"_s, u"soup"_s, 0, shared);
        step(executor, u"s2"_s, u"soup"_s, 1, shared);
    });
    for (const bool fails : { false, true }) {
        SCOPED_TRACE(fails ? "failing" : "uploading");
        uploads.clear();
        // The rows stay the same in both rounds; the answer to the upload alone changes.
        failing = fails ? QStringList { shared } : QStringList {};
        const ShareSnapshot built = recipeSnapshot(u"soup"_s);
        EXPECT_EQ(uploads, QStringList { shared });
        // The count is of places without their photo, not of files: one failed upload behind two
        // steps gives 2.
        EXPECT_EQ(built.photosLeftOut, fails ? 2 : 0);
        const Json expected = fails ? Json() : Json("up/pan.jpg");
        EXPECT_EQ(built.snapshot["steps"][0]["imagePath"], expected);
        EXPECT_EQ(built.snapshot["steps"][1]["imagePath"], expected);
    }
}

TEST_F(ShareSnapshotBuilderTest, TheSizeLimitCountsTheTextAndEveryPhotoPlace)
{
    const QString image = ownPhoto(u"a.jpg"_s);
    setPhoto(u"recipes"_s, u"soup"_s, image);
    // A failing upload leaves the photo's place null, so the finished text has the same length as
    // the text measured before uploading.
    failing = { image };
    // The encoded copy with an empty note, its one photo place left null by the failed upload.
    run([](Executor &executor) { executor.execute(u"UPDATE recipes SET notes = '' WHERE id = 'soup'"_s); });
    // The note was set to an empty text rather than null because an empty string is written as two
    // quotes and null as four letters. With the quotes already counted, a note of n plain
    // characters adds exactly n.
    const qsizetype bare = toJsonText(recipeSnapshot(u"soup"_s).snapshot).size();
    // Non-ASCII text counts in UTF-16 units, written as it is.
    const QString fill = u"é"_s;
    // The first round lands exactly on the limit and must pass; the second is one unit over and
    // must fail.
    for (const auto &[extra, tooLarge] : { std::pair { 0, false }, std::pair { 1, true } }) {
        SCOPED_TRACE(extra);
        // The limit is 524,288, and the single photo place counts as 64, which leaves 524,224 for
        // the text. If the bare copy had 300 units, the note would get 523,924 in the first round
        // and 523,925 in the second.
        const qsizetype units = 524'224 - bare + extra;
        // The note is one "é" and units - 1 times "x". Counted in UTF-8 bytes, or written as an
        // escape sequence, the "é" would take more than one unit and the first round would go over
        // the limit.
        run([&](Executor &executor) { executor.execute(u"UPDATE recipes SET notes = ? WHERE id = 'soup'"_s, { QString(fill + QString(units - 1, u'x')) }); });
        uploads.clear();
        const test::TaskOutcome<ShareSnapshot> outcome = buildRecipe(u"soup"_s);
        EXPECT_EQ(bool(outcome.failureAs<ShareSnapshotTooLarge>()), tooLarge);
        if (tooLarge) {
            // The size is judged before any photo is sent, so a refused copy costs no uploads.
            EXPECT_TRUE(uploads.isEmpty());
        } else {
            ASSERT_TRUE(outcome.value);
            EXPECT_EQ(toJsonText(outcome.value->snapshot).size() + 64, 524'288);
            EXPECT_EQ(uploads, QStringList { image });
        }
    }
}

TEST_F(ShareSnapshotBuilderTest, OnlyTheLibrarysOwnPhotosAreSent)
{
    const QString inside = ownPhoto(u"own.jpg"_s);
    const QString copy = file(folders.folders().temporary + u"/remote_photos"_s, u"copy.jpg"_s);
    const QString outside = file(folders.base() + u"/private"_s, u"secret.jpg"_s);
    const QString otherTemporary = file(folders.folders().temporary + u"/scratch"_s, u"scratch.jpg"_s);
    // This path lies in the images folder, but the link created there leads to the private file.
    // Comparing path texts is not enough; the target has to be resolved.
    const QString planted = folders.folders().documents + u"/images/planted.jpg"_s;
    ASSERT_TRUE(QFile::link(outside, planted));
    // The text begins with the documents folder, so a plain prefix comparison would accept it
    // although the steps upwards lead out again.
    const QString escaping = folders.folders().documents + u"/images/../../private/secret.jpg"_s;
    // A folder with a photo's name passes a check for existence, so the builder must also ask for
    // a regular file.
    QDir().mkpath(folders.folders().documents + u"/images/folder.jpg"_s);
    // The image and server values go into the recipe's two columns. The last value is the path
    // expected to be uploaded, or nullopt when nothing may be sent.
    struct Case
    {
        const char *name;
        std::optional<QString> image;
        std::optional<QString> server;
        std::optional<QString> uploaded;
    };
    const QList<Case> cases = {
        { "a photo in the documents folder", inside, std::nullopt, inside },
        { "a copy of a remote photo", copy, std::nullopt, copy },
        { "a file elsewhere", outside, std::nullopt, std::nullopt },
        { "a file elsewhere in the temporary folder", otherTemporary, std::nullopt, std::nullopt },
        { "a link inside pointing elsewhere", planted, std::nullopt, std::nullopt },
        { "a path stepping out of the documents folder", escaping, std::nullopt, std::nullopt },
        { "a folder", folders.folders().documents + u"/images/folder.jpg"_s, std::nullopt, std::nullopt },
        { "a plain web address", u"http://example.com/a.jpg"_s, std::nullopt, std::nullopt },
        { "a file elsewhere whose server copy goes instead", outside, u"u1/a.jpg"_s, copy },
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        setPhoto(u"recipes"_s, u"soup"_s, test.image, test.server);
        uploads.clear();
        // A copy is on offer in all rounds. Cases without a server path, the web address among
        // them, must still upload nothing of it.
        remoteCopy = copy;
        const ShareSnapshot built = recipeSnapshot(u"soup"_s);
        EXPECT_EQ(uploads, test.uploaded ? QStringList { *test.uploaded } : QStringList {});
        // A local photo that may not be sent is dropped without being counted. The count is for
        // photos that should have travelled and did not.
        EXPECT_EQ(built.photosLeftOut, 0);
        EXPECT_EQ(built.snapshot["imagePath"], test.uploaded ? Json(QString(u"up/"_s + QFileInfo(*test.uploaded).fileName()).toStdString()) : Json());
    }
}

TEST_F(ShareSnapshotBuilderTest, ARemotePhotoIsCopiedLocallyAndUploadedAgain)
{
    const QString copy = file(folders.folders().temporary + u"/remote_photos"_s, u"server.jpg"_s);
    // The file exists, so the third case fails because of where it lies and not because it is
    // missing.
    const QString stray = file(folders.base() + u"/elsewhere"_s, u"stray.jpg"_s);
    struct Case
    {
        const char *name;
        std::optional<QString> copy;
        int leftOut;
    };
    // In the last two cases a server photo was expected but could not be used, so it counts as
    // left out, unlike the refused local files in the test above.
    for (const Case &test : { Case { "copied", copy, 0 }, Case { "not to be had", std::nullopt, 1 }, Case { "a copy outside the library", stray, 1 } }) {
        SCOPED_TRACE(test.name);
        // Only the server holds it: the local file is missing.
        setPhoto(u"recipes"_s, u"soup"_s, folders.folders().documents + u"/images/missing.jpg"_s, u"u1/p.jpg"_s);
        copied.clear();
        uploads.clear();
        remoteCopy = test.copy;
        const ShareSnapshot built = recipeSnapshot(u"soup"_s);
        // The builder passes the stored server path on unchanged and asks once, even when the
        // answer is no copy.
        EXPECT_EQ(copied, QStringList { u"u1/p.jpg"_s });
        EXPECT_EQ(uploads, test.leftOut == 0 ? QStringList { copy } : QStringList {});
        EXPECT_EQ(built.photosLeftOut, test.leftOut);
    }
}

TEST_F(ShareSnapshotBuilderTest, UploadsLateOrThrowingAreLeftOutWhileTheRestGoOn)
{
    QStringList paths;
    run([&](Executor &executor) {
        // The late and the throwing photo belong to the first two steps, ahead of the others, so
        // the test shows that neither holds up what follows.
        for (int i = 0; i < 5; ++i) {
            paths.append(ownPhoto(u"p%1.jpg"_s.arg(i)));
            step(executor, u"s%1"_s.arg(i), u"soup"_s, i, paths.last());
        }
    });
    slow = { paths.at(0) };
    throwing = { paths.at(1) };
    // Shorter than the 600 ms of a slow upload, so the first photo misses it, while the uploads
    // that do not sleep have time to spare.
    deadline = 300ms;
    const ShareSnapshot built = recipeSnapshot(u"soup"_s);
    // One for the late photo and one for the throwing one; the build itself still succeeds.
    EXPECT_EQ(built.photosLeftOut, 2);
    EXPECT_TRUE(built.snapshot["steps"][0]["imagePath"].is_null());
    EXPECT_TRUE(built.snapshot["steps"][1]["imagePath"].is_null());
    EXPECT_EQ(built.snapshot["steps"][4]["imagePath"], "up/p4.jpg");
    // The exception is logged with its text. The late photo adds no line of its own here.
    ASSERT_EQ(log.linesOf(u"Share").size(), 1);
    EXPECT_EQ(log.linesOf(u"Share").first(), u"[Share] photo skipped: disk gone"_s);
    // What the late upload yields afterwards changes nothing.
    QCoro::waitFor(QCoro::sleepFor(400ms));
    // The 300 ms deadline and this wait of 400 ms make 700 ms, past the 600 ms at which the late
    // upload answers. The snapshot must not have been filled in behind the caller's back.
    EXPECT_TRUE(built.snapshot["steps"][0]["imagePath"].is_null());
}

TEST_F(ShareSnapshotBuilderTest, ACookbookKeepsOnlyTheLinksAmongItsRecipes)
{
    run([this](Executor &executor) {
        recipe(executor, u"broth"_s, u"Broth"_s);
        recipe(executor, u"away"_s, u"Away"_s, u"other"_s);
        link(executor, u"soup"_s, u"i1"_s, u"broth"_s, u"broth"_s);
        // "away" belongs to the other cookbook. A shared recipe would bring it along, but a shared
        // cookbook drops the link, since its target is not in the copy.
        link(executor, u"soup"_s, u"i2"_s, u"away"_s, u"away"_s);
    });
    const test::TaskOutcome<ShareSnapshot> outcome = buildCookbook(u"cb"_s);
    ASSERT_TRUE(outcome.value);
    const Json &snapshot = outcome.value->snapshot;
    // "Soup" was inserted first and is still expected second, so the positions used below are not
    // those of insertion.
    EXPECT_EQ(titlesOf(snapshot["recipes"]), QStringList({ u"Broth"_s, u"Soup"_s }));
    // Linked recipes are already in the cookbook's own list, so no separate list of them is
    // written.
    EXPECT_FALSE(snapshot.contains("linkedRecipes"));
    EXPECT_EQ(subIdsOf(snapshot["recipes"][1]["links"]), QStringList { u"broth"_s });
    EXPECT_FALSE(snapshot["recipes"][0].contains("links"));
}

TEST_F(ShareSnapshotBuilderTest, TheCoverIsTheCookbooksLastPhoto)
{
    const QString cover = ownPhoto(u"cover.jpg"_s);
    const QString dish = ownPhoto(u"dish.jpg"_s);
    setPhoto(u"cookbooks"_s, u"cb"_s, cover);
    // The cover fails in both rounds, which shows that it counts as a photo left out and does not
    // affect the dish's photo.
    failing = { cover };
    for (const bool withDish : { false, true }) {
        SCOPED_TRACE(withDish ? "after a recipe's photo" : "alone");
        // Passing nullopt clears the column, so the first round has the cover as its single photo.
        setPhoto(u"recipes"_s, u"soup"_s, withDish ? std::optional(dish) : std::nullopt);
        uploads.clear();
        const test::TaskOutcome<ShareSnapshot> outcome = buildCookbook(u"cb"_s);
        ASSERT_TRUE(outcome.value);
        // The order is checked, not just the set: the recipe's photo goes first and the cover
        // last.
        EXPECT_EQ(uploads, withDish ? QStringList({ dish, cover }) : QStringList { cover });
        EXPECT_EQ(outcome.value->photosLeftOut, 1);
        EXPECT_TRUE(outcome.value->snapshot["cookbook"]["imagePath"].is_null());
        EXPECT_EQ(outcome.value->snapshot["recipes"][0]["imagePath"], withDish ? Json("up/dish.jpg") : Json());
    }
}

// The recipe's link through the family client, against a backend that records what it gets.
class RecipeShareLinkTest : public ShareSnapshotBuilderTest
{
protected:
    // Signs in first, so that requests can be made as a user, then answers the share address with
    // a created link. A test can register the same address again to get another answer.
    RecipeShareLinkTest()
    {
        session.signIn(u"user"_s, u"tok"_s);
        QObject::connect(&server, &test::LocalHttpServer::requestReceived, &server, [this](const test::RecordedRequest &request) { requests.append(request); });
        server.route("POST",
            u"/v1/share"_s,
            test::Response::json(uR"({"code": "R1", "url": "https://share.example.com/s/R1", "expiresAt": "2026-12-17T10:00:00Z"})", 201));
    }
    // Takes an id rather than a row, so ids without a live recipe can be tried too. The photo
    // functions are those of the base fixture.
    test::TaskOutcome<RecipeShareLinkResult> share(const QString &id)
    {
        return test::outcomeOf(createRecipeShareLink(databases.database(), id, family, photos(), 2s));
    }

    // Each of the next members uses the one before it: the client is made for this server, the
    // session works through the client, and the family service through the session. Reordering
    // them would use members before they are constructed.
    test::LocalHttpServer server { test::LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    // The address of "/" ends in a slash, which is cut off to leave a base that paths such as
    // "/v1/share" can follow.
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    BackendFamilyService family { session.service() };
    QList<test::RecordedRequest> requests;
};

TEST_F(RecipeShareLinkTest, TheRecipesCopyIsSentAsARecipeLink)
{
    run([this](Executor &executor) {
        recipe(executor, u"broth"_s, u"Broth"_s);
        link(executor, u"soup"_s, u"i1"_s, u"stock"_s, u"broth"_s);
    });
    const test::TaskOutcome<RecipeShareLinkResult> outcome = share(u"soup"_s);
    ASSERT_TRUE(outcome.value);
    ASSERT_TRUE(outcome.value->link);
    EXPECT_EQ(outcome.value->link->code, u"R1"_s);
    // Checked before the last request is read, as last() needs an entry. It also shows that one
    // share makes one request.
    ASSERT_EQ(requests.size(), 1);
    const Json sent = parseJson(QByteArrayView(requests.last().body)).value.value_or(Json());
    EXPECT_EQ(sent.value("resourceType", ""), "recipe");
    EXPECT_EQ(sent.value("resourceId", ""), "soup");
    // The linked recipe arrives inside the sent body, so the copy is the builder's full one and
    // not just the recipe's own row.
    EXPECT_EQ(titlesOf(sent["snapshot"]["linkedRecipes"]), QStringList { u"Broth"_s });
}

TEST_F(RecipeShareLinkTest, AnOversizedOrMissingRecipeSendsNothing)
{
    // The note alone has as many units as the whole copy may have, so the surrounding members push
    // it over the limit.
    run([](Executor &executor) { executor.execute(u"UPDATE recipes SET notes = ? WHERE id = 'soup'"_s, { QString(524'288, u'x') }); });
    test::TaskOutcome<RecipeShareLinkResult> outcome = share(u"soup"_s);
    ASSERT_TRUE(outcome.value);
    // Here the size is an ordinary result with a flag, whereas calling the builder directly ends
    // in a failure.
    EXPECT_TRUE(outcome.value->tooLarge);
    EXPECT_FALSE(outcome.value->link);

    // The recipe still has its oversized note, yet the expected answer is that it was not found: a
    // trashed recipe is treated like an id that does not exist.
    run([](Executor &executor) { executor.execute(u"UPDATE recipes SET deleted_at = created_at WHERE id = 'soup'"_s); });
    for (const QString &id : { u"soup"_s, u"nowhere"_s }) {
        outcome = share(id);
        EXPECT_TRUE(outcome.failureAs<RecipeNotFoundError>()) << id.toStdString();
    }
    // Stands at the end so that it covers all three calls above.
    EXPECT_TRUE(requests.isEmpty());
}

TEST_F(RecipeShareLinkTest, ARefusedRequestGivesNoLinkAndSaysSo)
{
    // Replaces the successful answer that the fixture registered for this address.
    server.route("POST", u"/v1/share"_s, test::Response::json(uR"({"error": "boom"})", 500));
    const test::TaskOutcome<RecipeShareLinkResult> outcome = share(u"soup"_s);
    // A server error is not passed on as a failure. The caller gets a result without a link, and
    // the size flag stays off so that the two causes can be told apart.
    ASSERT_TRUE(outcome.value);
    EXPECT_FALSE(outcome.value->link);
    EXPECT_FALSE(outcome.value->tooLarge);
    ASSERT_EQ(log.linesOf(u"Share").size(), 1);
    // Just the start is compared, because the rest depends on how the error is worded.
    EXPECT_TRUE(log.linesOf(u"Share").first().startsWith(u"[Share] recipe link failed: "_s));
}

} // namespace
} // namespace bw::family
