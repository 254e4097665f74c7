/*
 * Drives the actions of the recipe screen against a real database file, with recording fakes in
 * place of the neighbouring features. The fixture hands the fakes over in one bundle and keeps
 * plain pointers to them, so a test can set an answer beforehand and read the calls afterwards. A
 * test seeds rows, calls open() to load the screen model and build the actions on it, triggers an
 * action, then checks the stored rows, the banner and the recorded calls. The work is
 * asynchronous, so tests wait for a task, a signal or a condition before they look. A derived
 * fixture puts the real print service behind the sharing neighbour, with a printer that writes
 * files.
 */
#include "app/database/appdatabase.h"
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/tables/cookbooks.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/providers/appsettings.h"
#include "app/services/recipe_pdf/pdffonts.h"
#include "app/services/recipe_pdf/recipeprintservice.h"
#include "app/ui/neighbours/recipeprinting.h"
#include "app/ui/screens/recipe/recipeactions.h"
#include "app/ui/screens/recipe/recipescreenmodel.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/pdftools.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using recipeactions::MenuEntry;
using recipeview::SubRecipeAction;

class RecordingChooser final : public recipeview::SubRecipeChooser
{
public:
    QCoro::Task<std::optional<QStringList>> choose(SubRecipeAction action, QStringList recipeIds) override
    {
        // Only the first id is kept, which tells which recipe the question was about; an empty
        // list would record an empty text.
        asked.append({ action, recipeIds.value(0) });
        co_return answer;
    }
    QList<std::pair<SubRecipeAction, QString>> asked;
    // Without an answer set by the test, the chooser returns nothing.
    std::optional<QStringList> answer;
};

// Access is decided by two sets: a cookbook in shared but not in editable is one the user may only
// read.
class RecordingCollaboration final : public recipeview::Collaboration
{
public:
    [[nodiscard]] int revision() const override
    {
        return 0;
    }
    [[nodiscard]] bool isCollabCookbook(const QString &cookbookId) const override
    {
        return shared.contains(cookbookId);
    }
    [[nodiscard]] bool canEditCookbook(const QString &cookbookId) const override
    {
        return editable.contains(cookbookId);
    }
    void markRecipeDirty(const QString &recipeId) override
    {
        dirty.append(recipeId);
    }
    void sync() override
    {
        ++syncs;
    }
    QSet<QString> shared;
    QSet<QString> editable;
    QStringList dirty;
    int syncs = 0;
};

class RecordingScreens final : public recipeview::RecipeScreens
{
public:
    void launchCookingMode(const QString &recipeId, double scale) override
    {
        cooked.append({ recipeId, scale });
    }
    QCoro::Task<bool> enhance(QString) override
    {
        // Enhancing is not exercised here, so it reports that nothing was done.
        co_return false;
    }
    void publish(const QString &recipeId) override
    {
        published.append(recipeId);
    }
    QList<std::pair<QString, double>> cooked;
    QStringList published;
};

class RecordingSharing final : public recipeview::Sharing
{
public:
    void share(const Recipe &recipe) override
    {
        shared.append(recipe.id());
    }
    QCoro::Task<> print(recipeview::PrintRequest request) override
    {
        printed.append(std::move(request));
        co_return;
    }
    QStringList shared;
    QList<recipeview::PrintRequest> printed;
};

struct MealPlanCall
{
    QString id;
    QString title;
    std::optional<QString> course;
    std::optional<QString> servings;
    // Lets a whole list of calls be compared in one expectation.
    friend bool operator==(const MealPlanCall &, const MealPlanCall &) = default;
};

class RecordingMealPlanning final : public recipeview::MealPlanning
{
public:
    void showAddToMealPlan(const QString &id, const QString &title, const std::optional<QString> &course, const std::optional<QString> &servings) override
    {
        calls.append({ id, title, course, servings });
    }
    QList<MealPlanCall> calls;
};

class RecordingShopping final : public recipeview::ShoppingGenerator
{
public:
    void launch(const QString &recipeId, double scale) override
    {
        launched.append({ recipeId, scale });
    }
    QList<std::pair<QString, double>> launched;
};

class RecordingNutrition final : public recipeview::NutritionCalculation
{
public:
    QCoro::Task<std::optional<NutritionData>> calculate(std::optional<NutritionData>, QList<Ingredient> ingredients, QString, QString servings) override
    {
        // Keeps the number of ingredients rather than the rows, enough to see whether heading
        // lines were filtered out.
        asked.append({ ingredients.size(), servings });
        co_return answer;
    }
    QList<std::pair<qsizetype, QString>> asked;
    // Empty by default, which gives the result of a sheet that returned no data.
    std::optional<NutritionData> answer;
};

class RecipeActionsTest : public testing::Test
{
protected:
    RecipeActionsTest()
    {
        auto chooser = std::make_unique<RecordingChooser>();
        auto screens = std::make_unique<RecordingScreens>();
        auto sharing = std::make_unique<RecordingSharing>();
        auto mealPlanning = std::make_unique<RecordingMealPlanning>();
        auto shopping = std::make_unique<RecordingShopping>();
        auto nutrition = std::make_unique<RecordingNutrition>();
        // The plain pointers are taken before the owners are moved into m_neighbours below;
        // afterwards the local unique_ptrs are empty.
        m_nutrition = nutrition.get();
        m_chooser = chooser.get();
        m_screens = screens.get();
        m_sharing = sharing.get();
        m_mealPlanning = mealPlanning.get();
        m_shopping = shopping.get();
        // The values fill the bundle by position, so they must follow the order of its members.
        // The collaboration goes in as a plain pointer, because the fixture stays its owner.
        m_neighbours = {
            std::move(chooser), m_collaboration, std::move(screens), std::move(sharing), std::move(mealPlanning), std::move(shopping), std::move(nutrition)
        };
        // A bare QObject serves as the host, so banners can be tested without a window.
        m_snackbar.addHost(&m_host);
    }
    void run(const std::function<void(Executor &)> &job)
    {
        // Waits for the job, so the rows are in place when the helper returns.
        QCoro::waitFor(m_database.run([job](Executor &executor) { job(executor); }));
    }
    void insertCookbook(const QString &id, const QString &name)
    {
        run([id, name](Executor &executor) { CookbooksTable::insert(executor, { .id = id, .name = name }); });
    }
    void insertRecipe(const QString &id, const QString &title, const QString &cookbookId = u"starter"_s, bool pinned = false)
    {
        run([=](Executor &executor) { RecipesTable::insert(executor, { .id = id, .cookbookId = cookbookId, .title = title, .isPinned = pinned }); });
    }
    // Links each sub-recipe from an ingredient line of the recipe.
    void link(const QString &recipeId, const QStringList &subRecipes)
    {
        run([=](Executor &executor) {
            for (int i = 0; i < subRecipes.size(); ++i) {
                // For cake with cream and jam, the lines are cake_ing_0 and cake_ing_1.
                const QString ingredient = recipeId + u"_ing_"_s + QString::number(i);
                IngredientsTable::insert(executor, { .id = ingredient, .recipeId = recipeId, .sortOrder = i, .name = subRecipes.at(i) });
                // Written after its ingredient because the link names that line by id.
                RecipeLinksTable::insert(executor, { .sourceRecipeId = recipeId, .ingredientId = ingredient, .linkedRecipeId = subRecipes.at(i) });
            }
        });
    }
    // A recipe in the trash comes back as nullopt too, which the delete tests rely on.
    std::optional<Recipe> stored(const QString &id)
    {
        return QCoro::waitFor(m_database.run([id](Executor &executor) { return RecipeDao(executor).getRecipeById(id); }));
    }
    QList<Recipe> allRecipes()
    {
        return QCoro::waitFor(m_database.run([](Executor &executor) { return RecipesTable::select(executor); }));
    }
    // Opens the screen of the recipe and its actions once the recipe is read.
    RecipeActions &open(const QString &id)
    {
        m_screen = std::make_unique<RecipeScreenModel>(m_database, m_timers, RecipeScreenModel::Options { .recipeId = id });
        m_screen->open();
        // The recipe is read asynchronously, so the event loop runs here for up to five seconds.
        // This is an EXPECT because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !m_screen->isLoading(); }, 5000));
        m_actions = std::make_unique<RecipeActions>(*m_screen, m_database, m_clock, m_snackbar, *m_english, m_neighbours);
        // The reference holds until the next open(), which replaces the actions. A test that opens
        // a second recipe has to take the new one.
        return *m_actions;
    }
    QString banner() const
    {
        // An empty text means that no banner is showing.
        return m_snackbar.current() ? m_snackbar.current()->message() : QString();
    }

    // The members below build on each other in the order of declaration: the database needs the
    // folder and the clock, the snackbar the timers. Destruction runs the other way, so the
    // actions go before their screen model and both before the database.
    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    AppDatabase m_database { m_folders.base() + u"/library.sqlite"_s, m_clock };
    ManualTimers m_timers;
    QObject m_host;
    AppSnackbar m_snackbar { m_timers };
    // Fixes the language, so the banners can be compared word for word.
    std::unique_ptr<AppLocalizations> m_english = lookupAppLocalizations(u"en");
    // The account's collaboration, which the neighbours only point to.
    std::unique_ptr<RecordingCollaboration> m_ownCollaboration = std::make_unique<RecordingCollaboration>();
    RecordingCollaboration *m_collaboration = m_ownCollaboration.get();
    recipeview::RecipeNeighbours m_neighbours;
    RecordingChooser *m_chooser = nullptr;
    RecordingScreens *m_screens = nullptr;
    RecordingSharing *m_sharing = nullptr;
    RecordingMealPlanning *m_mealPlanning = nullptr;
    RecordingShopping *m_shopping = nullptr;
    RecordingNutrition *m_nutrition = nullptr;
    std::unique_ptr<RecipeScreenModel> m_screen;
    std::unique_ptr<RecipeActions> m_actions;
};

QStringList valuesOf(const QList<MenuEntry> &entries)
{
    QStringList values;
    for (const MenuEntry &entry : entries) {
        // Dividers become "-", so one list shows the entries and their grouping.
        values.append(entry.isDivider() ? u"-"_s : entry.value);
    }
    return values;
}

class NoFamily final : public recipeview::Family
{
public:
    QCoro::Task<bool> confirmLeaveCookbook(Cookbook) override
    {
        co_return false;
    }
    void showJoinWithLinkDialog() override
    {
    }
};

TEST(RecipeActionsMenu, ShareAndPublishStayOutWhileTheProgramHasNoScreenForThem)
{
    RecordingCollaboration collaboration;
    NoFamily family;
    const recipeview::RecipeNeighbours neighbours = recipeview::standInRecipeNeighbours(collaboration, family);
    EXPECT_FALSE(neighbours.sharing->canShare());
    EXPECT_FALSE(neighbours.screens->canPublish());
    // The same read-only menu as in the next test, with the last two flags off: share and publish
    // are missing, the rest is unchanged.
    EXPECT_EQ(valuesOf(recipeactions::menuEntries(true, false, false, false)), (QStringList { u"cook"_s, u"-"_s, u"print"_s, u"pin"_s, u"copy_to"_s }));
}

TEST(RecipeActionsMenu, AReadOnlyRecipeKeepsWhatChangesNothingOfIt)
{
    EXPECT_EQ(valuesOf(recipeactions::menuEntries(false, false)),
        (QStringList { u"cook"_s,
            u"enhance"_s,
            u"-"_s,
            u"share"_s,
            u"print"_s,
            u"pin"_s,
            u"duplicate"_s,
            u"copy_to"_s,
            u"move_to"_s,
            u"publish"_s,
            u"-"_s,
            u"delete"_s }));
    // Compared with the full menu, enhance, duplicate, move_to and delete are gone, and with
    // delete the divider above it. Copying stays, as it leaves this recipe as it is.
    EXPECT_EQ(
        valuesOf(recipeactions::menuEntries(true, false)), (QStringList { u"cook"_s, u"-"_s, u"share"_s, u"print"_s, u"pin"_s, u"copy_to"_s, u"publish"_s }));
    const auto pinOf = [](bool pinned) {
        for (const MenuEntry &entry : recipeactions::menuEntries(false, pinned)) {
            if (entry.value == u"pin"_s) {
                return entry.icon;
            }
        }
        // Reached when the menu has no pin entry; the empty name then matches neither icon below.
        return QString();
    };
    // The icon shows the present state, so a pinned recipe has the filled pin although its entry
    // offers to unpin.
    EXPECT_EQ(pinOf(true), u"push_pin"_s);
    EXPECT_EQ(pinOf(false), u"push_pin_outlined"_s);
}

TEST_F(RecipeActionsTest, ASharedCookbookWithReadAccessMakesTheRecipeReadOnly)
{
    insertCookbook(u"theirs"_s, u"Theirs"_s);
    insertRecipe(u"r"_s, u"R"_s, u"theirs"_s);
    m_collaboration->shared = { u"theirs"_s };
    EXPECT_TRUE(open(u"r"_s).isReadOnly());
    m_collaboration->editable = { u"theirs"_s };
    // The same actions object now gives another answer: access is looked up at each call and not
    // fixed when the screen opens.
    EXPECT_FALSE(m_actions->isReadOnly());
}

TEST_F(RecipeActionsTest, UnpinningShowsTheEntrysLabel)
{
    insertRecipe(u"r"_s, u"R"_s, u"starter"_s, true);
    RecipeActions &actions = open(u"r"_s);
    // The spy has to exist before the trigger, or a signal sent early would be missed.
    QSignalSpy reloaded(m_screen.get(), &RecipeScreenModel::recipeChanged);
    actions.trigger(u"pin"_s);
    ASSERT_TRUE(reloaded.wait(5000));
    EXPECT_FALSE(m_screen->recipe()->isPinned());
    EXPECT_EQ(banner(), u"Unpin recipe"_s);
}

TEST_F(RecipeActionsTest, DuplicatesOpenTheCopyUnderIdsOfTheirOwn)
{
    insertRecipe(u"soup"_s, u"Soup"_s);
    RecipeActions &actions = open(u"soup"_s);
    QSignalSpy opened(&actions, &RecipeActions::recipeRequested);
    // Both in the same millisecond of the clock.
    QCoro::waitFor(actions.duplicate());
    QCoro::waitFor(actions.duplicate());
    ASSERT_EQ(opened.size(), 2);
    const QString first = opened.at(0).at(0).toString();
    const QString second = opened.at(1).at(0).toString();
    // The clock stands still between the two calls, so an id made from the time alone would be the
    // same twice.
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(u"recipe_"_s)) << first.toStdString() << " " << opened.at(0).at(0).typeName();
    ASSERT_TRUE(stored(first).has_value());
    EXPECT_EQ(stored(first)->title(), u"Soup (Copy)"_s);
    EXPECT_EQ(banner(), u"Recipe duplicated"_s);
}

TEST_F(RecipeActionsTest, CopiesTheChosenSubRecipesAlong)
{
    insertCookbook(u"desserts"_s, u"Desserts"_s);
    insertRecipe(u"cake"_s, u"Cake"_s);
    insertRecipe(u"cream"_s, u"Cream"_s);
    insertRecipe(u"jam"_s, u"Jam"_s);
    link(u"cake"_s, { u"cream"_s, u"jam"_s });
    // The answer names the recipe itself along with its sub-recipes, which makes three copies.
    m_chooser->answer = QStringList { u"cake"_s, u"cream"_s, u"jam"_s };
    RecipeActions &actions = open(u"cake"_s);

    const QList<Cookbook> targets = QCoro::waitFor(actions.pickerCookbooks());
    // Of the two cookbooks, starter already holds the cake and is not offered.
    ASSERT_EQ(targets.size(), 1);
    // The flag selects the operation: false copies, true moves.
    QCoro::waitFor(actions.copyOrMoveTo(targets.first(), false));

    // One question for the whole set, asked about the recipe that is open.
    EXPECT_EQ(m_chooser->asked, (QList<std::pair<SubRecipeAction, QString>> { { SubRecipeAction::Copy, u"cake"_s } }));
    EXPECT_EQ(banner(), u"Copied 3 recipes to \"Desserts\""_s);
    int inDesserts = 0;
    for (const Recipe &recipe : allRecipes()) {
        // A bool counts as 0 or 1. The sources stay in starter, so the three found here are the
        // copies.
        inDesserts += recipe.cookbookId() == u"desserts"_s;
    }
    EXPECT_EQ(inDesserts, 3);
}

TEST_F(RecipeActionsTest, MovesARecipeWithoutLinksWithoutTheChooser)
{
    insertCookbook(u"desserts"_s, u"Desserts"_s);
    insertRecipe(u"r"_s, u"R"_s);
    RecipeActions &actions = open(u"r"_s);
    const QList<Cookbook> targets = QCoro::waitFor(actions.pickerCookbooks());
    QCoro::waitFor(actions.copyOrMoveTo(targets.first(), true));
    EXPECT_TRUE(m_chooser->asked.isEmpty());
    // A single recipe gets a text without a count, unlike the three copied above.
    EXPECT_EQ(banner(), u"Moved to \"Desserts\""_s);
    // Found under its old id: a move changes the cookbook of the row instead of making a new
    // recipe.
    EXPECT_EQ(stored(u"r"_s)->cookbookId(), u"desserts"_s);
}

TEST_F(RecipeActionsTest, ThePickerLeavesOutTheOwnCookbookAndReadOnlySharedOnes)
{
    insertCookbook(u"mine"_s, u"Mine"_s);
    insertCookbook(u"readonly"_s, u"Read only"_s);
    insertCookbook(u"shared"_s, u"Shared with add"_s);
    insertRecipe(u"r"_s, u"R"_s);
    // With these sets, readonly may only be read and drops out, shared can be edited and stays,
    // and mine is not shared at all and stays. Starter is missing because the recipe already lies
    // in it.
    m_collaboration->shared = { u"readonly"_s, u"shared"_s };
    m_collaboration->editable = { u"shared"_s };
    QStringList ids;
    for (const Cookbook &cookbook : QCoro::waitFor(open(u"r"_s).pickerCookbooks())) {
        ids.append(cookbook.id());
    }
    // Sorted because the order of the picker is not what this test is about.
    ids.sort();
    EXPECT_EQ(ids, (QStringList { u"mine"_s, u"shared"_s }));
}

TEST_F(RecipeActionsTest, ANewCookbookNeedsANameAndTakesTheRecipe)
{
    insertRecipe(u"r"_s, u"R"_s);
    RecipeActions &actions = open(u"r"_s);
    QSignalSpy changed(&actions, &RecipeActions::cookbooksChanged);
    // Only spaces count as no name: the call returns false and creates nothing, as the count at
    // the end confirms.
    EXPECT_FALSE(actions.createCookbookAndCopyOrMove(u"   "_s, true));
    // True says that the work has begun, not that it is done. The spaces around the name are cut
    // off, as the banner shows.
    EXPECT_TRUE(actions.createCookbookAndCopyOrMove(u" Weeknight "_s, true));
    ASSERT_TRUE(changed.wait(5000));
    // The signal tells of the new cookbook; the move is known to be finished once its banner is
    // up, so the test waits for that as well.
    ASSERT_TRUE(QTest::qWaitFor([this] { return banner() == u"Moved to \"Weeknight\""_s; }, 5000)) << banner().toStdString();
    const QString cookbookId = stored(u"r"_s)->cookbookId();
    EXPECT_TRUE(cookbookId.startsWith(u"cb_"_s));
    const auto cookbooks = QCoro::waitFor(m_database.run([](Executor &executor) { return CookbookDao(executor).getAllCookbooks(); }));
    // Starter and the new one; a cookbook from the blank name would make it three.
    EXPECT_EQ(cookbooks.size(), 2);
}

TEST_F(RecipeActionsTest, DeletingWithoutLinksAsksFirst)
{
    insertRecipe(u"r"_s, u"R"_s);
    RecipeActions &actions = open(u"r"_s);
    QSignalSpy asked(&actions, &RecipeActions::deleteConfirmationRequested);
    // Without sub-recipes the request only emits the signal. The recipe is still stored until
    // deleteConfirmed() is called.
    QCoro::waitFor(actions.requestDelete());
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(stored(u"r"_s).has_value());
    // Created after the request, so it counts just what the confirmed deletion emits.
    QSignalSpy left(m_screen.get(), &RecipeScreenModel::leaveRequested);
    QCoro::waitFor(actions.deleteConfirmed());
    EXPECT_FALSE(stored(u"r"_s).has_value());
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(banner(), u"Recipe deleted"_s);
}

TEST_F(RecipeActionsTest, DeletingChosenRecipesUndoesIntoAHomeCookbook)
{
    insertCookbook(u"temporary"_s, u"Temporary"_s);
    insertRecipe(u"cake"_s, u"Cake"_s, u"temporary"_s);
    insertRecipe(u"cream"_s, u"Cream"_s, u"temporary"_s);
    link(u"cake"_s, { u"cream"_s });
    m_chooser->answer = QStringList { u"cake"_s, u"cream"_s };
    RecipeActions &actions = open(u"cake"_s);
    // With linked recipes the chooser takes the place of the confirmation: its answer is enough to
    // delete both at once, with no call to deleteConfirmed().
    QCoro::waitFor(actions.requestDelete());
    EXPECT_EQ(banner(), u"2 recipes moved to trash"_s);
    EXPECT_FALSE(stored(u"cake"_s).has_value());
    EXPECT_FALSE(stored(u"cream"_s).has_value());

    // The recipes' cookbook goes meanwhile: they come back into another.
    run([](Executor &executor) { executor.execute(u"DELETE FROM cookbooks WHERE id = 'temporary'"_s); });
    // Undo is the action of the banner showing now, so no other banner may replace it before this
    // line.
    m_snackbar.activateAction(m_snackbar.current());
    // The undo runs on by itself after the click, so the test waits until both recipes are stored
    // again.
    ASSERT_TRUE(QTest::qWaitFor([this] { return stored(u"cake"_s) && stored(u"cream"_s); }, 5000));
    EXPECT_NE(stored(u"cake"_s)->cookbookId(), u"temporary"_s);
    // Both land in the same cookbook, so the link between them does not end up crossing two.
    EXPECT_EQ(stored(u"cake"_s)->cookbookId(), stored(u"cream"_s)->cookbookId());
}

TEST_F(RecipeActionsTest, CooksAtTheScreensScale)
{
    insertRecipe(u"r"_s, u"R"_s);
    RecipeActions &actions = open(u"r"_s);
    // Set after the actions were created: the scale is read when cooking starts.
    m_screen->setScale(1.5);
    actions.trigger(u"cook"_s);
    actions.trigger(u"publish"_s);
    EXPECT_EQ(m_screens->cooked, (QList<std::pair<QString, double>> { { u"r"_s, 1.5 } }));
    EXPECT_EQ(m_screens->published, QStringList { u"r"_s });
}

TEST_F(RecipeActionsTest, PrintingHandsOverTheRowsScaleAndLabelsInOrder)
{
    insertRecipe(u"r"_s, u"R"_s);
    RecipeActions &actions = open(u"r"_s);
    m_screen->setScale(2);
    QCoro::waitFor(actions.print(IngredientLayout::Columnar));
    ASSERT_EQ(m_sharing->printed.size(), 1);
    const recipeview::PrintRequest &request = m_sharing->printed.first();
    EXPECT_TRUE(request.columnar);
    EXPECT_EQ(request.scale, 2);
    EXPECT_EQ(request.recipe.id(), u"r"_s);
    QStringList keys;
    // The labels are a list of pairs and not a map, so their order reaches the print service and
    // can be checked.
    for (const auto &[key, text] : request.labels) {
        keys.append(key);
    }
    EXPECT_EQ(keys, (QStringList { u"ingredients"_s, u"instructions"_s, u"notes"_s, u"prep"_s, u"cook"_s, u"footer"_s, u"page"_s, u"of"_s }));
    // Index 5 is the footer in the list of keys above.
    EXPECT_EQ(request.labels.at(5).second, u"Printed from Brindlewick"_s);
}

// Print through the program's printing, onto a printer that writes files: the Letter printout, a
// failure said in the banner, a cancel said nowhere.
class RecipeActionsPrintingTest : public RecipeActionsTest
{
protected:
    RecipeActionsPrintingTest()
    {
        // The base constructor has filled the neighbours by now. The wrapper takes over the
        // recording fake and passes printing to the real service.
        m_neighbours.sharing = std::make_unique<recipeview::PrintingSharing>(m_prints, std::move(m_neighbours.sharing));
    }

    // Declared ahead of the print service, which is built from the fonts and the printer.
    FakePrinter m_printer { m_folders.path(u"printed"_s) };
    ::bw::pdf::PdfFonts m_fonts;
    ::bw::pdf::RecipePrintService m_prints { m_fonts, m_printer };
};

TEST_F(RecipeActionsPrintingTest, PrintWritesTheLetterPrintoutUnderTheTitle)
{
    insertRecipe(u"r"_s, u"Pancakes"_s);
    RecipeActions &actions = open(u"r"_s);
    QCoro::waitFor(actions.print(IngredientLayout::Inline));

    // The job is named after the title with ".pdf" added, and the same name is used for the file
    // read next.
    EXPECT_EQ(m_printer.jobs(), QStringList { u"Pancakes.pdf"_s });
    const std::optional<pdf::PdfInfo> info = pdf::pdfInfo(m_folders.path(u"printed/Pancakes.pdf"_s));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->pages, 1);
    // PDF sizes are in points, 72 to the inch: 8.5 inches give 612 and 11 inches give 792.
    EXPECT_NEAR(info->pageSize.width(), 612, 0.01);
    EXPECT_NEAR(info->pageSize.height(), 792, 0.01);
    // A print that succeeds shows no banner.
    EXPECT_EQ(banner(), QString());
}

TEST_F(RecipeActionsPrintingTest, ACancelShowsNothingAndAFailedPrintShowsTheErrorBanner)
{
    insertRecipe(u"r"_s, u"Pancakes"_s);
    RecipeActions &actions = open(u"r"_s);

    m_printer.cancelJobs();
    QCoro::waitFor(actions.print(IngredientLayout::Inline));
    // A cancelled job still reaches the printer and is listed, but it leaves no file.
    EXPECT_EQ(m_printer.jobs(), QStringList { u"Pancakes.pdf"_s });
    EXPECT_EQ(banner(), QString());

    // Cancelling is switched off again first, so that the second print ends in the failure and not
    // in another cancel.
    m_printer.cancelJobs(false);
    m_printer.failJobs(u"The printer is out of paper"_s);
    QCoro::waitFor(actions.print(IngredientLayout::Inline));
    EXPECT_EQ(banner(), u"Something went wrong: The printer is out of paper"_s);
    ASSERT_TRUE(m_snackbar.current());
    EXPECT_EQ(m_snackbar.current()->kind(), SnackbarBanner::Kind::Error);
    // Covers both prints: neither the cancelled nor the failed one left anything in the folder.
    EXPECT_TRUE(QDir(m_folders.path(u"printed"_s)).isEmpty());
}

// A printout that cannot be built is said the same way, and nothing reaches the printer.
TEST_F(RecipeActionsPrintingTest, AFailedBuildShowsTheErrorBannerAndHandsNothingOver)
{
    ::bw::pdf::RecipePrintService failing(m_fonts,
        m_printer,
        [](const ::bw::pdf::PrintableRecipe &, const ::bw::pdf::FontTheme &, std::optional<QImage>) -> std::shared_ptr<const ::bw::pdf::LaidOutDocument> {
            // Stands in for the layout step, which runs before anything goes to the printer. The
            // text of the exception becomes the end of the banner.
            throw std::runtime_error("the page has no room for the title");
        });
    // Wraps the sharing once more; the outer wrapper receives the print, so the failing service is
    // the one used.
    m_neighbours.sharing = std::make_unique<recipeview::PrintingSharing>(failing, std::move(m_neighbours.sharing));
    insertRecipe(u"r"_s, u"Pancakes"_s);

    QCoro::waitFor(open(u"r"_s).print(IngredientLayout::Inline));
    EXPECT_EQ(banner(), u"Something went wrong: the page has no room for the title"_s);
    EXPECT_TRUE(m_printer.jobs().isEmpty());
}

TEST_F(RecipeActionsTest, TheMealPlanSheetGetsTheRecipesFields)
{
    run([](Executor &executor) {
        // Inserted directly because insertRecipe() sets neither servings nor course.
        RecipesTable::insert(executor, { .id = u"r"_s, .cookbookId = u"starter"_s, .title = u"Stew"_s, .servings = u"4"_s, .courseId = u"main"_s });
    });
    RecipeActions &actions = open(u"r"_s);
    actions.addToMealPlan();
    actions.addToShoppingList();
    // The servings go over as the stored text, not as a number.
    EXPECT_EQ(m_mealPlanning->calls, (QList<MealPlanCall> { { u"r"_s, u"Stew"_s, u"main"_s, u"4"_s } }));
    // The scale is 1.0 because this test never sets one.
    EXPECT_EQ(m_shopping->launched, (QList<std::pair<QString, double>> { { u"r"_s, 1.0 } }));
}

TEST_F(RecipeActionsTest, TheNutritionSheetsResultIsStoredAsTheNutritionJsonAlone)
{
    insertRecipe(u"r"_s, u"R"_s);
    insertRecipe(u"headings"_s, u"Headings"_s);
    run([](Executor &executor) {
        // The notes text "__header__" marks the line as a heading and not as an ingredient.
        IngredientsTable::insert(executor, { .id = u"h"_s, .recipeId = u"headings"_s, .sortOrder = 0, .name = u"Dough"_s, .notes = u"__header__"_s });
        IngredientsTable::insert(executor, { .id = u"a"_s, .recipeId = u"r"_s, .sortOrder = 0, .name = u"flour"_s });
        IngredientsTable::insert(executor, { .id = u"b"_s, .recipeId = u"r"_s, .sortOrder = 1, .name = u"Topping"_s, .notes = u"__header__"_s });
    });

    QCoro::waitFor(open(u"headings"_s).calculateNutrition());
    // A recipe made up of headings has nothing to calculate, so the sheet is not even asked.
    EXPECT_TRUE(m_nutrition->asked.isEmpty());

    RecipeActions &actions = open(u"r"_s);
    // A copy of the whole recipe, taken so that a change to any compared field would show after
    // the sheet returns nothing.
    const Recipe before = *stored(u"r"_s);
    QCoro::waitFor(actions.calculateNutrition());
    // Flour counts and the Topping heading does not, which leaves one ingredient. The recipe has
    // no servings, so "1" is passed.
    EXPECT_EQ(m_nutrition->asked, (QList<std::pair<qsizetype, QString>> { { 1, u"1"_s } }));
    EXPECT_EQ(*stored(u"r"_s), before);

    NutritionData result;
    result.setValue(NutritionData::Calories, 250);
    m_nutrition->answer = result;
    QCoro::waitFor(actions.calculateNutrition());
    // The other values were never set and are left out of the JSON; 250 is written with a decimal,
    // as 250.0.
    EXPECT_EQ(stored(u"r"_s)->nutritionJson(), u"{\"calories\":250.0}"_s);
    EXPECT_EQ(stored(u"r"_s)->title(), u"R"_s);
    // The open screen already has the new values without being opened again.
    EXPECT_EQ(m_screen->nutrition(), result);

    // A blank servings text goes to the sheet as one serving.
    run([](Executor &executor) { executor.execute(u"UPDATE recipes SET servings = '  ' WHERE id = 'r'"_s); });
    // Opened again because the servings were changed directly in the database, behind the loaded
    // screen. The record of questions keeps growing, hence the look at its last entry.
    QCoro::waitFor(open(u"r"_s).calculateNutrition());
    EXPECT_EQ(m_nutrition->asked.last(), (std::pair<qsizetype, QString> { 1, u"1"_s }));
}

TEST_F(RecipeActionsTest, NothingGoesOutWhileNoRecipeIsLoaded)
{
    // open() is not called and no recipe has this id, so the model holds no recipe during the
    // calls below.
    RecipeScreenModel screen(m_database, m_timers, { .recipeId = u"missing"_s });
    RecipeActions actions(screen, m_database, m_clock, m_snackbar, *m_english, m_neighbours);
    actions.share();
    QCoro::waitFor(actions.print(IngredientLayout::Inline));
    actions.addToMealPlan();
    actions.addToShoppingList();
    actions.trigger(u"cook"_s);
    // Has no expectation of its own; with no recipe to change, the call just has to return.
    screen.toggleFavorite();
    EXPECT_TRUE(m_sharing->shared.isEmpty());
    EXPECT_TRUE(m_sharing->printed.isEmpty());
    EXPECT_TRUE(m_mealPlanning->calls.isEmpty());
    EXPECT_TRUE(m_shopping->launched.isEmpty());
    EXPECT_TRUE(m_screens->cooked.isEmpty());
}

} // namespace
} // namespace bw::test
