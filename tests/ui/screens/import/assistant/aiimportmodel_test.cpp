/*
 * Checks two parts of the assistant import: the wording of its error messages, and the step that
 * downloads one picture and attaches it to the imported recipes. The picture tests run against a
 * database in test folders and a local HTTP server, so both the stored image paths and the number
 * of requests can be checked. Each test inserts its recipes first, sets up the route, then waits
 * for the attaching coroutine before it reads the rows back.
 */
#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/services/http/httpclient.h"
#include "app/ui/screens/import/assistant/aiimportmodel.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"

#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>

#include <chrono>
#include <memory>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw {
namespace {

TEST(AiImportErrorTexts, NameTheFaultAndItsRecipe)
{
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    struct Case
    {
        AiImportError error;
        QString text;
    };
    // Each case fills only the fields its message needs and leaves the others at their defaults.
    // The numbers appear in the text as given: itemIndex 2 with blockCount 3 reads "Block 2 of 3",
    // so they already count from one.
    const QList<Case> cases = {
        { { .problem = AiImportProblem::outsideBrackets, .fieldName = u"title"_s },
            u"\"title\" stands outside the brackets of a recipe. A bracket or a quote may be missing, or it is a remark to take out."_s },
        { { .problem = AiImportProblem::blockUnreadable, .itemIndex = 2, .blockCount = 3 },
            u"Block 2 of 3 could not be read. A bracket or a quote may be missing."_s },
        { { .problem = AiImportProblem::ingredientNoName, .recipeIndex = 4, .itemIndex = 2 }, u"Recipe 4: Ingredient 2 has no \"name\"."_s },
        { { .problem = AiImportProblem::cutOff }, u"A bracket is opened and never closed. The answer may have been cut off."_s },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(aiImportErrorMessage(c.error, *texts), c.text);
    }
}

class AiVideoPicture : public ::testing::Test
{
protected:
    // Members are built in the order of declaration, and the database takes the folders and the
    // clock in its initialiser, so both must stand above it.
    FakeClock clock { 1710072000000 };
    test::TestFolders folders;
    AppDatabase database { folders.folders(), clock };
    test::LocalHttpServer server;

    // Blocks the test until the job has run on the database's executor and hands back the job's
    // result, which lets the tests read and write rows in plain sequence.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(database.run(std::move(job)));
    }

    // Takes the first row without testing for one, so the id must belong to an inserted recipe. An
    // empty result means the recipe exists but has no picture.
    std::optional<QString> photoOf(const QString &id)
    {
        return run([id](Executor &executor) { return RecipesTable::select(executor, u"WHERE id = ?"_s, { id }).first().imagePath(); });
    }
};

TEST_F(AiVideoPicture, EveryRecipeWithoutAPhotoGetsItsOwnCopy)
{
    QByteArray jpeg("\xFF\xD8\xFF\xE0", 4);
    jpeg.append(QByteArray(4096, '\x01'));
    server.route("GET", u"/thumb.jpg", test::Response(200).withBody(jpeg, "image/jpeg"));
    const std::unique_ptr<http::HttpClient> client = test::clientFor(server);
    run([](Executor &executor) {
        for (const QString &id : { u"a"_s, u"b"_s, u"c"_s }) {
            // Only "b" starts with a picture, so it shows that a photo already set is left alone
            // while "a" and "c" are filled in.
            RecipesTable::insert(
                executor, { .id = id, .cookbookId = u"starter"_s, .title = id, .imagePath = id == u"b" ? std::optional(u"/own/b.jpg"_s) : std::nullopt });
        }
    });
    // No row was inserted for "missing": an id without a recipe must not stop the others from
    // getting their photo.
    QCoro::waitFor(attachPhotoToRecipes(
        &database, { u"a"_s, u"b"_s, u"c"_s, u"missing"_s }, server.url(u"/thumb.jpg").toString(), folders.folders().documents, client.get()));
    const std::optional<QString> a = photoOf(u"a"_s);
    const std::optional<QString> c = photoOf(u"c"_s);
    // The two values are dereferenced below, so the test has to stop here if either is empty.
    ASSERT_TRUE(a && c);
    EXPECT_NE(*a, *c);
    EXPECT_TRUE(QFileInfo::exists(*a));
    EXPECT_TRUE(QFileInfo::exists(*c));
    EXPECT_EQ(photoOf(u"b"_s), u"/own/b.jpg"_s);
    // Two separate files came from a single download: the picture is fetched once and then stored
    // per recipe.
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(AiVideoPicture, AnUnreachablePictureChangesNothing)
{
    run([](Executor &executor) { RecipesTable::insert(executor, { .id = u"a"_s, .cookbookId = u"starter"_s, .title = u"a"_s }); });
    server.route("GET", u"/thumb.jpg", test::Response(404));
    const std::unique_ptr<http::HttpClient> client = test::clientFor(server);
    QCoro::waitFor(attachPhotoToRecipes(&database, { u"a"_s }, server.url(u"/thumb.jpg").toString(), folders.folders().documents, client.get()));
    EXPECT_EQ(photoOf(u"a"_s), std::nullopt);
}

// The program ends while the picture downloads: the database closes, and when the answer comes no
// recipe is written through the closed database and no picture is kept for them.
TEST_F(AiVideoPicture, ADatabaseClosedDuringTheDownloadKeepsNoPicture)
{
    run([](Executor &executor) { RecipesTable::insert(executor, { .id = u"a"_s, .cookbookId = u"starter"_s, .title = u"a"_s }); });
    QByteArray jpeg("\xFF\xD8\xFF\xE0", 4);
    jpeg.append(QByteArray(4096, '\x01'));
    server.route("GET", u"/thumb.jpg", test::Response(200).withBody(jpeg, "image/jpeg").delayedBy(300ms));
    const std::unique_ptr<http::HttpClient> client = test::clientFor(server);
    // A second database object on the same file. It can be closed in mid-download while the
    // fixture's own one stays open for photoOf to read the result.
    auto closing = std::make_unique<AppDatabase>(database.filePath(), clock);
    // The spy must exist before the request goes out, or the signal could pass unseen and the wait
    // below would time out.
    QSignalSpy asked(&server, &test::LocalHttpServer::requestReceived);

    QCoro::Task<void> attaching
        = attachPhotoToRecipes(closing.get(), { u"a"_s }, server.url(u"/thumb.jpg").toString(), folders.folders().documents, client.get());
    // Waits up to 5000 ms for the request to arrive. The answer is held back for 300 ms more, and
    // the database is closed within that gap.
    ASSERT_TRUE(asked.wait(5000));
    closing.reset();
    // The task still has to run to its end, since only then can the checks tell that nothing was
    // written after the answer came.
    QCoro::waitFor(std::move(attaching));

    EXPECT_EQ(photoOf(u"a"_s), std::nullopt);
    EXPECT_TRUE(QDir(folders.folders().documents + u"/images"_s).isEmpty());
}

} // namespace
} // namespace bw
