/*
 * Runs the models behind the library screens (cookbook names, uncategorised recipes, browse counts
 * and quick access) on a database file, with the providers wired together as members of one
 * fixture. Tests write through the database or the recipe DAO, then run the event loop until a
 * model shows the result, since the models reload asynchronously. Bulk actions on uncategorised
 * recipes may also ask a question through a signal, and a test has to arrange its answer before
 * starting the action.
 */
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/customtaxonomydao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/daos/recipelistpages.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/catalogue.h"
#include "app/providers/cookbookprovider.h"
#include "app/providers/cookbookselection.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/selectedcookbook.h"
#include "app/providers/settingsnotifier.h"
#include "app/ui/screens/recipe/browse/browseentries.h"
#include "app/ui/screens/recipe/browse/categoriesbrowsemodel.h"
#include "app/ui/screens/recipe/collections/librarylists.h"
#include "app/ui/screens/recipe/collections/reciperowroles.h"
#include "app/ui/screens/recipe/quickaccess/quickaccessmodel.h"
#include "app/ui/screens/recipe/uncategorized/uncategorizedmodel.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/platform/memorypreferences.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The library screens' models over a real database file with "starter" (selected) and "soups", and
// a custom course and category in "starter".
class LibraryScreenModelsTest : public testing::Test
{
protected:
    // Only "soups" is inserted; the tests file recipes under "starter" without creating it. Both
    // custom entries belong to "starter", the cookbook that m_selected names.
    void SetUp() override
    {
        QCoro::waitFor(m_providers.database().run([](Executor &executor) {
            CookbookDao(executor).insertCookbook({ .id = u"soups"_s, .name = u"Soups"_s });
            CustomTaxonomyDao taxonomy(executor);
            taxonomy.insertCustomCourse({ .id = u"custom_course"_s, .cookbookId = u"starter"_s, .name = u"Tapas"_s });
            taxonomy.insertCustomCategory({ .id = u"custom_cat"_s, .cookbookId = u"starter"_s, .name = u"Grandma's"_s });
        }));
    }

    // Files a recipe in "starter" with its id as its title. Each call moves the clock on by a
    // second, so later recipes have later update times, and returns only once the row is written.
    void add(const QString &id, std::optional<QString> course, std::optional<QString> categories, bool favorite = false)
    {
        m_clock.advanceMillis(1000);
        const RecipesCompanion recipe { .id = id,
            .cookbookId = u"starter"_s,
            .title = id,
            .courseId = std::move(course),
            .categoryId = std::move(categories),
            .isFavorite = favorite,
            .updatedAt = m_clock.nowLocal() };
        QCoro::waitFor(m_providers.database().run([recipe](Executor &executor) { RecipesTable::insert(executor, recipe); }));
    }

    // Sets the catalogue and type before the library, so the mode is known when the model gets its
    // data. The end of loading is not enough to wait for: until the custom ids are in, a recipe
    // under "custom_course" could still be listed as having no course.
    std::unique_ptr<UncategorizedRecipesModel> uncategorized(const QString &type)
    {
        auto model = std::make_unique<UncategorizedRecipesModel>();
        model->setCatalogue(&m_catalogue);
        model->setType(type);
        model->setLibrary(&m_lists);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model->isLoading(); }));
        // The custom ids arrive after the first list.
        settleDatabase(m_providers.database());
        return model;
    }

    // Answers the next question with the answer.
    static void answerWith(UncategorizedRecipesModel &model, QVariant answer)
    {
        // The connection serves one question only, so this must be called before each bulk action
        // that asks. The model is also the context object, so the connection ends with it, and the
        // answer is given while the signal is still being sent.
        QObject::connect(
            &model, &UncategorizedRecipesModel::promptRequested, &model, [&model, answer] { model.answerPrompt(answer); }, Qt::SingleShotConnection);
    }

    static QStringList ids(const QAbstractItemModel &model)
    {
        QStringList listed;
        for (int row = 0; row < model.rowCount(); ++row) {
            listed.append(model.index(row, 0).data(recipeRows::RecipeIdRole).toString());
        }
        return listed;
    }

    static bool lists(UncategorizedRecipesModel &model, const QStringList &ids)
    {
        // The class name is needed because the parameter ids hides the static function of the same
        // name.
        return QTest::qWaitFor([&] { return LibraryScreenModelsTest::ids(model) == ids; });
    }

    // Declared in the order of their use, each built from the ones above it. m_lists comes last
    // and so is destroyed first, as its lambda and its pointer reach back to m_selection. The
    // lambda spells out its reference result, since it would otherwise return a copy of the state.
    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    Catalogue m_catalogue;
    DatabaseProviders m_providers { m_folders.folders(), m_clock };
    MemoryPreferences m_preferences;
    SettingsNotifier m_settings { m_preferences };
    CookbookSelection m_selection { m_settings, m_providers };
    SelectedCookbook m_selected { u"starter"_s };
    CookbookRecipeProviders m_cookbookRecipes { m_providers, m_selected };
    LibraryLists m_lists { { .databases = m_providers,
        .cookbookRecipes = m_cookbookRecipes,
        .cookbooks = [this]() -> ObservableState<QList<Cookbook>> & { return m_selection.cookbooks(); },
        .selection = &m_selection } };
};

// Regression: the first read of the names told of a change from inside the read, which QML reported
// as a binding loop on every search row bound to them.
TEST_F(LibraryScreenModelsTest, TheFirstReadOfTheCookbookNamesAnswersThemWithoutAChangeSignal)
{
    ObservableState<QList<Cookbook>> &cookbooks = m_selection.cookbooks();
    // The cookbooks have to be loaded before the first read of the names; otherwise their later
    // arrival would be a real change and could be told rightly. The spy is in place before that
    // read so that a signal from inside it is counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return cookbooks.value().has_value(); }));
    QSignalSpy changed(&m_lists, &LibraryLists::cookbookNamesChanged);
    const QVariantMap names = m_lists.cookbookNames();
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(names.value(u"soups"_s).toString(), u"Soups"_s);
    EXPECT_EQ(m_lists.cookbookNames(), names);
    // Later changes are told.
    QCoro::waitFor(m_providers.database().run([](Executor &executor) { CookbookDao(executor).insertCookbook({ .id = u"bakes"_s, .name = u"Bakes"_s }); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return changed.count() == 1; }));
    EXPECT_EQ(m_lists.cookbookNames().value(u"bakes"_s).toString(), u"Bakes"_s);
}

TEST_F(LibraryScreenModelsTest, TheUncategorisedModesListWhatLacksARecognisedCourseOrCategory)
{
    add(u"a-main"_s, u"main"_s, std::nullopt);
    add(u"b-soup"_s, std::nullopt, u"soup"_s);
    add(u"c-custom"_s, u"custom_course"_s, std::nullopt);
    add(u"d-none"_s, std::nullopt, std::nullopt);
    add(u"e-custom-cat"_s, std::nullopt, u"custom_cat"_s);

    const auto courses = uncategorized(u"course"_s);
    const auto categories = uncategorized(u"categories"_s);

    EXPECT_TRUE(courses->courseMode());
    EXPECT_FALSE(categories->courseMode());
    // Only the course matters in this mode: "b-soup" and "e-custom-cat" are listed although each
    // has a category.
    EXPECT_TRUE(lists(*courses, { u"b-soup"_s, u"d-none"_s, u"e-custom-cat"_s }));
    // Category mode asks for more than a missing category: "a-main" and "c-custom" have none
    // either, but their recognised courses keep them out.
    EXPECT_TRUE(lists(*categories, { u"d-none"_s }));
}

// The query's test of a recognised course or category, case by case: each text is one recipe's course
// (listed in course mode when it names no course) and another's categories (listed in category mode
// when they name no category).
TEST_F(LibraryScreenModelsTest, TheUncategorisedQueryRecognisesCoursesAndCategoriesByTheirRules)
{
    struct Case
    {
        std::optional<QString> text;
        bool course;
        bool category;
    };
    // A built-in course matches by id or name in any letter case ("main", "Main Dish", "MAIN"),
    // while a custom id must match exactly, so "Custom_Course" fails. Categories are a
    // comma-separated list in which one recognised part is enough and empty parts are ignored:
    // "soup,,x" and ",soup" pass. Parts are not trimmed, so " soup" fails, and "soup%" shows that
    // a percent sign is no wildcard.
    const Case cases[] = {
        { std::nullopt, false, false },
        { u""_s, false, false },
        { u"main"_s, true, false },
        { u"Main Dish"_s, true, false },
        { u"MAIN"_s, true, false },
        { u"custom_course"_s, true, false },
        { u"Custom_Course"_s, false, false },
        { u"deleted_custom"_s, false, false },
        { u"soup"_s, false, true },
        { u"SOUP"_s, false, true },
        { u"soup,,x"_s, false, true },
        { u",soup"_s, false, true },
        { u" soup"_s, false, false },
        { u"Burrito/Taco"_s, false, true },
        { u"x,custom_cat"_s, false, true },
        { u"x,CUSTOM_CAT"_s, false, false },
        { u"custom_cat,"_s, false, true },
        { u"soup%"_s, false, false },
    };
    // Each case becomes two recipes, one for each mode, tied to it by its index. The category
    // recipe has no course, since a recognised one would keep it out of category mode whatever its
    // categories were.
    for (qsizetype at = 0; at < std::ssize(cases); ++at) {
        add(u"course-"_s + QString::number(at), cases[at].text, std::nullopt);
        add(u"category-"_s + QString::number(at), std::nullopt, cases[at].text);
    }
    // Asks the page query directly, without a model, and passes the custom ids itself. The limit
    // of 1000 is far above the 36 recipes that the 18 cases make, so one page holds them all.
    const auto listed = [this](bool courseMode) {
        return QCoro::waitFor(m_providers.database().run([courseMode](Executor &executor) {
            const RecipePageQuery query { .cookbookId = u"starter"_s,
                .unrecognised = uncategorizedTaxonomy(courseMode, { u"custom_course"_s }, { u"custom_cat"_s }) };
            QSet<QString> ids;
            for (const ListedRecipe &row : RecipeListPages(executor).page(query, std::nullopt, RecipeListPages::Direction::Forward, 1000)) {
                ids.insert(row.recipe.id());
            }
            return ids;
        }));
    };
    const QSet<QString> courseMode = listed(true);
    const QSet<QString> categoryMode = listed(false);
    for (qsizetype at = 0; at < std::ssize(cases); ++at) {
        const Case &c = cases[at];
        const std::string name = c.text.value_or(u"<none>"_s).toStdString();
        // Negated because the query lists what is not recognised: a true in the table means that
        // the recipe must be missing.
        EXPECT_EQ(courseMode.contains(u"course-"_s + QString::number(at)), !c.course) << name;
        EXPECT_EQ(categoryMode.contains(u"category-"_s + QString::number(at)), !c.category) << name;
    }
}

TEST_F(LibraryScreenModelsTest, SetCategoryKeepsACourseModeRecipeAndSetCourseRemovesIt)
{
    add(u"a"_s, std::nullopt, std::nullopt);
    add(u"b"_s, std::nullopt, std::nullopt);
    const auto model = uncategorized(u"course"_s);
    QSignalSpy banners(model.get(), &UncategorizedRecipesModel::banner);

    // A long press starts the selection with that row, and bulk() then works on what is selected.
    model->longPress(u"a"_s);
    answerWith(*model, u"soup"_s);
    EXPECT_TRUE(QCoro::waitFor(model->bulk(u"category"_s)));
    // Banner texts are compared exactly, and the two actions word theirs differently: "recipe" for
    // the category, "recipe(s)" for the course.
    EXPECT_EQ(banners.takeFirst().first().toString(), u"Category set for 1 recipe"_s);
    EXPECT_FALSE(model->isSelecting());
    // The recipe still lacks a course, so a category does not take it off this list; the course
    // set next does.
    EXPECT_TRUE(lists(*model, { u"a"_s, u"b"_s }));

    model->longPress(u"a"_s);
    answerWith(*model, u"main"_s);
    EXPECT_TRUE(QCoro::waitFor(model->bulk(u"course"_s)));
    EXPECT_EQ(banners.takeFirst().first().toString(), u"Course set for 1 recipe(s)"_s);
    EXPECT_TRUE(lists(*model, { u"b"_s }));

    model->longPress(u"b"_s);
    // Dismissing makes bulk() return false and change nothing, so "b" stays selected for another
    // try.
    QObject::connect(
        model.get(), &UncategorizedRecipesModel::promptRequested, model.get(), [&] { model->dismissPrompt(); }, Qt::SingleShotConnection);
    EXPECT_FALSE(QCoro::waitFor(model->bulk(u"course"_s)));
    EXPECT_TRUE(model->isSelecting()) << "a dismissed sheet keeps the selection";
}

TEST_F(LibraryScreenModelsTest, FavouritesCountThoseAlreadyMarkedAndDeletingAllEmptiesTheList)
{
    add(u"a"_s, std::nullopt, std::nullopt, true);
    add(u"b"_s, std::nullopt, std::nullopt);
    const auto model = uncategorized(QString());
    QSignalSpy banners(model.get(), &UncategorizedRecipesModel::banner);

    model->longPress(u"a"_s);
    QCoro::waitFor(model->selectEvery());
    EXPECT_EQ(model->selectedCount(), 2);
    EXPECT_TRUE(QCoro::waitFor(model->bulk(u"favorite"_s)));
    // "a" was a favourite already, yet the banner says 2: it counts the selected recipes, not
    // those that changed. No answer was arranged, as this action asks nothing.
    EXPECT_EQ(banners.takeFirst().first().toString(), u"2 recipe(s) favorited"_s);

    model->longPress(u"a"_s);
    QCoro::waitFor(model->selectEvery());
    // Deleting does ask first, and expects a true as its answer.
    answerWith(*model, true);
    EXPECT_TRUE(QCoro::waitFor(model->bulk(u"delete"_s)));
    EXPECT_EQ(banners.takeFirst().first().toString(), u"2 recipe(s) moved to trash"_s);
    EXPECT_TRUE(lists(*model, {}));
}

TEST_F(LibraryScreenModelsTest, BrowseCountsTheSelectedCookbookAndPutsTheModesSectionFirst)
{
    // The empty part in "pasta,,soup" is skipped, so this recipe counts once for pasta and once
    // for soup.
    add(u"a"_s, u"main"_s, u"pasta,,soup"_s);
    add(u"b"_s, u"main"_s, u"soup"_s);
    add(u"c"_s, u"custom_course"_s, std::nullopt);
    CategoriesBrowseModel model;
    model.setCatalogue(&m_catalogue);
    model.setMode(BrowseMode::Categories);
    model.setLibrary(&m_lists);

    // The ten courses include the custom "Tapas", so waiting for that size also waits for the
    // custom entries to be read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.total() == 3 && model.secondEntries().size() == 10; }));

    const QVariantMap firstCategory = model.firstEntries().first().toMap();
    // Soup leads with two recipes against one for pasta.
    EXPECT_EQ(firstCategory.value(u"id"_s), u"soup"_s);
    EXPECT_EQ(firstCategory.value(u"count"_s), 2);
    EXPECT_EQ(firstCategory.value(u"route"_s), u"/recipes?cookbook=starter&category=soup&title=Soup"_s);
    // All 18 categories are listed, though the recipes name only two of them, so entries without
    // recipes stay.
    EXPECT_EQ(model.firstEntries().size(), 18);
    const QVariantMap firstCourse = model.secondEntries().first().toMap();
    EXPECT_EQ(firstCourse.value(u"id"_s), u"main"_s);
    // The title is percent-encoded in the route, so "Main Dish" becomes "Main%20Dish".
    EXPECT_EQ(firstCourse.value(u"route"_s), u"/recipes?cookbook=starter&course=main&title=Main%20Dish"_s);
    EXPECT_EQ(model.secondEntries().at(1).toMap().value(u"name"_s), u"Tapas"_s);
    EXPECT_EQ(model.allRecipesRoute(), u"/recipes/all?cookbook=starter"_s);
    // The custom course of "c" counts as a course, so none lacks one, while "c" is the one recipe
    // without a category.
    EXPECT_EQ(model.withoutCourse(), 0);
    EXPECT_EQ(model.withoutCategory(), 1);
}

// The counts are the database's, read again on every change: a recipe added, trashed and restored
// counts, stops counting and counts again, and one of another cookbook never does.
TEST_F(LibraryScreenModelsTest, BrowseCountsFollowAnAddedTrashedAndRestoredRecipe)
{
    add(u"a"_s, u"main"_s, u"soup"_s);
    CategoriesBrowseModel model;
    model.setCatalogue(&m_catalogue);
    model.setLibrary(&m_lists);
    // Looks the course up in the first section, where courses stand when no mode is set. The -1
    // tells a missing entry from one with a count of 0.
    const auto courseCount = [&model](const QString &id) {
        for (const QVariant &entry : model.firstEntries()) {
            if (entry.toMap().value(u"id"_s) == id) {
                return entry.toMap().value(u"count"_s).toInt();
            }
        }
        return -1;
    };
    // All three figures must be right at the same moment, so a half-updated state does not pass.
    const auto shows = [&](int total, int main, int withoutCourse) {
        return QTest::qWaitFor([&] { return model.total() == total && courseCount(u"main"_s) == main && model.withoutCourse() == withoutCourse; });
    };
    ASSERT_TRUE(shows(1, 1, 0));

    add(u"b"_s, std::nullopt, std::nullopt);
    QCoro::waitFor(m_providers.database().run([](Executor &executor) {
        RecipesTable::insert(executor, { .id = u"elsewhere"_s, .cookbookId = u"soups"_s, .title = u"Elsewhere"_s, .courseId = u"main"_s });
    }));
    // "elsewhere" also has the course "main", but it lies in "soups": the total grows only by "b",
    // and main stays at 1.
    EXPECT_TRUE(shows(2, 1, 1));
    QCoro::waitFor(m_providers.recipeDao().run([](RecipeDao &dao) { dao.moveToTrash(u"a"_s); }));
    // The emptied course keeps its entry with a count of 0; a vanished one would give -1 and fail.
    EXPECT_TRUE(shows(1, 0, 1));
    QCoro::waitFor(m_providers.recipeDao().run([](RecipeDao &dao) { return dao.restoreRecipe(u"a"_s); }));
    EXPECT_TRUE(shows(2, 1, 1));
}

TEST_F(LibraryScreenModelsTest, QuickAccessReloadsOnRecipeChangesAndKeepsItsChoices)
{
    add(u"pinned"_s, std::nullopt, std::nullopt);
    // add() cannot pin a recipe, so the pin is set by an update afterwards.
    QCoro::waitFor(m_providers.database().run([](Executor &executor) { RecipesTable::update(executor, { .isPinned = true }, u"id = ?"_s, { u"pinned"_s }); }));
    QuickAccessModel model;
    model.setLibrary(&m_lists);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model.state()->isLoading(); }));
    EXPECT_EQ(model.shownIds(), QStringList { u"pinned"_s });

    // Viewed before add() moves the clock on, so "pinned" has the earlier view time and "seen" the
    // later one. The pinned recipe still comes first in the default order.
    QCoro::waitFor(m_providers.database().run([](Executor &executor) { RecipeDao(executor).updateLastViewed(u"pinned"_s); }));
    add(u"seen"_s, std::nullopt, std::nullopt);
    QCoro::waitFor(m_providers.database().run([](Executor &executor) { RecipeDao(executor).updateLastViewed(u"seen"_s); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.shownIds() == QStringList { u"pinned"_s, u"seen"_s }; }));

    // Set by property name, through the meta-object. The recent filter leaves out "pinned" even
    // though it has been viewed too.
    model.state()->setProperty("filter", QVariant::fromValue(QuickAccessFilter::Recent));
    EXPECT_EQ(model.shownIds(), QStringList { u"seen"_s });
    model.state()->setProperty("filter", QVariant::fromValue(QuickAccessFilter::All));
    // Going back to all recipes first makes both ids visible again, so the reversed order of
    // titles can be seen.
    model.state()->setProperty("sort", QVariant::fromValue(QuickAccessSortMode::ZToA));
    EXPECT_EQ(model.shownIds(), (QStringList { u"seen"_s, u"pinned"_s }));
}

} // namespace
} // namespace bw::test
