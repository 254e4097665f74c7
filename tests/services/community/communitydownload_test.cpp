/*
 * Saves copies of a published recipe collection into a test database and checks what ends up in
 * the tables, the source manifest and the sync data. The fixture opens a database in test folders
 * with one existing cookbook, builds a five-recipe publication, optionally fetches photos through
 * a fake downloader, and hands a request to saveCommunityDownload. The tests then read the rows
 * back and compare them with the returned map from publication index to new recipe id. Cases cover
 * whole and partial copies, links between recipes, rollback after a failed statement, unusable
 * ingredient names, replacement of a saved recipe, and sync. Most expectations rest on the exact
 * contents of the publication, so changing a recipe there changes counts and positions in several
 * tests.
 */
#include "app/services/community/downloadwriter.h"
#include "app/services/community/photoplan.h"
#include "app/services/community/sourcemanifest.h"

#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/syncjournal.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/database/tables/recipetags.h"
#include "app/database/tables/steps.h"
#include "app/database/tables/tags.h"
#include "app/providers/databaseproviders.h"
#include "app/services/sync/localrows.h"
#include "app/services/sync/rowwriters.h"
#include "app/utils/json.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

// Five recipes of a publication: 0 uses 2 for its second line, 2 and 4 use each other, 1 has photos
// on its own and on a step, 3 is a recipe of a title in Japanese.
QList<CommunityRecipe> publication()
{
    // Builds one ingredient per name, with sortOrder equal to its position. Recipe links refer to
    // that position through ingredientIndex.
    const auto lines = [](QStringList names) {
        QList<CommunityIngredient> ingredients;
        for (int i = 0; i < names.size(); ++i) {
            ingredients.append({ .sortOrder = i, .amount = u"1"_s, .unit = std::nullopt, .name = names.at(i), .notes = std::nullopt });
        }
        return ingredients;
    };
    // All five recipes exist before any is filled in, and the tests address them by position. The
    // links depend on it too, since linkedRecipeIndex is an index into this list.
    QList<CommunityRecipe> recipes(5);
    recipes[0] = { .id = u"r0"_s,
        .title = u"Lasagne"_s,
        .ingredients = lines({ u"For the ragù"_s, u"ragù"_s, u"pasta sheets"_s }),
        .steps = { { .sortOrder = 0, .instruction = u"Layer."_s } },
        .tags = { u"Italian"_s },
        .recipeLinks = { { .ingredientIndex = 1, .linkedRecipeIndex = 2, .scale = 0.5 } } };
    // A header is an ordinary line with a marker in its notes, so it takes up an index. That is
    // why the link of this recipe uses ingredientIndex 1 for "ragù" and not 0.
    recipes[0].ingredients[0].notes = u"__header__"_s;
    // The second step has sortOrder 5 but list position 1. The gap lets a test tell which of the
    // two numbers identifies a step's photo.
    recipes[1] = { .id = u"r1"_s,
        .title = u"Focaccia"_s,
        .imagePath = u"covers/focaccia.jpg"_s,
        .ingredients = lines({ u"flour"_s }),
        .steps = { { .sortOrder = 0, .instruction = u"Knead."_s, .imagePath = u"steps/knead.jpg"_s },
            { .sortOrder = 5, .instruction = u"Bake."_s, .durationMinutes = 25, .imagePath = u"steps/bake.jpg"_s } } };
    recipes[2] = { .id = u"r2"_s,
        .title = u"Ragù"_s,
        .ingredients = lines({ u"beef"_s, u"stock"_s }),
        .tags = { u"Italian"_s, u"Slow"_s },
        .recipeLinks = { { .ingredientIndex = 1, .linkedRecipeIndex = 4 } } };
    recipes[3] = { .id = u"r3"_s, .title = u"親子丼"_s, .ingredients = lines({ u"卵"_s }) };
    recipes[4] = { .id = u"r4"_s,
        .title = u"Stock"_s,
        .ingredients = lines({ u"bones"_s, u"ragù leftovers"_s }),
        .recipeLinks = { { .ingredientIndex = 1, .linkedRecipeIndex = 2, .scale = 0.25 } } };
    return recipes;
}

// Supplies the database and the request builders shared by the tests. GoogleTest constructs a new
// fixture for each test, so rows written by one test are not seen by the next.
class CommunityDownloadTest : public ::testing::Test
{
protected:
    CommunityDownloadTest()
    {
        // The fake downloader opens files directly in this folder, and QFile does not create
        // missing directories.
        QDir().mkpath(photoFolder());
        const test::TaskOutcome<void> made = test::outcomeOf(databases.database().run([this](Executor &executor) {
            CookbooksTable::insert(executor, { .id = u"mine"_s, .name = u"Mine"_s, .description = u"Kept as it is"_s, .createdAt = clock.nowLocal() });
        }));
        // EXPECT is used here and in the value-returning helpers because a fatal ASSERT needs a
        // function that returns void, which also excludes constructors.
        EXPECT_FALSE(made.failure) << test::failureText(made.failure);
    }

    QString photoFolder() const
    {
        return folders.folders().documents + u"/images/community"_s;
    }

    // Waits until the job's task has finished and returns the job's result. Because of the wait, a
    // job may capture the caller's locals by reference, as the sync test does.
    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(databases.database().run(std::move(job)));
    }

    // The plan of the indexes, fetched by a downloader that writes every file but those whose address
    // ends in one of failing.
    CommunityPhotoPlan fetchedPlan(const QList<CommunityRecipe> &recipes, const QList<int> &indexes, QStringList failing = {})
    {
        // With onDevice empty, no photo is declared as already present. Each server path gets its
        // address by prefixing a fixed host, so the address still ends in the path and failing can
        // match on that ending.
        CommunityPhotoPlan plan = CommunityPhotoPlan::forRecipes(
            u"pub1"_s, recipes, indexes, { .filePrefix = std::nullopt, .onDevice = {}, .urlFor = [](const QString &path) -> std::optional<QString> {
                                              return u"https://photos.example/"_s + path;
                                          } });
        const QString folder = photoFolder();
        // Each item pairs a file name with an address. The folder and the failing endings are
        // captured by value, so the downloader does not depend on this function's arguments after
        // it is moved into fetch.
        CommunityPhotoPlan::Downloader downloader
            = [folder, failing](QList<std::pair<QString, QString>> items, std::function<void(int)>) -> QCoro::Task<QList<std::optional<QString>>> {
            QList<std::optional<QString>> written;
            for (const std::pair<QString, QString> &item : items) {
                const QString &url = item.second;
                if (std::any_of(failing.cbegin(), failing.cend(), [&url](const QString &end) { return url.endsWith(end); })) {
                    // A failure still adds an entry, which keeps the answers aligned with the
                    // items. With bake.jpg failing, its place holds nullopt and the other photos
                    // keep their own places; skipping it would shift later answers onto the wrong
                    // photo.
                    written.append(std::nullopt);
                    continue;
                }
                QFile file(folder + u'/' + item.first);
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("jpeg");
                // The name is the full path given to QFile, not the bare item name. The file is
                // closed when it goes out of scope at the end of this pass, so its content is
                // flushed before the answer is returned.
                written.append(file.fileName());
            }
            co_return written;
        };
        const test::TaskOutcome<void> fetched = test::outcomeOf(plan.fetch(std::move(downloader)));
        EXPECT_FALSE(fetched.failure) << test::failureText(fetched.failure);
        return plan;
    }

    // Builds a request as account "me" for a publication by "nonna", without photos. Tests
    // override single fields afterwards; one that passes create as false also has to set
    // cookbookId to a cookbook that exists.
    CommunityDownload download(QList<int> indexes, bool create = true)
    {
        const QList<CommunityRecipe> recipes = publication();
        // The partial flag compares sizes and does not look for repeats: { 0, 2, 4 } gives 3 < 5
        // and a partial id, while { 0, 1, 2, 3, 3 } gives 5 < 5, which is false, and a whole one.
        return { .cookbookId = newCommunityCookbookId(indexes.size() < recipes.size()),
            .createCookbook = create,
            .accountId = u"me"_s,
            .publicationId = u"pub1"_s,
            .title = u"Sunday dinners"_s,
            .description = u"From Nonna"_s,
            .publisherId = u"nonna"_s,
            .version = 7,
            .recipes = recipes,
            .indexes = indexes,
            .plan = CommunityPhotoPlan::none(),
            .photosWanted = true };
    }

    // Takes the request by value, so a test that passes a named request can still read its id,
    // recipes and indexes after the save.
    test::TaskOutcome<QHash<int, QString>> save(CommunityDownload request)
    {
        return test::outcomeOf(saveCommunityDownload(databases.database(), std::move(request)));
    }

    // Returns nullopt when no row has the id; the rollback test relies on this to show that the
    // cookbook is gone.
    std::optional<Cookbook> cookbook(const QString &id)
    {
        const QList<Cookbook> found = run([id](Executor &executor) { return CookbooksTable::select(executor, u"WHERE id = ?"_s, { id }); });
        return found.isEmpty() ? std::nullopt : std::optional(found.first());
    }

    // Rowid order follows insertion, so after a whole copy requested as 0 to 4 the position in
    // this list equals the publication index.
    QList<Recipe> recipesOf(const QString &cookbookId)
    {
        return run([cookbookId](Executor &executor) { return RecipesTable::select(executor, u"WHERE cookbook_id = ? ORDER BY rowid"_s, { cookbookId }); });
    }

    // The argument is joined to the SQL text unquoted, so it may carry a WHERE clause after the
    // table name, as the replace test does. COUNT without GROUP BY yields one row even for an
    // empty table, so there is a row to dereference.
    qint64 count(const QString &table)
    {
        return run([table](Executor &executor) { return executor.selectFirst(u"SELECT COUNT(*) AS n FROM "_s + table)->value(u"n").toInteger(); });
    }

    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    // Declared last because it is built from the folders and the clock. Members are destroyed in
    // reverse order, so the database also goes away before the two things it was given.
    DatabaseProviders databases { folders.folders(), clock };
};

TEST_F(CommunityDownloadTest, AWholeCopyOfAnotherAccountsPublicationKeepsItsSourceAndManifest)
{
    CommunityDownload request = download({ 0, 1, 2, 3, 4 });
    // One of the three photos fails on purpose, so the same save covers a stored cover, a stored
    // step photo and a missing one.
    request.plan = fetchedPlan(request.recipes, request.indexes, { u"steps/bake.jpg"_s });
    const CommunityPhotoPlan plan = request.plan;
    // The partial prefix itself begins with "community_", so the first check alone would accept a
    // partial id.
    ASSERT_TRUE(request.cookbookId.startsWith(u"community_"_s) && !request.cookbookId.startsWith(u"community_part_"_s));
    const test::TaskOutcome<QHash<int, QString>> saved = save(request);
    ASSERT_FALSE(saved.failure) << test::failureText(saved.failure);
    const QHash<int, QString> ids = *saved.value;

    const std::optional<Cookbook> made = cookbook(request.cookbookId);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), u"Sunday dinners"_s);
    EXPECT_EQ(made->description(), u"From Nonna"_s);
    EXPECT_EQ(made->imagePath(), std::nullopt);
    EXPECT_EQ(made->communitySourceId(), u"pub1"_s);
    EXPECT_EQ(made->communitySourceVersion(), 7);
    EXPECT_EQ(made->communityUpdateVersion(), std::nullopt);

    const QList<Recipe> recipes = recipesOf(request.cookbookId);
    ASSERT_EQ(recipes.size(), 5);
    for (qsizetype index = 0; index < recipes.size(); ++index) {
        EXPECT_TRUE(recipes.at(index).id().startsWith(u"cr_"_s));
        // A missing index would make value() return an empty string, which cannot equal an id
        // starting with "cr_". The comparison therefore also proves that the map has an entry for
        // this recipe.
        EXPECT_EQ(recipes.at(index).id(), ids.value(int(index)));
        EXPECT_EQ(recipes.at(index).title(), request.recipes.at(index).title);
    }
    EXPECT_EQ(recipes.at(1).imagePath(), plan.cover(1));
    EXPECT_TRUE(QFile::exists(*recipes.at(1).imagePath()));
    const QList<Step> steps
        = run([id = ids.value(1)](Executor &executor) { return StepsTable::select(executor, u"WHERE recipe_id = ? ORDER BY rowid"_s, { id }); });
    ASSERT_EQ(steps.size(), 2);
    EXPECT_TRUE(steps.at(0).id().startsWith(u"cs_"_s));
    EXPECT_TRUE(steps.at(0).imagePath());
    // The failed download is no photo of the step, and the manifest names it.
    EXPECT_EQ(steps.at(1).imagePath(), std::nullopt);

    const std::optional<CommunitySourceManifest> manifest = CommunitySourceManifest::decode(made->communityManifest());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->title, u"Sunday dinners"_s);
    EXPECT_EQ(manifest->description, u"From Nonna"_s);
    EXPECT_TRUE(manifest->photosWanted);
    // Keys are derived from the whole list, and the fingerprint of a single recipe takes that
    // whole list as well. Passing the keys of a subset here would not reproduce the call the
    // manifest is checked against.
    const QStringList keys = communityRecipeKeys(request.recipes);
    ASSERT_EQ(manifest->recipes.size(), 5);
    for (int index = 0; index < 5; ++index) {
        const auto &[key, entry] = manifest->recipes.at(index);
        EXPECT_EQ(key, keys.at(index));
        EXPECT_EQ(entry.localId, ids.value(index));
        EXPECT_EQ(entry.communityFingerprint, communityRecipeFingerprint(request.recipes.at(index), keys));
        // The local fingerprint is computed again from the stored rows and must match the one
        // saved in the manifest. The result has two optional layers, the outcome's value and the
        // fingerprint itself, hence the double check and the double dereference below.
        const test::TaskOutcome<std::optional<QString>> fresh = test::outcomeOf(localRecipeFingerprint(databases.database(), ids.value(index)));
        ASSERT_TRUE(fresh.value && *fresh.value);
        EXPECT_EQ(entry.localFingerprint, **fresh.value) << key.toStdString();
    }
    EXPECT_EQ(manifest->photosOnDevice.keys(), (QStringList { u"covers/focaccia.jpg"_s, u"steps/knead.jpg"_s }));
    // Slot 1 is the step's position in the list; its sortOrder of 5 is not used. A first failure
    // is recorded with zero attempts.
    EXPECT_EQ(
        manifest->missingPhotos, (QList<CommunityMissingPhoto> { { .key = u"focaccia"_s, .slot = 1, .serverPath = u"steps/bake.jpg"_s, .attempts = 0 } }));

    // The sub-recipe links among them, the cycle of 2 and 4 included.
    const QList<RecipeLink> links = run([](Executor &executor) { return RecipeLinksTable::select(executor, u"ORDER BY rowid"_s); });
    // The three links are 0 to 2, 2 to 4 and 4 to 2.
    ASSERT_EQ(links.size(), 3);
    EXPECT_EQ(links.at(0).sourceRecipeId(), ids.value(0));
    EXPECT_EQ(links.at(0).linkedRecipeId(), ids.value(2));
    EXPECT_EQ(links.at(0).scale(), 0.5);
}

// One way of saving that must leave the cookbook without a source: the indexes requested, whether
// a cookbook is created, and the account doing it.
struct NoSourceCase
{
    // Becomes the suffix of the test name, so it has to be unique among the cases and made of
    // letters and digits.
    const char *name;
    QList<int> indexes;
    bool create;
    std::optional<QString> accountId;
};

// Adds the parameter through WithParamInterface because the base fixture already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class CommunityDownloadWithoutSource : public CommunityDownloadTest, public ::testing::WithParamInterface<NoSourceCase>
{
};

TEST_P(CommunityDownloadWithoutSource, WritesTheRecipesButNoSource)
{
    CommunityDownload request = download(GetParam().indexes, GetParam().create);
    request.accountId = GetParam().accountId;
    if (!GetParam().create) {
        // The fixture inserted this cookbook, and it holds no recipes yet, so the recipe count
        // below is that of this save alone.
        request.cookbookId = u"mine"_s;
    }
    const std::optional<Cookbook> before = cookbook(u"mine"_s);
    const test::TaskOutcome<QHash<int, QString>> saved = save(request);
    ASSERT_FALSE(saved.failure) << test::failureText(saved.failure);
    // Repeated indexes count once: { 0, 1, 2, 3, 3 } has four distinct values, so four recipes are
    // written.
    EXPECT_EQ(saved.value->size(), QSet<int>(GetParam().indexes.cbegin(), GetParam().indexes.cend()).size());

    const std::optional<Cookbook> target = cookbook(request.cookbookId);
    ASSERT_TRUE(target);
    EXPECT_EQ(recipesOf(request.cookbookId).size(), saved.value->size());
    EXPECT_EQ(target->communitySourceId(), std::nullopt);
    EXPECT_EQ(target->communitySourceVersion(), std::nullopt);
    EXPECT_EQ(target->communityManifest(), std::nullopt);
    if (GetParam().create) {
        // The prefix depends on the number of indexes, not on whether a source was kept. The
        // repeated-index case gets a whole id yet has no source, so the prefix alone does not tell
        // whether a cookbook has one.
        EXPECT_EQ(request.cookbookId.startsWith(u"community_part_"_s), GetParam().indexes.size() < 5);
    } else {
        // The row is compared as one value with its state before the save, so the publication's
        // title and description must not reach an existing cookbook.
        EXPECT_EQ(target, before);
    }
}

// Each case breaks a different condition for keeping a source: recipes left out, a repeat hiding
// an omission, an account that is the publisher, and a cookbook that was not created by the save.
// The missing account in the last case is not the cause, since the signed-out test below does keep
// its source.
INSTANTIATE_TEST_SUITE_P(Cases,
    CommunityDownloadWithoutSource,
    ::testing::Values(NoSourceCase { "partial", { 0, 2, 4 }, true, u"me"_s },
        // Every recipe, but one twice and one left out.
        NoSourceCase { "repeatedIndex", { 0, 1, 2, 3, 3 }, true, u"me"_s },
        NoSourceCase { "ownPublication", { 0, 1, 2, 3, 4 }, true, u"nonna"_s },
        NoSourceCase { "intoAnExistingCookbook", { 0, 1, 2, 3, 4 }, false, std::nullopt }),
    [](const ::testing::TestParamInfo<NoSourceCase> &info) { return std::string(info.param.name); });

TEST_F(CommunityDownloadTest, SignedOutAWholeCopyOfAPublicationAsAnsweredKeepsItsSource)
{
    CommunityDetail answered;
    answered.id = u"pub1"_s;
    answered.title = u"Sunday dinners"_s;
    answered.publisher.id = u"nonna"_s;
    answered.version = 3;
    // The description is left unset, which the checks below rely on for both the cookbook row and
    // the encoded manifest.
    answered.recipes = publication();
    const QString cookbookId = newCommunityCookbookId(false);
    // The reversed indexes still name each recipe once, so this counts as a whole copy:
    // completeness does not depend on order.
    const test::TaskOutcome<QHash<int, QString>> saved = test::outcomeOf(
        saveCommunityDownload(cookbookId, std::nullopt, databases.database(), answered, { 4, 3, 2, 1, 0 }, true, CommunityPhotoPlan::none(), u"pub1"_s, false));
    ASSERT_FALSE(saved.failure) << test::failureText(saved.failure);
    const std::optional<Cookbook> made = cookbook(cookbookId);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->description(), std::nullopt);
    EXPECT_EQ(made->communitySourceVersion(), 3);
    const std::optional<CommunitySourceManifest> manifest = CommunitySourceManifest::decode(made->communityManifest());
    ASSERT_TRUE(manifest);
    EXPECT_FALSE(manifest->photosWanted);
    // An absent description leaves the "d" member out of the encoded text altogether.
    EXPECT_EQ(manifest->encode().indexOf(u"\"d\""_s), -1);
    // Entries in the order written.
    ASSERT_EQ(manifest->recipes.size(), 5);
    // Index 4, the stock recipe, was requested first, so its entry leads the manifest even though
    // it is last in the publication.
    EXPECT_EQ(manifest->recipes.first().first, u"stock"_s);
}

TEST_F(CommunityDownloadTest, ALinkIsWrittenOnlyWithTheRecipeItUses)
{
    const QList<CommunityRecipe> recipes = publication();
    // Links are followed transitively: 0 leads to 2, 2 leads to 4, and 4 leads back to 2, which is
    // already in the set, so the walk ends despite the cycle.
    EXPECT_EQ(withSubRecipes(recipes, { 0 }), (QSet<int> { 0, 2, 4 }));
    // Indexes outside the list, here 9 and -1, are dropped, while 4 still brings in 2.
    EXPECT_EQ(withSubRecipes(recipes, { 4, 9, -1 }), (QSet<int> { 2, 4 }));
    EXPECT_EQ(withSubRecipes(recipes, { 1, 3 }), (QSet<int> { 1, 3 }));

    // Saving does not add sub-recipes by itself: index 0 alone writes no link, because recipe 2 is
    // not part of the request.
    ASSERT_FALSE(save(download({ 0 })).failure);
    EXPECT_EQ(count(u"recipe_links"_s), 0);
    ASSERT_FALSE(save(download({ 0, 2 })).failure);
    // Only the link from 0 to 2 has both ends in the request; the one from 2 to 4 is left out. The
    // count spans both saves, and the first contributed nothing.
    EXPECT_EQ(count(u"recipe_links"_s), 1);
}

TEST_F(CommunityDownloadTest, AStatementThatFailsLeavesNothingOfTheCall)
{
    // The trigger lets two recipes into a cookbook and aborts the third, so the failure comes
    // after rows have been written. In SQLite, ABORT undoes only the failing statement, which
    // leaves the earlier inserts for the surrounding transaction to roll back.
    run([](Executor &executor) {
        executor.execute(u"CREATE TRIGGER third_recipe_fails BEFORE INSERT ON recipes"
                         " WHEN (SELECT COUNT(*) FROM recipes WHERE cookbook_id = NEW.cookbook_id) >= 2"
                         " BEGIN SELECT RAISE(ABORT, 'no third recipe'); END"_s);
    });
    // Taken before the save and compared afterwards, so the check holds whatever number of tags
    // the database starts with.
    const qint64 tags = count(u"tags"_s);
    const CommunityDownload request = download({ 0, 1, 2, 3, 4 });
    const test::TaskOutcome<QHash<int, QString>> saved = save(request);
    ASSERT_TRUE(saved.failure);
    // Finding the trigger's own message shows that the save failed where intended and not for some
    // other reason.
    EXPECT_NE(test::failureText(saved.failure).find("no third recipe"), std::string::npos) << test::failureText(saved.failure);
    EXPECT_FALSE(cookbook(request.cookbookId));
    EXPECT_EQ(count(u"recipes"_s), 0);
    EXPECT_EQ(count(u"ingredients"_s), 0);
    EXPECT_EQ(count(u"steps"_s), 0);
    EXPECT_EQ(count(u"recipe_tags"_s), 0);
    EXPECT_EQ(count(u"tags"_s), tags);
    const auto touched = run([](Executor &executor) { return SyncJournal::touched(executor, JournalEntity::recipeTags); });
    // Journal entries have to disappear with the rows they describe; otherwise the sync would be
    // told of recipes that do not exist.
    EXPECT_TRUE(touched.isEmpty());
}

// A name the table cannot hold does not fail the download: a blank one is not written (and a link
// naming its line is left out), a long one is cut as the import cuts names.
TEST_F(CommunityDownloadTest, IngredientNamesTheTableCannotHoldAreMendedNotFatal)
{
    CommunityDownload request = download({ 0, 1, 2, 3, 4 });
    // This is the line that recipe 0's link names by ingredientIndex 1, so dropping it has to drop
    // the link as well.
    request.recipes[0].ingredients[1].name = u"  "_s;
    request.recipes[0].ingredients[2].name = QString(300, u'x');
    // The emoji takes two UTF-16 units, giving 198 + 2 + 2 = 202. Cutting at 199 units, as for the
    // name above, would keep only the first half of the pair, so the cut falls back to 198 before
    // the ellipsis is added.
    request.recipes[2].ingredients[0].name = QString(198, u'y') + QString::fromUcs4(U"😀") + u"zz"_s;
    const test::TaskOutcome<QHash<int, QString>> saved = save(request);
    ASSERT_FALSE(saved.failure) << test::failureText(saved.failure);
    const auto linesOf = [this](const QString &id) {
        return run([id](Executor &executor) { return IngredientsTable::select(executor, u"WHERE recipe_id = ? ORDER BY rowid"_s, { id }); });
    };
    const QList<Ingredient> lasagne = linesOf(saved.value->value(0));
    ASSERT_EQ(lasagne.size(), 2);
    EXPECT_EQ(lasagne.at(0).notes(), u"__header__"_s);
    // 300 characters become 199 plus an ellipsis, 200 in all.
    EXPECT_EQ(lasagne.at(1).name(), QString(199, u'x') + QChar(0x2026));
    // The surrogate pair is kept whole or not at all.
    EXPECT_EQ(linesOf(saved.value->value(2)).at(0).name(), QString(198, u'y') + QChar(0x2026));
    // 0's link named the blank line; the cycle of 2 and 4 stays.
    const QList<RecipeLink> links = run([](Executor &executor) { return RecipeLinksTable::select(executor, u"ORDER BY rowid"_s); });
    // After the blank line is dropped, the long name moves up to position 1 among the stored
    // lines. A third link here would mean that recipe 0's link had slipped onto it.
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links.at(0).sourceRecipeId(), saved.value->value(2));
    // The manifest still has every recipe, its local fingerprint over what was written.
    const std::optional<CommunitySourceManifest> manifest = CommunitySourceManifest::decode(cookbook(request.cookbookId)->communityManifest());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->recipes.size(), 5);
}

TEST_F(CommunityDownloadTest, ReplaceRewritesTheRecipeAndKeepsItsPhotoOnRequest)
{
    CommunityDownload request = download({ 0, 1, 2, 3, 4 });
    request.plan = fetchedPlan(request.recipes, request.indexes);
    const test::TaskOutcome<QHash<int, QString>> saved = save(request);
    ASSERT_FALSE(saved.failure) << test::failureText(saved.failure);
    const QString focaccia = saved.value->value(1);
    // Sets two values that do not come from the publication, so the test can see whether a
    // replacement preserves them.
    run([focaccia](Executor &executor) {
        executor.execute(u"UPDATE recipes SET image_server_path = 'server/mine.jpg', is_favorite = 1 WHERE id = ?"_s, { focaccia });
    });
    const Recipe before = recipesOf(request.cookbookId).at(1);

    CommunityRecipe newer = request.recipes.at(1);
    newer.title = u"Focaccia genovese"_s;
    newer.tags = { u"Bread"_s };
    newer.steps = { { .sortOrder = 0, .instruction = u"Knead well."_s, .imagePath = u"steps/knead.jpg"_s }, { .sortOrder = 1, .instruction = u"Rest."_s } };
    // Runs the writer inside a transaction on the recipe's existing id. The 1 is the recipe's
    // index within the plan, which is how its photos are found.
    const auto replace = [&](bool keepPhoto, const CommunityPhotoPlan &plan) {
        const test::TaskOutcome<QStringList> replaced = test::outcomeOf(
            databases.database().transaction([&](Executor &executor) { return CommunityRecipeWriter(executor).replace(focaccia, newer, 1, plan, keepPhoto); }));
        EXPECT_FALSE(replaced.failure) << test::failureText(replaced.failure);
        return replaced.value.value_or(QStringList());
    };
    // Recipe 0 is there only to put the newer recipe at index 1, matching the index that replace
    // passes to the writer.
    const CommunityPhotoPlan newPlan = fetchedPlan({ request.recipes.at(0), newer }, { 1 });
    EXPECT_EQ(replace(true, newPlan).size(), 1);

    // The recipe is still second by rowid, so its row was updated in place; deleting and inserting
    // it again would normally have moved it to the end.
    const Recipe kept = recipesOf(request.cookbookId).at(1);
    EXPECT_EQ(kept.id(), focaccia);
    EXPECT_EQ(kept.title(), u"Focaccia genovese"_s);
    // The newer recipe still names a cover and the plan has fetched it, yet keepPhoto makes the
    // stored photo and its server path win.
    EXPECT_EQ(kept.imagePath(), before.imagePath());
    EXPECT_EQ(kept.imageServerPath(), u"server/mine.jpg"_s);
    EXPECT_TRUE(kept.isFavorite());
    EXPECT_EQ(kept.createdAt(), before.createdAt());
    const QList<Step> steps
        = run([focaccia](Executor &executor) { return StepsTable::select(executor, u"WHERE recipe_id = ? ORDER BY rowid"_s, { focaccia }); });
    ASSERT_EQ(steps.size(), 2);
    EXPECT_EQ(steps.at(0).instruction(), u"Knead well."_s);
    EXPECT_EQ(steps.at(0).imagePath(), newPlan.stepPhoto(1, 0));
    EXPECT_EQ(steps.at(1).imagePath(), std::nullopt);
    const QList<RecipeTag> tags = run([focaccia](Executor &executor) { return RecipeTagsTable::select(executor, u"WHERE recipe_id = ?"_s, { focaccia }); });
    ASSERT_EQ(tags.size(), 1);
    EXPECT_EQ(tags.at(0).tagId(), u"Bread"_s);

    // Without keepPhoto and with an empty plan, both the local and the server path are cleared, so
    // no reference to the former photo remains.
    replace(false, CommunityPhotoPlan::none());
    const Recipe rewritten = recipesOf(request.cookbookId).at(1);
    EXPECT_EQ(rewritten.imagePath(), std::nullopt);
    EXPECT_EQ(rewritten.imageServerPath(), std::nullopt);
    // Two steps after three writes of this recipe show that each replacement removes the old steps
    // instead of adding to them.
    EXPECT_EQ(count(u"steps WHERE recipe_id = '"_s + focaccia + u"'"_s), 2);
}

// The sync sends a download to the account's other devices as it sends the library's own recipes,
// while the source of the cookbook stays with this device: the apply of a newer cookbook row from
// the server leaves its four community columns as they are.
TEST_F(CommunityDownloadTest, TheSyncCarriesTheRecipesButNotTheSource)
{
    // One second before the fake clock's present, so rows stamped during this test count as
    // changed since then.
    const QDateTime since = clock.nowLocal().addSecs(-1);
    const CommunityDownload request = download({ 0, 1, 2, 3, 4 });
    const test::TaskOutcome<QHash<int, QString>> saved = save(request);
    ASSERT_FALSE(saved.failure) << test::failureText(saved.failure);
    const std::optional<Cookbook> before = cookbook(request.cookbookId);
    ASSERT_TRUE(before && before->communityManifest());

    const auto [changes, wire] = run([since, ids = saved.value->values()](Executor &executor) {
        return std::pair(sync::collectLocalData(executor, since, {}), toJsonText(sync::readRecipeRows(executor, ids)));
    });
    const QStringList pushed = changes.idsOf(u"recipes");
    for (const QString &id : saved.value->values()) {
        EXPECT_TRUE(pushed.contains(id)) << id.toStdString();
    }
    EXPECT_TRUE(changes.idsOf(u"cookbooks").contains(request.cookbookId));
    EXPECT_TRUE(changes.idsOf(u"tags").contains(u"Italian"_s));
    EXPECT_TRUE(wire.contains(u"\"Slow\""_s));
    EXPECT_FALSE(wire.contains(u"community_"_s + u"manifest"_s));

    // The row carries only an id, a name and a time. Its time is one day ahead, later than the
    // clock the local row was written by and earlier than both context times, which are two days
    // ahead.
    const Json arriving = Json::array({ { { "id", request.cookbookId.toStdString() },
        { "name", "Renamed elsewhere" },
        { "updatedAt", clock.nowLocal().addDays(1).toUTC().toString(Qt::ISODateWithMs).toStdString() } } });
    run([&arriving, this](Executor &executor) {
        const sync::apply::ApplyContext context { .runStart = clock.nowLocal().addDays(2), .stampCap = clock.nowLocal().addDays(2) };
        return executor.withApplyingRemote([&](Executor &remote) { return sync::apply::upsertCookbooks(remote, arriving, context, std::nullopt); });
    });
    const std::optional<Cookbook> after = cookbook(request.cookbookId);
    ASSERT_TRUE(after);
    // The changed name proves that the row was applied; without it, the unchanged community
    // columns below would prove nothing.
    EXPECT_EQ(after->name(), u"Renamed elsewhere"_s);
    EXPECT_EQ(after->communitySourceId(), before->communitySourceId());
    EXPECT_EQ(after->communitySourceVersion(), before->communitySourceVersion());
    EXPECT_EQ(after->communityManifest(), before->communityManifest());

    // Into a cookbook another account shares, the tag sets go to its owner through the journal.
    run([this](Executor &executor) {
        CookbooksTable::insert(executor, { .id = u"theirs"_s, .name = u"Theirs"_s, .createdAt = clock.nowLocal(), .sharedOwnerId = u"owner1"_s });
    });
    // With create false and a single index, this writes one tagged recipe into the shared cookbook
    // inserted above.
    CommunityDownload intoShared = download({ 2 }, false);
    intoShared.cookbookId = u"theirs"_s;
    const test::TaskOutcome<QHash<int, QString>> shared = save(intoShared);
    ASSERT_FALSE(shared.failure) << test::failureText(shared.failure);
    const auto touched = run([](Executor &executor) { return SyncJournal::touched(executor, JournalEntity::recipeTags); });
    // Only the recipe in the shared cookbook is listed. The earlier save also wrote tagged
    // recipes, 0 and 2, but into the account's own cookbook, and those left no entry in this
    // journal.
    EXPECT_EQ(touched.keys(), QStringList { shared.value->value(2) });
}

} // namespace
} // namespace bw::community
