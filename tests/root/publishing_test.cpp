/*
 * Takes one cookbook through the whole publishing path of a signed-in program that talks to a fake
 * backend. Five recipes and a photo go into the program's own database, are read back through
 * RecipeDao, and pass through prepare and then run of the root's pipeline. The outcome is checked
 * from several sides: the run's result and last progress step, the requests the backend logged,
 * the stored publish source and the updater's comparison. Each stage uses what the one before it
 * left behind, so the order of the steps is fixed. A language switch at the end shows that texts
 * are fetched anew.
 */
#include "app/database/appdatabase.h"
#include "app/database/daos/recipedao.h"
#include "app/database/executor.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/l10n/catalogue.h"
#include "app/providers/databaseproviders.h"
#include "app/root/approot.h"
#include "app/services/community/publish/publicationupdater.h"
#include "app/services/community/publish/publishnotifiers.h"
#include "app/services/community/publish/publishpipeline.h"
#include "app/services/community/publish/publishrecords.h"
#include "tests/root/signedinprogram.h"
#include "tests/support/taskoutcome.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The program publishes through what its root built: the image service's community uploads, the
// session of the signed-in account, and the texts of the language shown.
TEST(ProgramPublishing, TheRootsPipelinePublishesACookbookWithItsPhotoAsTheSignedInAccount)
{
    test::FakeBackend backend;
    backend.addAccount({ .id = u"u-ann"_s, .email = u"ann@example.org"_s });
    backend.setConsent({ .userId = u"u-ann"_s });
    test::SignedInProgram program(backend);
    AppRoot &root = program.root();
    ASSERT_TRUE(root.account().state().isSignedIn());

    // QImage::save does not create directories, so the folder has to exist first.
    const QString folder = root.folders().documents + u"/images"_s;
    QDir().mkpath(folder);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString photo = folder + u"/soup.jpg"_s;
    ASSERT_TRUE(picture.save(photo, "JPEG"));
    // The failure comes back as a value, so the assertion below can print its text.
    const test::TaskOutcome<void> written = test::outcomeOf(root.databases().database().run([photo](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"soups"_s, .name = u"Soups"_s });
        // Only index 1 gets an image path, so the cookbook holds five recipes but exactly one
        // photo. Each recipe has one ingredient, such as soup1_i for soup1.
        for (int index = 1; index <= 5; ++index) {
            const QString id = u"soup%1"_s.arg(index);
            RecipesTable::insert(executor,
                { .id = id, .cookbookId = u"soups"_s, .title = u"Soup %1"_s.arg(index), .imagePath = index == 1 ? std::optional(photo) : std::nullopt });
            IngredientsTable::insert(executor, { .id = QString(id + u"_i"_s), .recipeId = id, .sortOrder = 0, .name = u"stock"_s });
        }
    }));
    ASSERT_FALSE(written.failure) << test::failureText(written.failure);

    community::CommunityPublishPipeline &pipeline = root.publishPipeline();
    community::PrepareRequest request;
    request.recipes = QCoro::waitFor(root.databases().database().run([](Executor &executor) { return RecipeDao(executor).getRecipesForCookbook(u"soups"_s); }));
    request.sourceId = u"soups"_s;
    request.sourceName = u"Soups"_s;
    request.title = u"Soups"_s;
    const community::PreparedPublish prepared = QCoro::waitFor(pipeline.prepare(request));
    ASSERT_EQ(prepared.photos, QStringList { photo });

    community::PublishProgressNotifier &progress = root.publishProgress();
    // The callback holds progress by reference, which is fine because waitFor does not return
    // before the run has ended. Each step overwrites the one before, so the value read afterwards
    // is the last stage reported.
    const community::PublishRunResult result = QCoro::waitFor(pipeline.run(
        prepared,
        root.publishTexts(),
        [&progress](const community::PublishProgress &step) { progress.setValue(step); },
        std::nullopt,
        std::nullopt,
        std::make_shared<community::PublishRunToken>()));
    ASSERT_TRUE(result.success) << result.message.value_or(QString()).toStdString();
    // An assertion that stops the test, because the id is dereferenced further down.
    ASSERT_TRUE(result.publicationId);
    ASSERT_TRUE(progress.value());
    EXPECT_EQ(progress.value()->stage, u"done"_s);

    const QList<test::LoggedRequest> uploads = backend.requestsTo("POST", u"/v1/images/community-upload");
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads.first().userId, u"u-ann"_s);
    const QList<test::LoggedRequest> posts = backend.requestsTo("POST", u"/v1/community");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().userId, u"u-ann"_s);
    EXPECT_EQ(root.publishRecords().lookupPublishSource(*result.publicationId), (community::PublishSource { u"cookbook"_s, u"soups"_s }));

    // The counts repeat what was published, 5 recipes and 1 image, so the updater finds no
    // difference from the local cookbook.
    community::MyPublication own;
    own.id = *result.publicationId;
    own.title = u"Soups"_s;
    own.recipeCount = 5;
    own.imageCount = 1;
    EXPECT_EQ(QCoro::waitFor(root.publicationUpdater().check(own)).change, community::PublicationChange::Unchanged);

    // The texts follow the language shown.
    const QString english = root.publishTexts().publishingFailed;
    // The earlier text is already held in its own string, so the next call can be compared with
    // it.
    root.catalogue().setLanguage(u"de"_s);
    EXPECT_NE(root.publishTexts().publishingFailed, english);
    EXPECT_EQ(root.updateAllTexts().needMoreRecipes(3), root.catalogue().texts().communityNeedMinRecipes(3));
}

} // namespace
} // namespace bw
