/*
 * Checks how a cookbook is turned into a share link, from the database rows to the request a local
 * TLS server receives. The fixture signs in, routes the share address to a successful reply and
 * seeds a small cookbook; share() then runs the whole operation and blocks for its result. Tests
 * look at three places: the returned result, the recorded request body with its snapshot, and the
 * list of attempted photo uploads. Photo uploads are scripted, so failures and delays can be set
 * for each path.
 */
#include "app/services/sharesnapshot/cookbooksharelink.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/steps.h"
#include "app/providers/databaseproviders.h"
#include "app/utils/json.h"
#include "tests/support/account/testauthservice.h"
#include "tests/support/diagnosticcapture.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"

#include <QCoro/QCoroTimer>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::family {
namespace {

using test::LocalHttpServer;
using test::Response;

// The server's usual reply. The link in the result must carry this address.
constexpr QStringView createdLink = uR"({"code": "C1", "url": "https://share.example.com/s/C1", "expiresAt": "2026-12-17T10:00:00Z"})";

class CookbookShareLinkTest : public ::testing::Test
{
protected:
    CookbookShareLinkTest()
    {
        session.signIn(u"user"_s, u"tok"_s);
        // Keeps each request that arrives, so tests can read the body that was sent or show that
        // nothing was sent.
        QObject::connect(&server, &LocalHttpServer::requestReceived, &server, [this](const test::RecordedRequest &request) { requests.append(request); });
        server.route("POST", u"/v1/share", Response::json(createdLink, 201));
        run([this](Executor &executor) {
            CookbooksTable::insert(executor, { .id = u"cb"_s, .name = u"Soups"_s, .createdAt = now });
            // Minestrone goes in before Broth, so a snapshot that lists Broth first was sorted and
            // did not just keep the order of insertion.
            recipe(executor, u"r2"_s, u"Minestrone"_s);
            recipe(executor, u"r1"_s, u"Broth"_s);
            // Has a deletion time, so it belongs to the cookbook's rows but must not turn up in
            // the copy.
            RecipesTable::insert(
                executor, { .id = u"old"_s, .cookbookId = u"cb"_s, .title = u"Trashed"_s, .deletedAt = now, .createdAt = now, .updatedAt = now });
            IngredientsTable::insert(executor, { .id = u"i1"_s, .recipeId = u"r2"_s, .sortOrder = 0, .amount = u"1"_s, .unit = u"l"_s, .name = u"broth"_s });
            RecipeLinksTable::insert(executor, { .sourceRecipeId = u"r2"_s, .ingredientId = u"i1"_s, .linkedRecipeId = u"r1"_s, .createdAt = now });
        });
    }

    void recipe(Executor &executor, const QString &id, const QString &title, std::optional<QString> image = std::nullopt)
    {
        RecipesTable::insert(executor, { .id = id, .cookbookId = u"cb"_s, .title = title, .imagePath = image, .createdAt = now, .updatedAt = now });
    }

    // Runs a job on the database and blocks until it is done, so jobs may capture the caller's
    // locals by reference.
    template<typename Job>
    void run(Job job)
    {
        QCoro::waitFor(databases.database().run([job](Executor &executor) { job(executor); }));
    }

    // Reads the row afresh on each call. It relies on the seeded cb row being there, since first()
    // needs a list that is not empty.
    Cookbook cookbook()
    {
        std::optional<Cookbook> found;
        QCoro::waitFor(databases.database().run([&found](Executor &executor) {
            const QList<Cookbook> rows = CookbooksTable::select(executor, u"WHERE id = 'cb'"_s, {});
            found = rows.first();
        }));
        return *found;
    }

    CookbookShareLinkResult share(SnapshotPhotos photos = {})
    {
        // The last argument limits the wait for the server: the final test delays its reply by 3
        // seconds to overrun these 2.
        return QCoro::waitFor(createCookbookShareLink(databases.database(), cookbook(), family, std::move(photos), 2s));
    }

    // Needs at least one recorded request, because last() must not be called on an empty list.
    Json sentSnapshot() const
    {
        return parseJson(QByteArrayView(requests.last().body)).value.value_or(Json()).value("snapshot", Json());
    }

    // Uploads that answer "up/<file name>", except those named, which fail, or come only after the wait.
    SnapshotPhotos scriptedPhotos(QStringList failing = {}, QStringList slow = {}, std::chrono::milliseconds deadline = 25s)
    {
        return { .upload = [this, failing, slow](QString path) -> QCoro::Task<std::optional<QString>> {
                    // Noted before the outcome is known, so the list counts attempts, including
                    // those that fail or come late.
                    uploads.append(path);
                    // The lambda is no coroutine itself. It passes the values on to one, whose
                    // frame keeps its own copies, so nothing depends on the captures while the
                    // upload sleeps.
                    return answerUpload(path, failing.contains(path), slow.contains(path));
                },
            .localCopy = [](QString reference) -> QCoro::Task<std::optional<QString>> { return noCopy(std::move(reference)); },
            .deadline = deadline,
            .folders = folders.folders() };
    }
    static QCoro::Task<std::optional<QString>> answerUpload(QString path, bool fails, bool slow)
    {
        if (slow) {
            co_await QCoro::sleepFor(600ms);
        }
        if (fails) {
            co_return std::nullopt;
        }
        // Keeps the part after the last slash: a path ending in /good.jpg gives up/good.jpg.
        co_return u"up/"_s + path.section(u'/', -1);
    }
    static QCoro::Task<std::optional<QString>> noCopy(QString)
    {
        co_return std::nullopt;
    }
    // Creates a real file, since a local path with no file behind it is not sent. Uses EXPECT_TRUE
    // because ASSERT_TRUE cannot be used in a function that returns a value.
    QString photo(const QString &name)
    {
        const QString path = folders.folders().documents + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("jpeg");
        return path;
    }

    test::DiagnosticCapture log;
    FakeClock clock { 1772355600000 };
    QDateTime now = clock.nowLocal();
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    LocalHttpServer server { LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> http = test::clientFor(server);
    // The members from here on build on one another, so their order matters: the session uses the
    // client and the server's address, and family uses the session's service. Chopping one
    // character drops the trailing slash from the base address.
    test::TestAuthService session { *http, server.url(u"/").toString().chopped(1) };
    account::AuthService &backend = session.service();
    BackendFamilyService family { backend };
    QList<test::RecordedRequest> requests;
    QStringList uploads;
};

TEST_F(CookbookShareLinkTest, TheCopyHoldsTheLiveRecipesByTitleAndTheirLinksToOneAnother)
{
    const CookbookShareLinkResult result = share();
    ASSERT_TRUE(result.link);
    EXPECT_EQ(result.link->url, u"https://share.example.com/s/C1"_s);
    EXPECT_FALSE(result.tooLarge);
    EXPECT_EQ(result.photosLeftOut, 0);
    const Json sent = parseJson(QByteArrayView(requests.last().body)).value.value_or(Json());
    EXPECT_EQ(sent.value("resourceType", ""), "cookbook");
    EXPECT_EQ(sent.value("resourceId", ""), "cb");
    const Json snapshot = sentSnapshot();
    EXPECT_EQ(snapshot["cookbook"], Json::parse(R"({"id": "cb", "name": "Soups", "description": null, "imagePath": null})"));
    // Two of the three seeded recipes: the deleted one is missing.
    ASSERT_EQ(snapshot["recipes"].size(), 2U);
    EXPECT_EQ(snapshot["recipes"][0]["title"], "Broth");
    // A recipe without links has no such key at all, not an empty list.
    EXPECT_FALSE(snapshot["recipes"][0].contains("links"));
    EXPECT_EQ(snapshot["recipes"][1]["ingredients"][0]["name"], "broth");
    // The link points to its target by subId, which is the id of the other recipe within the same
    // copy.
    EXPECT_EQ(snapshot["recipes"][1]["links"], Json::parse(R"([{"ingredientName": "broth", "title": "Broth", "subId": "r1"}])"));
}

TEST_F(CookbookShareLinkTest, ACopyOverTheLimitIsTooLargeAndNothingIsSentOrUploaded)
{
    const QString image = photo(u"a.jpg"_s);
    run([&](Executor &executor) {
        recipe(executor, u"big"_s, u"Big"_s, image);
        // The notes alone are 512 × 1024 = 524,288 characters of one byte each, and the rest of
        // the snapshot comes on top. Written with SQL because the recipe() helper takes no notes.
        executor.execute(u"UPDATE recipes SET notes = ? WHERE id = 'big'"_s, { QString(524'288, u'x') });
    });
    const CookbookShareLinkResult result = share(scriptedPhotos());
    EXPECT_TRUE(result.tooLarge);
    EXPECT_FALSE(result.link);
    EXPECT_EQ(result.photosLeftOut, 0);
    EXPECT_TRUE(requests.isEmpty());
    // The recipe has a photo that could be uploaded, so the empty list shows that the size is
    // judged before uploading starts. For the same reason no photo counts as left out.
    EXPECT_TRUE(uploads.isEmpty());
}

TEST_F(CookbookShareLinkTest, PhotosThatFailOrComeTooLateAreLeftOutAndCounted)
{
    const QString good = photo(u"good.jpg"_s);
    const QString bad = photo(u"bad.jpg"_s);
    const QString late = photo(u"late.jpg"_s);
    run([&](Executor &executor) {
        recipe(executor, u"p1"_s, u"A good one"_s, good);
        recipe(executor, u"p2"_s, u"A bad one"_s, bad);
        recipe(executor, u"p3"_s, u"A late one"_s, late);
        // The same photo on two steps is uploaded once and fills both.
        StepsTable::insert(executor, { .id = u"s1"_s, .recipeId = u"p1"_s, .sortOrder = 0, .instruction = u"Stir"_s, .imagePath = good });
        StepsTable::insert(executor, { .id = u"s2"_s, .recipeId = u"p1"_s, .sortOrder = 1, .instruction = u"Serve"_s, .imagePath = good });
    });
    // The bad photo fails at once, and the late one answers after 600 ms against a deadline of 300
    // ms. That makes two left out, and the link is still created.
    const CookbookShareLinkResult result = share(scriptedPhotos({ bad }, { late }, 300ms));
    ASSERT_TRUE(result.link);
    EXPECT_EQ(result.photosLeftOut, 2);
    EXPECT_EQ(uploads.count(good), 1);
    const Json snapshot = sentSnapshot();
    for (const Json &recipe : snapshot["recipes"]) {
        // Found by id because the copy is ordered by title. The other recipes must have a null
        // image: p2 and p3 lost theirs, so no local path is sent in its place, and the two seeded
        // ones never had one.
        if (recipe["id"] == "p1") {
            EXPECT_EQ(recipe["imagePath"], "up/good.jpg");
            EXPECT_EQ(recipe["steps"][0]["imagePath"], "up/good.jpg");
            EXPECT_EQ(recipe["steps"][1]["imagePath"], "up/good.jpg");
        } else {
            EXPECT_TRUE(recipe["imagePath"].is_null()) << recipe["id"];
        }
    }
}

TEST_F(CookbookShareLinkTest, AWebAddressOnHttpIsNoPhotoToSend)
{
    // Four cases: a plain http address gives nothing, an https address is passed through
    // unchanged, a local path without a file gives nothing, and one with a file is returned as it
    // is.
    EXPECT_EQ(photoToSend(u"http://example.com/a.jpg"_s, std::nullopt), std::nullopt);
    EXPECT_EQ(photoToSend(u"https://example.com/a.jpg"_s, std::nullopt), u"https://example.com/a.jpg"_s);
    EXPECT_EQ(photoToSend(folders.path(u"missing.jpg"_s), std::nullopt), std::nullopt);
    const QString here = photo(u"here.jpg"_s);
    EXPECT_EQ(photoToSend(here, std::nullopt), here);
}

TEST_F(CookbookShareLinkTest, ARefusedOrLateRequestGivesNoLinkAndIsNotTooLarge)
{
    // Takes the place of the successful reply set up by the constructor.
    server.route("POST", u"/v1/share", Response::json(uR"({"error": "boom"})", 500));
    CookbookShareLinkResult result = share();
    EXPECT_FALSE(result.link);
    EXPECT_FALSE(result.tooLarge);
    // Counted before the second attempt, so the single line belongs to the refused request.
    EXPECT_EQ(log.linesOf(u"Share").size(), 1);
    EXPECT_TRUE(log.linesOf(u"Share").first().startsWith(u"[Share] cookbook link failed: "_s));

    // The reply itself would be a success, but it comes after 3 seconds while share() waits 2.
    // Like the refusal it gives no link, and tooLarge stays false so the two causes can be told
    // apart.
    server.route("POST", u"/v1/share", Response::json(createdLink, 201).delayedBy(3s));
    result = share();
    EXPECT_FALSE(result.link);
    EXPECT_FALSE(result.tooLarge);
}

} // namespace
} // namespace bw::family
