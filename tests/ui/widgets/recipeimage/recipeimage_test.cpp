/*
 * Follows a recipe's image reference on its way to a picture: which kind is chosen, how a server
 * path becomes an address, and how a web photo is downloaded, kept on disk and decoded. Views of
 * server images share one ServerImageUrls, which joins lookups for the same path and keeps the
 * answers. Web photos go through WebPhotoFetcher, which looks in its disk cache before it asks the
 * network. Lookups are answered by hand inside the tests, while fetches deliver through a callback
 * and need the event loop to run.
 */
#include "app/services/http/httpclient.h"
#include "app/ui/widgets/recipeimage/recipeimagechoice.h"
#include "app/ui/widgets/recipeimage/serverimageurls.h"
#include "app/ui/widgets/recipeimage/webphotos.h"
#include "tests/support/fakeimageurllookup.h"
#include "tests/support/localhttpserver.h"
#include "tests/support/testfolders.h"
#include "tests/support/testhttpclient.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

struct BranchCase
{
    // Printed when a check fails, to tell which case it was.
    const char *rule;
    QString reference;
    // What the probe for the file answers if it is asked.
    bool fileExists;
    RecipeImageBranch branch;
};

class RecipeImageBranches : public testing::TestWithParam<BranchCase>
{
};

TEST_P(RecipeImageBranches, FollowTheReference)
{
    const BranchCase &c = GetParam();
    int looks = 0;
    const RecipeImageBranch branch = chooseRecipeImage(c.reference, [&](const QString &) {
        ++looks;
        return c.fileExists;
    });
    EXPECT_EQ(branch, c.branch) << c.rule;
    // A server path is never looked for on disk.
    if (c.branch == RecipeImageBranch::Server) {
        EXPECT_EQ(looks, 0) << c.rule;
    }
}

// For the empty reference the probe would say yes, and the fallback is still expected: an empty
// reference must not pass as a file.
INSTANTIATE_TEST_SUITE_P(References,
    RecipeImageBranches,
    testing::Values(BranchCase { "a server path", u"user42/abc.jpg"_s, false, RecipeImageBranch::Server },
        BranchCase { "a usable file", u"/home/u/photo.jpg"_s, true, RecipeImageBranch::File },
        BranchCase { "a missing or empty file", u"/home/u/photo.jpg"_s, false, RecipeImageBranch::Fallback },
        BranchCase { "a web address, which the cache takes as present", u"https://example.com/a.jpg"_s, true, RecipeImageBranch::File },
        BranchCase { "no reference", u""_s, true, RecipeImageBranch::Fallback }));

TEST(RecipeImageFallbacks, StarterThenTileThenPlaceholder)
{
    // The recipe's id alone decides this one, with or without a title.
    EXPECT_EQ(chooseRecipeImageFallback(u"default_carbonara"_s, u"Carbonara"_s), RecipeImageFallback::Starter);
    EXPECT_EQ(chooseRecipeImageFallback(u"default_carbonara"_s, {}), RecipeImageFallback::Starter);
    EXPECT_EQ(chooseRecipeImageFallback(u"r1"_s, u"Pasta"_s), RecipeImageFallback::Tile);
    EXPECT_EQ(chooseRecipeImageFallback({}, u"Pasta"_s), RecipeImageFallback::Tile);
    // A title of spaces counts as no title, so there is nothing to make a tile from.
    EXPECT_EQ(chooseRecipeImageFallback(u"r1"_s, u"  "_s), RecipeImageFallback::Placeholder);
    EXPECT_EQ(chooseRecipeImageFallback({}, {}), RecipeImageFallback::Placeholder);
}

TEST(PhotoImageUrl, SendsWebAddressesThroughTheProviderWhole)
{
    // Has a space, an escaped slash, a query and a fragment. All must survive the packing: a %2F
    // turned into a plain slash would be another address.
    const QString address = u"https://example.com/a b/photo.jpg?sig=x%2Fy&t=1#frag"_s;
    const QUrl url = photoImageUrl(address);
    EXPECT_EQ(url.scheme(), u"image");
    EXPECT_EQ(url.host(), u"webphoto");
    // The engine hands the provider the path after the host, decoded as it decodes it.
    const QString id = url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
    EXPECT_EQ(webPhotoAddress(id), QUrl(address));
    EXPECT_EQ(photoImageUrl(u"/home/u/photo.jpg"_s), QUrl::fromLocalFile(u"/home/u/photo.jpg"_s));
    EXPECT_EQ(photoImageUrl({}), QUrl());
    // This unpacks to a file address. Only web addresses may come out of the provider's id, so the
    // result is an empty URL.
    EXPECT_EQ(webPhotoAddress(u"file%3A%2F%2F%2Fetc%2Fpasswd"_s), QUrl());
}

TEST(RecipeTileContent, IsFourTenthsOfTheHeightWithinBounds)
{
    // The factor is 0.42: 100 gives 42 and 50 gives 21, while with neither size the result equals
    // 96 * 0.42. Given 10 and 500, the 10 decides, and its 4.2 is raised to the lower bound of 18.
    // 500 alone would give 210 and is cut to 72.
    EXPECT_DOUBLE_EQ(recipeTileContentSize(std::nullopt, std::nullopt), 40.32);
    EXPECT_DOUBLE_EQ(recipeTileContentSize(100.0, std::nullopt), 42);
    EXPECT_DOUBLE_EQ(recipeTileContentSize(std::nullopt, 50.0), 21);
    EXPECT_DOUBLE_EQ(recipeTileContentSize(10.0, 500.0), 18);
    EXPECT_DOUBLE_EQ(recipeTileContentSize(std::nullopt, 500.0), 72);
}

class ServerImages : public testing::Test
{
protected:
    ServerImages()
    {
        urls.setLookup(&lookup);
    }

    std::unique_ptr<ServerRecipeImageState> view(const QString &path)
    {
        auto state = std::make_unique<ServerRecipeImageState>();
        state->setUrls(&urls);
        // Setting the path starts the lookup, so the shared addresses have to be in place before
        // it.
        state->setServerPath(path);
        return state;
    }

    // The addresses hold a pointer to the lookup, so it is declared first and outlives them.
    FakeImageUrlLookup lookup;
    ServerImageUrls urls;
};

TEST_F(ServerImages, TwentyViewsMadeTogetherCauseOneLookup)
{
    std::vector<std::unique_ptr<ServerRecipeImageState>> views;
    for (int i = 0; i < 20; ++i) {
        views.push_back(view(u"user42/a.jpg"_s));
    }
    // Nothing has been answered yet, so the other nineteen views joined the lookup under way.
    EXPECT_EQ(lookup.requests(), QStringList { u"user42/a.jpg"_s });
    lookup.answer(u"user42/a.jpg"_s, u"https://cdn.example.com/a.jpg?sig=1"_s);
    // The answer goes to the view that started the lookup. The others stay without an address, and
    // only a view made later finds the kept one.
    EXPECT_EQ(views.front()->address(), u"https://cdn.example.com/a.jpg?sig=1");
    for (std::size_t i = 1; i < views.size(); ++i) {
        EXPECT_EQ(views[i]->address(), QString()) << i;
    }
    // Made again, or for the first time, after the answer: at once and without a lookup.
    EXPECT_EQ(view(u"user42/a.jpg"_s)->address(), u"https://cdn.example.com/a.jpg?sig=1");
    EXPECT_EQ(lookup.requests().size(), 1);
}

TEST_F(ServerImages, AnAnswerOfNoneIsAskedAgain)
{
    const auto first = view(u"user42/a.jpg"_s);
    lookup.answer(u"user42/a.jpg"_s, {});
    EXPECT_EQ(first->address(), QString());
    // Keeping an empty answer would leave the path without a picture for every later view.
    EXPECT_EQ(urls.cached(u"user42/a.jpg"_s), std::nullopt);
    const auto second = view(u"user42/a.jpg"_s);
    EXPECT_EQ(lookup.requests().size(), 2);
}

TEST_F(ServerImages, AKeptAddressWhosePictureFailsIsForgotten)
{
    const auto first = view(u"user42/a.jpg"_s);
    lookup.answer(u"user42/a.jpg"_s, u"https://cdn.example.com/a.jpg?sig=old"_s);
    // Makes the shared addresses drop the one that failed. Otherwise the second view would get it
    // again at once, without a lookup.
    first->loadFailed();
    const auto second = view(u"user42/a.jpg"_s);
    EXPECT_EQ(second->address(), QString());
    EXPECT_EQ(lookup.requests().size(), 2);
    lookup.answer(u"user42/a.jpg"_s, u"https://cdn.example.com/a.jpg?sig=new"_s);
    EXPECT_EQ(second->address(), u"https://cdn.example.com/a.jpg?sig=new");
    // A failure reported for the old address does not throw away the new one.
    urls.forget(u"user42/a.jpg"_s, u"https://cdn.example.com/a.jpg?sig=old"_s);
    EXPECT_EQ(urls.cached(u"user42/a.jpg"_s), u"https://cdn.example.com/a.jpg?sig=new"_s);
}

TEST_F(ServerImages, AViewGivenAnotherPathDropsTheOldAddress)
{
    const auto state = view(u"user42/a.jpg"_s);
    lookup.answer(u"user42/a.jpg"_s, u"https://cdn.example.com/a.jpg"_s);
    state->setServerPath(u"user42/b.jpg"_s);
    EXPECT_EQ(state->address(), QString());
    // The answer for the old path is not this view's any more.
    lookup.answer(u"user42/b.jpg"_s, u"https://cdn.example.com/b.jpg"_s);
    EXPECT_EQ(state->address(), u"https://cdn.example.com/b.jpg");
}

TEST_F(ServerImages, AnAnswerAfterTheViewWentIsStillKept)
{
    // The view goes while its lookup is still open. The answer must not reach for it, but the
    // shared addresses take it for later views.
    view(u"user42/a.jpg"_s).reset();
    lookup.answer(u"user42/a.jpg"_s, u"https://cdn.example.com/a.jpg"_s);
    EXPECT_EQ(urls.cached(u"user42/a.jpg"_s), u"https://cdn.example.com/a.jpg"_s);
    // The path must not stay marked as being looked up once the answer is in.
    EXPECT_FALSE(urls.isResolving(u"user42/a.jpg"_s));
}

TEST_F(ServerImages, TheLargePhotoAsksEachTimeItIsMade)
{
    for (int i = 0; i < 2; ++i) {
        ServerImageState state;
        state.setUrls(&urls);
        state.setServerPath(u"user42/a.jpg"_s);
        // Called by hand, as no QML engine makes this object.
        state.componentComplete();
        EXPECT_TRUE(state.isLoading());
        lookup.answer(u"user42/a.jpg"_s, u"https://cdn.example.com/a.jpg"_s);
        EXPECT_FALSE(state.isLoading());
        EXPECT_EQ(state.address(), u"https://cdn.example.com/a.jpg");
    }
    // One lookup for each round, and nothing kept: this state goes past the shared addresses,
    // unlike the views above.
    EXPECT_EQ(lookup.requests().size(), 2);
    EXPECT_EQ(urls.cached(u"user42/a.jpg"_s), std::nullopt);
}

// Real PNG data in one colour, so that the decoder has something to read and the size can be
// checked.
QByteArray pngBytes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(WebPhotoCache, KeepsFreshEntriesAndTrimsTheOldestPastItsSize)
{
    const test::TestFolders folders;
    const QUrl first(u"https://example.com/1.jpg"_s);
    const QUrl second(u"https://example.com/2.jpg"_s);
    // Room for one entry of 100 bytes but not for two, which would take 200.
    const WebPhotoCache cache(folders.path(u"web_photos"_s), { .maxBytes = 150, .expiry = std::chrono::hours(1) });
    EXPECT_EQ(cache.read(first), std::nullopt);
    ASSERT_TRUE(cache.write(first, QByteArray(100, 'a')));
    EXPECT_EQ(cache.read(first), QByteArray(100, 'a'));
    // Older than the second, so it goes first when both no longer fit.
    QFile file(cache.fileFor(first));
    // The file has to be open for its time to be set, and ReadWrite keeps its bytes where
    // WriteOnly would empty it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(cache.write(second, QByteArray(100, 'b')));
    // No call to trim() was needed: the second write made the room itself.
    EXPECT_EQ(cache.read(first), std::nullopt);
    EXPECT_EQ(cache.read(second), QByteArray(100, 'b'));
}

TEST(WebPhotoCache, TreatsAnExpiredEntryAsAbsent)
{
    const test::TestFolders folders;
    const QUrl address(u"https://example.com/1.jpg"_s);
    const WebPhotoCache cache(folders.path(u"web_photos"_s), { .maxBytes = 1000, .expiry = std::chrono::hours(1) });
    ASSERT_TRUE(cache.write(address, "bytes"));
    QFile file(cache.fileFor(address));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Two hours back, against an expiry of one hour.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-2 * 3600), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(cache.read(address), std::nullopt);
    cache.trim();
    // Reading only has to treat the old entry as absent; after trim() the file itself must be
    // gone.
    EXPECT_FALSE(QFile::exists(cache.fileFor(address)));
}

TEST(DecodeWebPhoto, ScalesDownToTheRequestedHeightOnly)
{
    // A width of 0 leaves the width to follow from the height: 400 by 300 at height 150 becomes
    // 200 by 150. A picture of height 30 is already smaller and is not enlarged.
    EXPECT_EQ(decodeWebPhoto(pngBytes({ 400, 300 }), { 0, 150 }).size(), QSize(200, 150));
    EXPECT_EQ(decodeWebPhoto(pngBytes({ 40, 30 }), { 0, 150 }).size(), QSize(40, 30));
    EXPECT_EQ(decodeWebPhoto(pngBytes({ 400, 300 }), {}).size(), QSize(400, 300));
    EXPECT_TRUE(decodeWebPhoto("no picture", {}).isNull());
}

class WebPhotoFetch : public testing::Test
{
protected:
    struct Delivered
    {
        QImage image;
        QString error;
    };

    // Turns the callback into a return value by running the event loop until it is called, for ten
    // seconds at most. After that the test fails, and the caller gets a null image with an empty
    // error.
    Delivered fetch(const QString &path, QSize requested = {})
    {
        std::optional<Delivered> delivered;
        fetcher.fetch(server.url(path), requested, [&](QImage image, QString error) { delivered = Delivered { std::move(image), std::move(error) }; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return delivered.has_value(); }, 10000));
        return delivered.value_or(Delivered {});
    }

    // The order matters: the client is made for the server, and the fetcher takes the client and a
    // folder, so each must exist before the next.
    test::TestFolders folders;
    test::LocalHttpServer server { test::LocalHttpServer::Transport::Tls };
    std::unique_ptr<http::HttpClient> client = test::clientFor(server);
    WebPhotoFetcher fetcher { *client, WebPhotoCache(folders.path(u"web_photos"_s)) };
};

TEST_F(WebPhotoFetch, DownloadsOnceAndThenReadsTheDiskCache)
{
    server.route("GET", u"/photo.png", test::Response().withBody(pngBytes({ 400, 300 }), "image/png"));
    const Delivered first = fetch(u"/photo.png"_s, { 0, 150 });
    EXPECT_EQ(first.image.size(), QSize(200, 150));
    EXPECT_EQ(first.error, QString());
    const Delivered second = fetch(u"/photo.png"_s);
    // Full size although the first fetch asked for height 150, so the disk holds the downloaded
    // bytes and not the scaled picture.
    EXPECT_EQ(second.image.size(), QSize(400, 300));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(WebPhotoFetch, RefusesWhatIsNoPictureAndKeepsNothing)
{
    // One address answers with something that does not decode, the other with an error status.
    // Both must end in an error text and a null image.
    server.route("GET", u"/page", test::Response::text(u"<html>no photo</html>"));
    server.route("GET", u"/gone", test::Response(404));
    for (const QString &path : { u"/page"_s, u"/gone"_s }) {
        const Delivered delivered = fetch(path);
        EXPECT_TRUE(delivered.image.isNull()) << path.toStdString();
        EXPECT_FALSE(delivered.error.isEmpty()) << path.toStdString();
        // A kept file would be found by the next fetch in place of a new download.
        EXPECT_FALSE(QFile::exists(fetcher.cache().fileFor(server.url(path)))) << path.toStdString();
    }
}

TEST(WebPhotoGuard, RefusesAPrivateAddress)
{
    const test::TestFolders folders;
    // Uses the production guard, unlike the fixture's client, which has to reach a server on this
    // machine.
    http::HttpClient client(http::AddressGuard::production());
    WebPhotoFetcher fetcher(client, WebPhotoCache(folders.path(u"web_photos"_s)));
    std::optional<QString> error;
    fetcher.fetch(QUrl(u"https://127.0.0.1/photo.png"_s), {}, [&](QImage, QString why) { error = why; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return error.has_value(); }, 10000));
    EXPECT_FALSE(error->isEmpty());
}

} // namespace
} // namespace bw
