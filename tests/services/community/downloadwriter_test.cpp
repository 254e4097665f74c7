/*
 * Checks how community recipes become library rows, and how the photo plan decides what to
 * download and what is already there. The writer tests save into a prepared cookbook, "cb", and
 * read the rows back in the order they were written. They cover the choice of recipes, the links
 * between them, tags and photo paths. The last test needs no database: it builds a plan from
 * recipes and a few files and compares the downloads it would make with the photos it reports
 * missing.
 */
#include "app/services/community/downloadwriter.h"
#include "app/services/community/photoplan.h"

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
#include "tests/support/platform/fakeclock.h"
#include "tests/support/taskoutcome.h"
#include "tests/support/testfolders.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::community {
namespace {

// Ingredients get sort orders 0, 10, 20 instead of 0, 1, 2, so that a writer that renumbered them
// would be noticed. With the default list a recipe has three ingredients, which makes 2 the last
// valid index for a link.
CommunityRecipe recipeNamed(const QString &title, QList<CommunityRecipeLink> links = {}, QStringList ingredients = { u"a"_s, u"b"_s, u"c"_s })
{
    CommunityRecipe recipe { .title = title, .recipeLinks = std::move(links) };
    for (int i = 0; i < ingredients.size(); ++i) {
        recipe.ingredients.append({ .sortOrder = i * 10, .amount = u"1"_s, .unit = std::nullopt, .name = ingredients.at(i), .notes = std::nullopt });
    }
    return recipe;
}

class CommunityRecipeWriterTest : public ::testing::Test
{
protected:
    // Prepares the cookbook that the saves write into, and a deleted tag whose sort order, 90, is
    // the mark that a newly made tag has to pass. The outcome is checked with EXPECT because
    // gtest's fatal assertions cannot be used in a constructor.
    CommunityRecipeWriterTest()
    {
        const test::TaskOutcome<void> made = test::outcomeOf(databases.database().run([this](Executor &executor) {
            CookbooksTable::insert(executor, { .id = u"cb"_s, .name = u"Dinners"_s, .createdAt = clock.nowLocal() });
            // The library seeds "tag_vegan" named "Vegan" among its own tags.
            TagsTable::insert(executor, { .id = u"tag_gone"_s, .name = u"Campfire"_s, .sortOrder = 90, .deletedAt = clock.nowLocal() });
        }));
        EXPECT_FALSE(made.failure) << test::failureText(made.failure);
    }

    template<typename Job>
    auto run(Job job)
    {
        return QCoro::waitFor(databases.database().run(std::move(job)));
    }

    // Answers the new recipe ids by their index in the given list. If the save fails, the failure
    // is recorded and the answer is an empty hash, so a later value() gives an empty id instead of
    // crashing.
    QHash<int, QString> save(QList<int> indexes, const QList<CommunityRecipe> &recipes, CommunityPhotoPlan plan = CommunityPhotoPlan::none())
    {
        test::TaskOutcome<QHash<int, QString>> saved
            = test::outcomeOf(saveCommunityRecipes(databases.database(), u"cb"_s, std::move(indexes), std::move(plan), recipes));
        EXPECT_FALSE(saved.failure) << test::failureText(saved.failure);
        return saved.value.value_or(QHash<int, QString>());
    }

    QList<Recipe> recipesInRowOrder()
    {
        return run([](Executor &executor) { return RecipesTable::select(executor, u"WHERE cookbook_id = 'cb' ORDER BY rowid"_s); });
    }

    // Takes deleted tags along, since the query has no condition; "tag_gone" is among them.
    QList<Tag> tags()
    {
        return run([](Executor &executor) { return TagsTable::select(executor, u"ORDER BY rowid"_s); });
    }

    QList<RecipeLink> links()
    {
        return run([](Executor &executor) { return RecipeLinksTable::select(executor, u"ORDER BY rowid"_s); });
    }

    // The plan accepts a photo as being on the device only if its file exists, so tests need real
    // files, though not real images. The file is closed when the function returns.
    QString file(const QString &name)
    {
        const QString path = folders.folders().documents + u'/' + name;
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("jpeg");
        return path;
    }

    FakeClock clock { 1772355600000 };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
};

TEST_F(CommunityRecipeWriterTest, ChosenIndexesAreDedupedKeptInRangeAndWrittenInAscendingOrder)
{
    const QList<CommunityRecipe> recipes = {
        recipeNamed(u"Zero"_s),
        // To a recipe not written, to itself, and from an ingredient the recipe does not have.
        recipeNamed(u"One"_s,
            { { .ingredientIndex = 0, .linkedRecipeIndex = 0 },
                { .ingredientIndex = 1, .linkedRecipeIndex = 1 },
                { .ingredientIndex = 7, .linkedRecipeIndex = 3 } }),
        recipeNamed(u"Two"_s),
        // The same line to the same recipe twice is one link, with the later scale.
        recipeNamed(
            u"Three"_s, { { .ingredientIndex = 2, .linkedRecipeIndex = 1, .scale = 2.0 }, { .ingredientIndex = 2, .linkedRecipeIndex = 1, .scale = 0.5 } }),
        recipeNamed(u"Four"_s),
    };
    // Of these, 9 and -1 lie outside the five recipes and the second 3 is a repeat. What remains
    // is written as 1, then 3, although 3 was named first.
    const QHash<int, QString> ids = save({ 3, 1, 3, 9, -1 }, recipes);
    EXPECT_EQ(ids.keys().size(), 2);
    const QList<Recipe> written = recipesInRowOrder();
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written.at(0).title(), u"One"_s);
    EXPECT_EQ(written.at(1).title(), u"Three"_s);
    // The keys are indexes into the community list, not positions among the written recipes:
    // "Three" is the second row but is found under 3.
    EXPECT_EQ(ids.value(1), written.at(0).id());
    EXPECT_EQ(ids.value(3), written.at(1).id());
    EXPECT_TRUE(written.at(0).id().startsWith(u"cr_"_s));
    // A downloaded recipe counts as viewed at the moment it is saved.
    EXPECT_EQ(written.at(0).lastViewedAt(), clock.nowLocal());

    const QList<Ingredient> threes
        = run([id = ids.value(3)](Executor &executor) { return IngredientsTable::select(executor, u"WHERE recipe_id = ? ORDER BY rowid"_s, { id }); });
    ASSERT_EQ(threes.size(), 3);
    EXPECT_TRUE(threes.at(0).id().startsWith(u"ci_"_s));
    // Sort orders as the community recipe has them, not renumbered.
    EXPECT_EQ(threes.at(2).sortOrder(), 20);

    const QList<RecipeLink> written_links = links();
    // Five links go in and one comes out. Those of "One" fall away: recipe 0 was not chosen, the
    // second points to "One" itself, and ingredient 7 does not exist. The two of "Three" are the
    // same pair and merge into one.
    ASSERT_EQ(written_links.size(), 1);
    EXPECT_EQ(written_links.at(0).sourceRecipeId(), ids.value(3));
    // Ingredient index 2 has become the id of the third ingredient row, and recipe index 1 the new
    // id of "One". Links are stored by library ids, not by the community's indexes.
    EXPECT_EQ(written_links.at(0).ingredientId(), threes.at(2).id());
    EXPECT_EQ(written_links.at(0).linkedRecipeId(), ids.value(1));
    EXPECT_EQ(written_links.at(0).scale(), 0.5);
}

// A community tag is the tag whose id is its text, so both sides of a downloaded recipe name the same
// tags; a text the library has no tag of becomes one, and the next download finds it.
TEST_F(CommunityRecipeWriterTest, ATagTextIsTheTagsIdAndNameAndIsMadeOnce)
{
    CommunityRecipe first = recipeNamed(u"First"_s);
    // Five texts leave three tags. " Vegan " equals "Vegan" once trimmed, the blank text is
    // dropped, and "tag_vegan" and "tag_gone" match ids that the library already has.
    first.tags = { u"Vegan"_s, u" Vegan "_s, u"tag_vegan"_s, u"tag_gone"_s, u"  "_s };
    CommunityRecipe second = recipeNamed(u"Second"_s);
    second.tags = { u"Vegan"_s };
    // The library brings tags of its own, so the test looks only at rows past this count; new ones
    // are last in row order.
    const qsizetype before = tags().size();
    // Two separate saves, each with its own list of one, so both recipes have index 0. The second
    // must reuse the "Vegan" tag that the first has made.
    const QHash<int, QString> ids = save({ 0 }, { first });
    const QHash<int, QString> later = save({ 0 }, { second });

    // Beside the built-in "tag_vegan" named "Vegan"; the deleted tag's id is no new tag either.
    const QList<Tag> made = tags().mid(before);
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.at(0).id(), u"Vegan"_s);
    EXPECT_EQ(made.at(0).name(), u"Vegan"_s);
    // After every tag the library has.
    EXPECT_EQ(made.at(0).sortOrder(), 91);
    const auto tagsOf = [this](const QString &recipeId) {
        // In row order, so the comparison below also checks that a recipe keeps its tags in the
        // order given.
        QStringList tagIds;
        for (const RecipeTag &pair :
            run([recipeId](Executor &executor) { return RecipeTagsTable::select(executor, u"WHERE recipe_id = ? ORDER BY rowid"_s, { recipeId }); })) {
            tagIds.append(pair.tagId());
        }
        return tagIds;
    };
    // The deleted tag is still linked by its id; it is neither dropped from the recipe nor
    // replaced by a new one.
    EXPECT_EQ(tagsOf(ids.value(0)), (QStringList { u"Vegan"_s, u"tag_vegan"_s, u"tag_gone"_s }));
    EXPECT_EQ(tagsOf(later.value(0)), (QStringList { u"Vegan"_s }));

    // The sync finds the new tag in the journal, as for the tag editor's writes.
    const auto touched = run([](Executor &executor) { return SyncJournal::touched(executor, JournalEntity::tags); });
    EXPECT_TRUE(touched.contains(u"Vegan"_s));
}

TEST_F(CommunityRecipeWriterTest, PhotosComeFromThePlansLocalFilesNeverAsServerPaths)
{
    const QString cover = file(u"cover.jpg"_s);
    const QString stepPhoto = file(u"step.jpg"_s);
    CommunityRecipe recipe = recipeNamed(u"Soup"_s);
    recipe.imagePath = u"community/cover.jpg"_s;
    // Three cases for a step: a photo with a local file, a photo path that the device does not
    // know, and no photo but a note.
    recipe.steps = { { .sortOrder = 0, .instruction = u"Chop"_s, .imagePath = u"community/step.jpg"_s },
        { .sortOrder = 1, .instruction = u"Boil"_s, .imagePath = u"community/unknown.jpg"_s },
        { .sortOrder = 2, .instruction = u"Serve"_s, .notes = u"__header__"_s } };
    // Without an address callback nothing can be downloaded. The plan holds just the two files on
    // the device, and "community/unknown.jpg" stays without one.
    const CommunityPhotoPlan plan = CommunityPhotoPlan::forRecipes(
        u"pub"_s, { recipe }, { 0 }, { .onDevice = { { u"community/cover.jpg"_s, cover }, { u"community/step.jpg"_s, stepPhoto } }, .urlFor = {} });
    EXPECT_TRUE(plan.downloads().isEmpty());
    const QString id = save({ 0 }, { recipe }, plan).value(0);

    EXPECT_EQ(recipesInRowOrder().first().imagePath(), cover);
    // The catalogue's path for the cover must not end up as the recipe's own server path.
    EXPECT_FALSE(recipesInRowOrder().first().imageServerPath());
    const QList<Step> steps = run([id](Executor &executor) { return StepsTable::select(executor, u"WHERE recipe_id = ? ORDER BY rowid"_s, { id }); });
    ASSERT_EQ(steps.size(), 3);
    EXPECT_TRUE(steps.at(0).id().startsWith(u"cs_"_s));
    EXPECT_EQ(steps.at(0).imagePath(), stepPhoto);
    EXPECT_EQ(steps.at(1).imagePath(), std::nullopt);
    // The note passes through unchanged.
    EXPECT_EQ(steps.at(2).notes(), u"__header__"_s);
}

TEST(CommunityPhotoPlan, EachServerPathIsPlannedOnceUnderTheLabelOfItsFirstUse)
{
    const test::TestFolders folders;
    const QString kept = folders.folders().documents + u"/kept.jpg"_s;
    QFile out(kept);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("jpeg");
    // Closed by hand because the variable lives until the end of the test; the content should be
    // on disk before the plan is made.
    out.close();
    const auto step = [](int sortOrder, std::optional<QString> path) { return CommunityStep { .sortOrder = sortOrder, .imagePath = std::move(path) }; };
    // The first recipe uses one path as cover and as step photo, has a step whose sort order, 7,
    // differs from its position, 1, and one with an empty path. The second has a file that exists
    // and one that is only claimed to. The third names a path that gets no address.
    const QList<CommunityRecipe> recipes = {
        { .imagePath = u"community/same.jpg"_s, .steps = { step(0, u"community/same.jpg"_s), step(7, u"community/other.jpg"_s), step(8, u""_s) } },
        { .imagePath = u"community/kept.jpg"_s, .steps = { step(0, u"community/gone.jpg"_s) } },
        { .imagePath = u"a/../../v1/family"_s },
    };
    // Indexes 5 and -2 match none of the three recipes and are passed over. The publication id
    // contains characters that must not reach a file name.
    const CommunityPhotoPlan plan = CommunityPhotoPlan::forRecipes(u"pub/../x"_s,
        recipes,
        { 0, 1, 2, 5, -2 },
        { .filePrefix = std::nullopt,
            .onDevice = { { u"community/kept.jpg"_s, kept }, { u"community/gone.jpg"_s, folders.folders().documents + u"/gone.jpg"_s } },
            .urlFor = [](const QString &path) -> std::optional<QString> {
                // Refusing an address is how the callback keeps a path from being downloaded.
                if (path.contains(u".."_s)) {
                    return std::nullopt;
                }
                return u"https://photos.example/"_s + path;
            } });

    QStringList urls;
    for (const CommunityPhotoPlan::Download &download : plan.downloads()) {
        urls.append(download.url);
        // The publication id keeps only its file-name characters.
        EXPECT_TRUE(download.fileName.startsWith(u"community_pubx_"_s)) << download.fileName.toStdString();
        EXPECT_FALSE(download.fileName.contains(u'/'));
    }
    // In order of first use, with the shared path once. "kept.jpg" is absent because its file is
    // there; "gone.jpg" is present although the device claims it, because no such file exists.
    EXPECT_EQ(urls,
        (QStringList {
            u"https://photos.example/community/same.jpg"_s, u"https://photos.example/community/other.jpg"_s, u"https://photos.example/community/gone.jpg"_s }));
    ASSERT_EQ(plan.downloads().size(), 3);
    // The shared path was met first as a cover, so it takes that label and not "_step0".
    EXPECT_TRUE(plan.downloads().at(0).fileName.endsWith(u"_cover.jpg"_s));
    // Named by the step's sort order, keyed by its position.
    EXPECT_TRUE(plan.downloads().at(1).fileName.endsWith(u"_step7.jpg"_s));

    // Before the downloads ran only the photo on the device has a file; the path without an address
    // stays missing but no download of it failed.
    EXPECT_EQ(plan.failed(), 0);
    EXPECT_EQ(plan.cover(1), kept);
    EXPECT_EQ(plan.onDevice(), (QHash<QString, QString> { { u"community/kept.jpg"_s, kept } }));
    // Unlike the downloads, this lists each use: "same.jpg" appears for the cover, slot -1, and
    // again for step 0. Slots are positions, so the step with sort order 7 is slot 1. The step
    // with an empty path asked for no photo and is not listed.
    EXPECT_EQ(plan.missing(),
        (QList<CommunityPhotoPlan::Missing> { { 0, u"community/same.jpg"_s, -1 },
            { 0, u"community/same.jpg"_s, 0 },
            { 0, u"community/other.jpg"_s, 1 },
            { 1, u"community/gone.jpg"_s, 0 },
            { 2, u"a/../../v1/family"_s, -1 } }));

    // The plan for saving without photos: it has nothing to fetch, and it reports nothing as
    // missing either.
    const CommunityPhotoPlan empty = CommunityPhotoPlan::none();
    EXPECT_TRUE(empty.downloads().isEmpty());
    EXPECT_EQ(empty.failed(), 0);
    EXPECT_TRUE(empty.missing().isEmpty());
    EXPECT_TRUE(empty.onDevice().isEmpty());
}

} // namespace
} // namespace bw::community
