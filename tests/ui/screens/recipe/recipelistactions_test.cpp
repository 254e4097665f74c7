/*
 * Drives the bulk and single actions of the recipe list and checks the traces they leave: the
 * questions asked, the banners shown, the recipes left in the library and the returned bool. The
 * tests script the user's answers by setting fields of the prompts object before an action runs,
 * and that object notes what it was asked. Rows are written straight through the table classes, so
 * a test that needs the cookbook list loads it after writing them and before the action. The
 * actions are coroutines, and the tests block on them while an event loop keeps running.
 */
#include "app/database/daos/cookbookdao.h"
#include "app/database/daos/recipedao.h"
#include "app/database/tables/ingredients.h"
#include "app/database/tables/recipelinks.h"
#include "app/database/tables/recipes.h"
#include "app/l10n/applocalizations.h"
#include "app/providers/databaseproviders.h"
#include "app/ui/screens/recipe/list/recipelistactions.h"
#include "app/ui/widgets/appsnackbar.h"
#include "app/ui/widgets/oneshottimers.h"
#include "tests/support/databasesettling.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

using Kind = SnackbarBanner::Kind;

// Answers straight from its fields, waiting for no input, and appends one entry to `asked` per
// question. An empty `asked` therefore proves that an action stopped before it put a question;
// isShown() leaves no entry.
class RecordingPrompts final : public RecipeListPrompts
{
public:
    [[nodiscard]] bool isShown() const override
    {
        return shown;
    }
    QCoro::Task<bool> confirmDelete(int count) override
    {
        asked.append(u"delete "_s + QString::number(count));
        co_return confirm;
    }
    QCoro::Task<std::optional<QString>> chooseCookbook(bool copy, QList<Cookbook> cookbooks) override
    {
        QStringList ids;
        for (const Cookbook &cookbook : cookbooks) {
            ids.append(cookbook.id());
        }
        // The ids are kept in the order offered, so the entry shows both which cookbooks were left
        // out as targets and how the rest were sorted.
        asked.append((copy ? u"copy to "_s : u"move to "_s) + ids.join(u','));
        co_return cookbook;
    }
    QCoro::Task<std::optional<QString>> chooseCourse() override
    {
        asked.append(u"course"_s);
        co_return course;
    }
    QCoro::Task<std::optional<QString>> chooseCategory() override
    {
        asked.append(u"category"_s);
        co_return category;
    }
    QCoro::Task<std::optional<QStringList>> chooseSubRecipes(SubRecipeAction action, QStringList recipeIds) override
    {
        // The action is noted as its enum number, so reordering SubRecipeAction changes the
        // expected text: a delete of r1 and r2 reads "chooser 2 r1,r2".
        asked.append(u"chooser "_s + QString::number(static_cast<int>(action)) + u' ' + recipeIds.join(u','));
        co_return subRecipes;
    }

    // A test clears this in the middle of an action to play a screen that has gone.
    bool shown = true;
    bool confirm = true;
    // An empty optional is a sheet dismissed without a choice, which is the answer of all four
    // choosers until a test sets one.
    std::optional<QString> cookbook;
    std::optional<QString> course;
    std::optional<QString> category;
    std::optional<QStringList> subRecipes;
    QStringList asked;
};

// Editing is refused for every cookbook, so an id put in `shared` is a shared cookbook that can
// only be read. Ids outside the set are not shared at all, and the refusal does not keep them from
// being targets.
class NoSharing final : public recipeview::Collaboration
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
    [[nodiscard]] bool canEditCookbook(const QString &) const override
    {
        return false;
    }
    void markRecipeDirty(const QString &) override
    {
    }
    void sync() override
    {
    }
    QSet<QString> shared;
};

// The list's actions over a real library file, with every banner recorded as "<kind>: <text>".
class RecipeListActionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_snackbar.addHost(&m_host);
        QObject::connect(&m_snackbar, &AppSnackbar::currentChanged, &m_host, [this] {
            // The signal also comes when the last banner goes and current() is null. That leaves
            // no entry, so a test for a vanished banner has to look at current() itself.
            if (SnackbarBanner *banner = m_snackbar.current()) {
                // Every kind but Loading is written as "done", failures included, hence entries
                // such as "done: Something went wrong".
                m_banners.append((banner->kind() == Kind::Loading ? u"loading: "_s : u"done: "_s) + banner->message());
            }
        });
    }
    void run(const std::function<void(Executor &)> &job)
    {
        // Returns only when the job has run, so the rows are there for the next statement of the
        // test.
        QCoro::waitFor(m_providers.database().run([job](Executor &executor) { job(executor); }));
    }
    void cookbook(const QString &id)
    {
        run([id](Executor &executor) { CookbooksTable::insert(executor, { .id = id, .name = id }); });
    }
    // Writes recipes numbered from 1 into the "starter" cookbook, which the tests use without
    // creating it. The title equals the id, so a copy with a new id can still be told by its
    // title. A second batch in one test needs another prefix, or its ids would repeat the first.
    QStringList recipes(int count, const QString &prefix = u"r"_s)
    {
        QStringList ids;
        for (int i = 1; i <= count; ++i) {
            const QString id = prefix + QString::number(i);
            run([id](Executor &executor) { RecipesTable::insert(executor, { .id = id, .cookbookId = u"starter"_s, .title = id }); });
            ids.append(id);
        }
        return ids;
    }
    void link(const QString &source, const QString &target)
    {
        run([=](Executor &executor) {
            // The id is built from both ends, as in "r1_to_r3", so one source can have several
            // links. The link row names this ingredient, which is why the ingredient is written
            // first.
            const QString ingredient = source + u"_to_"_s + target;
            IngredientsTable::insert(executor, { .id = ingredient, .recipeId = source, .sortOrder = 0, .name = target });
            RecipeLinksTable::insert(executor, { .sourceRecipeId = source, .ingredientId = ingredient, .linkedRecipeId = target });
        });
    }
    QList<Recipe> live()
    {
        // Trashed recipes are not among these, so the size of the list tells how many escaped a
        // delete.
        return QCoro::waitFor(m_providers.recipeDao().run([](RecipeDao &dao) { return dao.getAllRecipes(); }));
    }
    void loadCookbooks()
    {
        (void)m_providers.allCookbooks();
        // On a second call in one test a value may already be there from the first, so this wait
        // alone does not show that newly written cookbooks have arrived. The settling after it is
        // for that.
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_providers.allCookbooks().value().has_value(); }));
        settleDatabase(m_providers.database());
    }

    TestFolders m_folders;
    DatabaseProviders m_providers { m_folders.folders() };
    ManualTimers m_timers;
    QObject m_host;
    AppSnackbar m_snackbar { m_timers };
    std::unique_ptr<AppLocalizations> m_english = lookupAppLocalizations(u"en");
    NoSharing m_collaboration;
    RecordingPrompts m_prompts;
    // Built from references to the members above, which are initialised in the order they are
    // declared. Moving this before any of them would bind it to objects not yet made, and the
    // catalogue would be read through an empty pointer.
    RecipeListActions m_actions {
        { .databases = m_providers, .snackbar = m_snackbar, .catalogue = *m_english, .collaboration = m_collaboration, .prompts = m_prompts }
    };
    QStringList m_banners;
};

TEST_F(RecipeListActionsTest, DeletingMoreThanFiveShowsALoadingBannerFirst)
{
    const QStringList six = recipes(6);
    EXPECT_TRUE(QCoro::waitFor(m_actions.bulkDelete(six.mid(0, 5))));
    // Five is the highest count that goes without a loading banner; the batch of six below is the
    // lowest that has one.
    EXPECT_EQ(m_banners, (QStringList { u"done: 5 recipes moved to trash"_s }));
    EXPECT_EQ(m_prompts.asked, (QStringList { u"delete 5"_s }));
    m_banners.clear();
    const QStringList more = recipes(6, u"s"_s);
    EXPECT_TRUE(QCoro::waitFor(m_actions.bulkDelete(more)));
    EXPECT_EQ(m_banners, (QStringList { u"loading: 6 recipes moved to trash"_s, u"done: 6 recipes moved to trash"_s }));
    // Twelve were written, 5 and then 6 trashed, which leaves r6.
    EXPECT_EQ(live().size(), 1);
}

TEST_F(RecipeListActionsTest, ASubRecipeLinkAsksTheChooserInsteadOfTheDialogAndANoStops)
{
    recipes(3);
    link(u"r1"_s, u"r3"_s);
    // The chooser's answer replaces the selection: r3 is trashed without having been selected, and
    // r2 stays although it was.
    m_prompts.subRecipes = QStringList { u"r1"_s, u"r3"_s };
    EXPECT_TRUE(QCoro::waitFor(m_actions.bulkDelete({ u"r1"_s, u"r2"_s })));
    EXPECT_EQ(m_prompts.asked, (QStringList { u"chooser 2 r1,r2"_s }));
    EXPECT_EQ(live().size(), 1);
    EXPECT_EQ(live().first().id(), u"r2"_s);

    // r2 has no linked recipe, so this time the plain dialog is asked and its refusal ends the
    // action.
    m_prompts.confirm = false;
    EXPECT_FALSE(QCoro::waitFor(m_actions.bulkDelete({ u"r2"_s })));
    EXPECT_EQ(live().size(), 1);
}

TEST_F(RecipeListActionsTest, MovingWithOneCookbookAsksForAnotherAndReadOnlySharedOnesAreNoTargets)
{
    recipes(2);
    loadCookbooks();
    // Only "starter" exists, so the action gives up before any question is put.
    EXPECT_FALSE(QCoro::waitFor(m_actions.bulkMove({ u"r1"_s })));
    EXPECT_EQ(m_banners, (QStringList { u"done: Create another cookbook first"_s }));
    EXPECT_TRUE(m_prompts.asked.isEmpty());

    cookbook(u"bakes"_s);
    cookbook(u"shared"_s);
    m_collaboration.shared = { u"shared"_s };
    loadCookbooks();
    m_prompts.cookbook = u"bakes"_s;
    EXPECT_TRUE(QCoro::waitFor(m_actions.bulkMove({ u"r1"_s, u"r2"_s })));
    // "starter" is offered although both recipes already lie in it; only the read-only "shared" is
    // missing.
    EXPECT_EQ(m_prompts.asked, (QStringList { u"move to starter,bakes"_s }));
    // The first banner belongs to the refused move above and is skipped. Unlike a delete, a move
    // shows its loading banner for two recipes already.
    EXPECT_EQ(m_banners.mid(1), (QStringList { u"loading: Moving 2 recipes..."_s, u"done: 2 recipes moved"_s }));
    for (const Recipe &recipe : live()) {
        EXPECT_EQ(recipe.cookbookId(), u"bakes"_s);
    }
}

TEST_F(RecipeListActionsTest, CopiesIntoTheOwnCookbookAreMarkedAndACopiedSubRecipeIsLinkedFromTheCopy)
{
    cookbook(u"bakes"_s);
    recipes(2);
    run([](Executor &executor) { RecipesTable::insert(executor, { .id = u"outside"_s, .cookbookId = u"starter"_s, .title = u"Outside"_s }); });
    link(u"r1"_s, u"r2"_s);
    link(u"r1"_s, u"outside"_s);
    loadCookbooks();
    m_prompts.cookbook = u"bakes"_s;
    // "outside" is linked from r1 but not chosen, so two recipes are copied and that one is not.
    m_prompts.subRecipes = QStringList { u"r1"_s, u"r2"_s };
    EXPECT_TRUE(QCoro::waitFor(m_actions.bulkCopy({ u"r1"_s })));
    QString copyOfR1;
    QString copyOfR2;
    for (const Recipe &recipe : live()) {
        // Copies into another cookbook keep their title, which is what tells the two apart here.
        if (recipe.cookbookId() == u"bakes"_s) {
            (recipe.title() == u"r1"_s ? copyOfR1 : copyOfR2) = recipe.id();
        }
    }
    ASSERT_FALSE(copyOfR1.isEmpty());
    ASSERT_FALSE(copyOfR2.isEmpty());
    const QList<Recipe> linked = QCoro::waitFor(m_providers.recipeDao().run([copyOfR1](RecipeDao &dao) { return dao.getLinkedRecipes(copyOfR1); }));
    QStringList linkedIds;
    for (const Recipe &recipe : linked) {
        linkedIds.append(recipe.id());
    }
    // The copies get ids the test cannot foresee, so both lists are sorted before they are
    // compared.
    linkedIds.sort();
    // The link between two copied recipes moves to the new r2, while the link to the uncopied
    // recipe still leads to the original.
    QStringList expected { copyOfR2, u"outside"_s };
    expected.sort();
    EXPECT_EQ(linkedIds, expected);

    m_prompts.cookbook = u"starter"_s;
    EXPECT_TRUE(QCoro::waitFor(m_actions.bulkCopy({ u"r2"_s })));
    bool marked = false;
    for (const Recipe &recipe : live()) {
        marked = marked || (recipe.cookbookId() == u"starter"_s && recipe.title() == u"r2 (Copy)"_s);
    }
    EXPECT_TRUE(marked);
    // The chooser's answer of two recipes is still set, so a count of 1 also shows that r2, having
    // no links, was copied without asking it.
    EXPECT_EQ(m_banners.last(), u"done: 1 recipes copied"_s);
}

TEST_F(RecipeListActionsTest, FavouritesStayFavouritesAndTheCategoryReplacesTheList)
{
    recipes(2);
    // The condition holds for every row, so both recipes start as favourites with two categories.
    run([](Executor &executor) { RecipesTable::update(executor, { .categoryId = u"soup,bread"_s, .isFavorite = true }, u"1 = 1"_s); });
    EXPECT_TRUE(QCoro::waitFor(m_actions.bulkFavorite({ u"r1"_s, u"r2"_s })));
    EXPECT_EQ(m_banners.last(), u"done: 2 recipes favorited"_s);
    for (const Recipe &recipe : live()) {
        // The action sets the mark and does not toggle it; a toggle would have cleared both.
        EXPECT_TRUE(recipe.isFavorite());
    }
    m_prompts.category = u"pasta"_s;
    EXPECT_TRUE(QCoro::waitFor(m_actions.bulkSetCategory({ u"r1"_s })));
    EXPECT_EQ(m_banners.last(), u"done: Category set for 1 recipe"_s);
    for (const Recipe &recipe : live()) {
        EXPECT_EQ(recipe.categoryId(), recipe.id() == u"r1"_s ? u"pasta"_s : u"soup,bread"_s);
    }
    // A dismissed sheet stops the action.
    EXPECT_FALSE(QCoro::waitFor(m_actions.bulkSetCourse({ u"r1"_s })));
    m_prompts.course = u"main"_s;
    EXPECT_TRUE(QCoro::waitFor(m_actions.bulkSetCourse({ u"r1"_s, u"r2"_s })));
    EXPECT_EQ(m_banners.last(), u"done: Course set for 2 recipe(s)"_s);
}

TEST_F(RecipeListActionsTest, AFailingCallStopsWithoutAClosingBannerAndTellsOfTheFailureInstead)
{
    recipes(2);
    cookbook(u"bakes"_s);
    loadCookbooks();
    // Aborts every UPDATE of the recipes table, and trashing is such an update. Inserts still
    // pass, so the copy further down fails for its missing recipe and not for this trigger.
    run([](Executor &executor) { executor.execute(u"CREATE TRIGGER no_trash BEFORE UPDATE ON recipes BEGIN SELECT RAISE(ABORT, 'refused'); END"_s); });
    EXPECT_FALSE(QCoro::waitFor(m_actions.bulkDelete({ u"r1"_s, u"r2"_s })));
    // Two recipes are too few for a loading banner, so the failure is the only entry.
    EXPECT_EQ(m_banners, (QStringList { u"done: Something went wrong"_s }));
    m_banners.clear();
    // Regression: a copy of a recipe that is not there left "Copying 1 recipes..." on screen for good.
    m_prompts.cookbook = u"bakes"_s;
    EXPECT_FALSE(QCoro::waitFor(m_actions.bulkCopy({ u"gone"_s })));
    EXPECT_EQ(m_banners, (QStringList { u"loading: Copying 1 recipes..."_s, u"done: Something went wrong"_s }));
    ASSERT_NE(m_snackbar.current(), nullptr);
    EXPECT_FALSE(m_snackbar.current()->isLoading());
    m_banners.clear();
    // The single delete's failure is not reported.
    EXPECT_FALSE(QCoro::waitFor(m_actions.trashWithUndo(u"r1"_s)));
    EXPECT_TRUE(m_banners.isEmpty());
}

TEST_F(RecipeListActionsTest, AnActionWhoseScreenWentTakesItsProgressMessageAway)
{
    recipes(1);
    cookbook(u"bakes"_s);
    loadCookbooks();
    m_prompts.cookbook = u"bakes"_s;
    // The screen goes while the copy runs.
    QObject::connect(&m_snackbar, &AppSnackbar::currentChanged, &m_host, [this] {
        // Only the loading banner clears the flag, so the action starts with its screen present
        // and finds it gone when the copy is done.
        if (m_snackbar.current() && m_snackbar.current()->isLoading()) {
            m_prompts.shown = false;
        }
    });
    EXPECT_FALSE(QCoro::waitFor(m_actions.bulkCopy({ u"r1"_s })));
    EXPECT_EQ(m_banners, (QStringList { u"loading: Copying 1 recipes..."_s }));
    // The withdrawal leaves no entry in the recorded banners, so it is checked here.
    EXPECT_EQ(m_snackbar.current(), nullptr);
    // The copy itself was made.
    EXPECT_EQ(live().size(), 2);
}

TEST_F(RecipeListActionsTest, UndoRestoresATrashedRecipeIntoTheHomeCookbookWhenItsOwnIsGone)
{
    cookbook(u"bakes"_s);
    run([](Executor &executor) { RecipesTable::insert(executor, { .id = u"b1"_s, .cookbookId = u"bakes"_s, .title = u"Bun"_s }); });
    EXPECT_TRUE(QCoro::waitFor(m_actions.trashWithUndo(u"b1"_s)));
    ASSERT_NE(m_snackbar.current(), nullptr);
    EXPECT_EQ(m_snackbar.current()->message(), u"1 recipe moved to trash"_s);
    EXPECT_EQ(m_snackbar.current()->actionLabel(), u"Undo"_s);
    // The cookbook goes after the recipe was trashed and while the undo banner is still up, so the
    // undo finds the recipe's own cookbook missing.
    QCoro::waitFor(m_providers.cookbookDao().run([](CookbookDao &dao) { dao.deleteCookbook(u"bakes"_s); }));
    m_snackbar.activateAction(m_snackbar.current());
    // Activating the banner hands back no task to wait on, so the library is polled until the
    // recipe is live again.
    EXPECT_TRUE(QTest::qWaitFor([this] { return live().size() == 1; }));
    EXPECT_EQ(live().first().cookbookId(), u"starter"_s);
}

} // namespace
} // namespace bw::test
