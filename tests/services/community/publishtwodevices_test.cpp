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

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace bw::community {
namespace {

// One device of one account with a library file of its own, the catalogue client, the real image
// service and the publishing services, all over its own connection to the one fake backend. Its
// waits are recorded, not slept.
struct PublishingDevice
{
    PublishingDevice(test::FakeBackend &backend, const QString &userId, const QString &role = u"user"_s) : backend(backend), userId(userId)
    {
        session.service().adoptSession({ .id = userId, .email = userId + u"@example.org"_s, .role = role }, backend.issueToken(userId));
        QDir().mkpath(photoFolder());
    }

    QString photoFolder() const
    {
        return folders.folders().documents + u"/images"_s;
    }

    template<typename Job>
    auto run(Job job)
    {
        const test::TaskOutcome<decltype(job(std::declval<Executor &>()))> outcome = test::outcomeOf(databases.database().run(std::move(job)));
        EXPECT_FALSE(outcome.failure) << test::failureText(outcome.failure);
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

    void addRecipe(const QString &cookbookId, const QString &id, const QString &title, const QStringList &lines, const std::optional<QString> &photoPath)
    {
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

    PreparedPublish prepare(const QString &cookbookId, const QString &title)
    {
        const std::optional<Cookbook> source = cookbook(cookbookId);
        PrepareRequest request;
        request.coverImagePath = source ? source->imagePath() : std::nullopt;
        request.recipes = recipesOf(cookbookId);
        request.sourceId = cookbookId;
        request.sourceName = source ? std::optional(source->name()) : std::nullopt;
        request.title = title;
        return QCoro::waitFor(pipeline.prepare(request));
    }

    PublishRunResult publish(
        const PreparedPublish &prepared, std::optional<QString> republishId = std::nullopt, std::optional<QString> currentTitle = std::nullopt)
    {
        return QCoro::waitFor(pipeline.run(prepared, {}, {}, currentTitle, republishId, std::make_shared<PublishRunToken>()));
    }

    std::optional<MyPublication> ownPublication(const QString &id)
    {
        const std::optional<QList<MyPublication>> own = QCoro::waitFor(community.fetchMyPublications());
        EXPECT_TRUE(own);
        for (const MyPublication &publication : own.value_or(QList<MyPublication> {})) {
            if (publication.id == id) {
                return publication;
            }
        }
        return std::nullopt;
    }

    // Downloads the publication whole, photos and all, into a new cookbook; answers its id.
    QString downloadWhole(const QString &publicationId)
    {
        const std::optional<CommunityDetail> detail = QCoro::waitFor(community.download(publicationId));
        EXPECT_TRUE(detail);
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
        const test::TaskOutcome<void> fetched
            = test::outcomeOf(plan.fetch([this](QList<std::pair<QString, QString>> items, std::function<void(int)> onProgress) {
                  return images.downloadAndSaveImages(std::move(items), std::move(onProgress));
              }));
        EXPECT_FALSE(fetched.failure) << test::failureText(fetched.failure);
        EXPECT_EQ(plan.failed(), 0);
        const QString cookbookId = newCommunityCookbookId(false);
        const test::TaskOutcome<QHash<int, QString>> saved
            = test::outcomeOf(saveCommunityDownload(cookbookId, userId, databases.database(), *detail, indexes, true, plan, publicationId, true));
        EXPECT_FALSE(saved.failure) << test::failureText(saved.failure);
        return cookbookId;
    }

    test::FakeBackend &backend;
    QString userId;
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
    images::ImageService images { test::imageServiceDependencies(clock, folders.folders(), *outside, session.service(), encoder, 5s) };
    PublishRecords records { preferences, &QUuid::createUuid };
    QList<std::chrono::milliseconds> waits;
    CommunityPublishPipeline pipeline { { .database = databases.database(),
        .service = community,
        .records = records,
        .preferences = preferences,
        .clock = clock,
        .accountId = [this] { return userId; },
        .upload = [this](QString path) { return images.communityUploadLocalPath(std::move(path)); },
        .wait = [this](std::chrono::milliseconds duration) -> QCoro::Task<> {
            waits.append(duration);
            co_return;
        },
        .localCopy = [this](QString reference) { return images.localCopyOfRemotePhoto(std::move(reference)); } } };
    CommunityPublicationUpdater updater { { .database = databases.database(), .records = records, .pipeline = pipeline, .clock = clock } };
};

// Ana publishes a cookbook with photos from her device; Ben downloads it whole on his and changes one
// recipe of it; Ana changes two, adds one and republishes.
TEST(PublishTwoDevices, ACookbookPublishedDownloadedAndRepublished)
{
    test::FakeBackend backend;
    backend.addAccount({ .id = u"ana"_s, .email = u"ana@example.org"_s, .name = u"Ana"_s });
    backend.addAccount({ .id = u"ben"_s, .email = u"ben@example.org"_s, .name = u"Ben"_s });
    backend.addAccount({ .id = u"mod"_s, .email = u"mod@example.org"_s, .name = u"Mod"_s, .role = u"admin"_s });
    PublishingDevice ana(backend, u"ana"_s);
    PublishingDevice ben(backend, u"ben"_s);
    PublishingDevice moderator(backend, u"mod"_s, u"admin"_s);

    const QDateTime created = ana.clock.nowLocal();
    ana.run([created](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"family"_s, .name = u"Family dinners"_s, .createdAt = created, .updatedAt = created });
    });
    const struct
    {
        const char *title;
        QStringList lines;
        QColor colour;
    } dishes[] = {
        { "Soup", { u"2 carrots"_s, u"1 l stock"_s }, Qt::darkYellow },
        { "Stew", { u"500 g beef"_s, u"2 onions"_s }, Qt::darkRed },
        { "Salad", { u"1 lettuce"_s }, Qt::darkGreen },
        { "Bread", { u"500 g flour"_s, u"7 g yeast"_s }, Qt::lightGray },
        { "Cake", { u"3 eggs"_s, u"200 g sugar"_s }, Qt::magenta },
    };
    for (const auto &dish : dishes) {
        const QString title = QString::fromUtf8(dish.title);
        ana.addRecipe(u"family"_s, title.toLower(), title, dish.lines, ana.photo(title.toLower() + u".jpg"_s, dish.colour));
    }

    const PreparedPublish first = ana.prepare(u"family"_s, u"Family dinners"_s);
    EXPECT_EQ(first.photos.size(), 5);
    const PublishRunResult published = ana.publish(first);
    ASSERT_TRUE(published.success) << published.message.value_or(QString()).toStdString();
    ASSERT_TRUE(published.publicationId);
    const QString id = *published.publicationId;
    EXPECT_EQ(published.status, u"pending_review"_s);
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/images/community-upload").size(), 5);
    EXPECT_EQ(ana.records.loadPublishedPhotos(id).size(), 5);
    ASSERT_TRUE(QCoro::waitFor(moderator.admin.approvePublication(id)));

    // Ben's copy, with its photos.
    const QString bensCookbook = ben.downloadWhole(id);
    ASSERT_FALSE(bensCookbook.isEmpty());
    const QList<Recipe> bensRecipes = ben.recipesOf(bensCookbook);
    ASSERT_EQ(bensRecipes.size(), 5);
    for (const Recipe &recipe : bensRecipes) {
        SCOPED_TRACE(recipe.title().toStdString());
        ASSERT_TRUE(recipe.imagePath());
        EXPECT_TRUE(QFileInfo(*recipe.imagePath()).isFile());
    }
    ben.execute(u"UPDATE ingredients SET name = '3 carrots' WHERE name = '2 carrots'"_s);

    // Untouched, Ana's publication is as she sent it.
    std::optional<MyPublication> own = ana.ownPublication(id);
    ASSERT_TRUE(own);
    const test::TaskOutcome<PublicationCheck> untouched = test::outcomeOf(ana.updater.check(*own));
    ASSERT_TRUE(untouched.value) << test::failureText(untouched.failure);
    EXPECT_EQ(untouched.value->change, PublicationChange::Unchanged);

    ana.clock.advanceMillis(3'600'000);
    ana.execute(u"UPDATE ingredients SET name = '1.5 l stock' WHERE recipe_id = 'soup' AND name = '1 l stock'"_s);
    ana.execute(u"UPDATE ingredients SET name = '3 onions' WHERE recipe_id = 'stew' AND name = '2 onions'"_s);
    ana.addRecipe(u"family"_s, u"pie"_s, u"Pie"_s, { u"4 apples"_s, u"1 pastry"_s }, ana.photo(u"pie.jpg"_s, Qt::darkCyan));

    const test::TaskOutcome<PublicationCheck> changed = test::outcomeOf(ana.updater.check(*own));
    ASSERT_TRUE(changed.value) << test::failureText(changed.failure);
    EXPECT_EQ(changed.value->change, PublicationChange::Changed);
    ASSERT_TRUE(changed.value->prepared);
    backend.clearLog();
    const PublishRunResult republished = ana.publish(*changed.value->prepared, id, own->title);
    ASSERT_TRUE(republished.success) << republished.message.value_or(QString()).toStdString();
    EXPECT_EQ(republished.publicationId, id);
    // Only the new photo goes up; the five already on the server are the publication's.
    EXPECT_EQ(backend.requestsTo("POST", u"/v1/images/community-upload").size(), 1);
    EXPECT_EQ(backend.requestsTo("PUT", QString(u"/v1/community/"_s + id + u"/recipes"_s)).size(), 1);
    EXPECT_EQ(ana.records.loadPublishedPhotos(id).size(), 6);
    own = ana.ownPublication(id);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->recipeCount, 6);
    EXPECT_EQ(QCoro::waitFor(ana.updater.check(*own)).change, PublicationChange::Unchanged);
}

} // namespace
} // namespace bw::community
