/*
 * Checks the state objects behind the library screens without their models: the cookbook editor,
 * the custom courses and categories of a cookbook, the selection of uncategorised recipes, and the
 * defaults of a fresh screen. A state is built from the providers and reads nothing until start()
 * is called, which the tests wait for before looking at its fields. An observer on the database
 * records the statements, so that a test can also prove that no read took place.
 */
#include "app/database/daos/customtaxonomydao.h"
#include "app/providers/databaseproviders.h"
#include "app/providers/selectedcookbook.h"
#include "app/ui/screens/recipe/libraryscreenstate.h"
#include "tests/support/databasesettling.h"
#include "tests/support/platform/fakeclock.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw::test {
namespace {

// The library screens' state over a real database file holding "starter" and a second cookbook, each
// with a custom course and category of its own; every statement is recorded.
class LibraryScreenStateTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoro::waitFor(m_providers.database().run([](Executor &executor) {
            CookbookDao(executor).insertCookbook({ .id = u"soups"_s, .name = u"Soups"_s, .description = u"Warm"_s, .imagePath = u"/covers/soups.jpg"_s });
            CustomTaxonomyDao dao(executor);
            dao.insertCustomCourse({ .id = u"starter-course"_s, .cookbookId = u"starter"_s, .name = u"Tapas"_s });
            dao.insertCustomCourse({ .id = u"soups-course"_s, .cookbookId = u"soups"_s, .name = u"Broths"_s });
            dao.insertCustomCategory({ .id = u"starter-category"_s, .cookbookId = u"starter"_s, .name = u"Grandma's"_s });
        }));
        // Installed after the seeding, so the inserts above are not recorded. The lock is needed
        // because statements may be reported from a thread other than the test's.
        m_providers.database().setStatementObserver([this](const QString &sql) {
            const QMutexLocker lock(&m_lock);
            m_statements.append(sql);
        });
    }
    // The observer uses m_lock and m_statements, which are declared after m_providers and so are
    // destroyed before it. It has to be removed while they still exist.
    void TearDown() override
    {
        m_providers.database().setStatementObserver({});
    }
    // Runs an empty task first to give a read already under way its turn, then copies the list
    // under the lock. Only statements naming "cookbooks" or "custom_" are kept, so unrelated ones
    // cannot spoil an expected empty list.
    QStringList statements()
    {
        QCoro::waitFor(m_providers.database().run([](Executor &) {}));
        const QMutexLocker lock(&m_lock);
        QStringList reads = m_statements;
        reads.removeIf([](const QString &sql) { return !sql.contains(u"cookbooks"_s) && !sql.contains(u"custom_"_s); });
        return reads;
    }

    TestFolders m_folders;
    FakeClock m_clock { 1710072000000 };
    DatabaseProviders m_providers { m_folders.folders(), m_clock };
    QMutex m_lock;
    QStringList m_statements;
};

TEST_F(LibraryScreenStateTest, TheEditorForANewCookbookReadsNothingAndIsReadyAtOnce)
{
    CookbookEditState state(m_providers, u"new"_s);
    EXPECT_TRUE(state.isLoading());

    const auto start = state.start();

    // Checked without running the event loop: for the id "new" the coroutine must finish inside
    // the call and never suspend.
    EXPECT_TRUE(start.isReady());
    EXPECT_FALSE(state.isLoading());
    EXPECT_FALSE(state.isSaving());
    EXPECT_FALSE(state.isEditing());
    EXPECT_EQ(state.name(), QString());
    EXPECT_EQ(state.description(), QString());
    EXPECT_EQ(state.coverPath(), QString());
    EXPECT_EQ(statements(), QStringList());
}

TEST_F(LibraryScreenStateTest, TheEditorFillsTheFieldsFromTheCookbookOrLeavesThemEmptyForAMissingOne)
{
    CookbookEditState soups(m_providers, u"soups"_s);
    QCoro::waitFor(soups.start());
    EXPECT_FALSE(soups.isLoading());
    EXPECT_TRUE(soups.isEditing());
    EXPECT_EQ(soups.name(), u"Soups"_s);
    EXPECT_EQ(soups.description(), u"Warm"_s);
    EXPECT_EQ(soups.coverPath(), u"/covers/soups.jpg"_s);

    // A missing cookbook still ends the loading, but it is not being edited and its fields stay
    // empty, as for a new one.
    CookbookEditState gone(m_providers, u"gone"_s);
    QCoro::waitFor(gone.start());
    EXPECT_FALSE(gone.isLoading());
    EXPECT_FALSE(gone.isEditing());
    EXPECT_EQ(gone.name(), QString());
    EXPECT_EQ(gone.description(), QString());
}

TEST_F(LibraryScreenStateTest, BrowseAndUncategorisedWithoutASelectionReadStartersCustomTaxonomy)
{
    const SelectedCookbook none;
    CategoriesBrowseState browse(m_providers, none);
    UncategorizedRecipesState uncategorized(m_providers, none);
    // Nothing is there before start(), so what is found later comes from that read.
    EXPECT_TRUE(browse.customCourses().isEmpty());
    EXPECT_TRUE(uncategorized.customCourseIds().isEmpty());

    QCoro::waitFor(browse.start());
    QCoro::waitFor(uncategorized.start());

    // With no cookbook selected the state falls back to "starter". Finding exactly one course also
    // shows that "Broths", which belongs to "soups", is left out.
    EXPECT_EQ(browse.cookbookId(), u"starter"_s);
    ASSERT_EQ(browse.customCourses().size(), 1);
    EXPECT_EQ(browse.customCourses().first().name(), u"Tapas"_s);
    ASSERT_EQ(browse.customCategories().size(), 1);
    EXPECT_EQ(uncategorized.customCourseIds(), QSet<QString> { u"starter-course"_s });
    EXPECT_EQ(uncategorized.customCategoryIds(), QSet<QString> { u"starter-category"_s });
}

// The database closes between the two reads (the program ends): the courses read are kept, and the
// categories are not asked of the closed database.
TEST_F(LibraryScreenStateTest, ADatabaseClosedDuringTheTaxonomyLoadLeavesTheRestOut)
{
    // A second database object on the same file, so closing it leaves the fixture's own one open.
    auto closing = std::make_unique<AppDatabase>(m_providers.database().filePath(), m_clock);

    // The order is the point of the test: a QCoro task runs at once up to its first wait, so the
    // courses have been asked for before reset() closes the database. The rest of the coroutine
    // runs only in waitFor(), when the database is gone, and it must not use the pointer again.
    QCoro::Task<CustomTaxonomy> loading = loadCustomTaxonomy(closing.get(), u"starter"_s);
    closing.reset();
    const CustomTaxonomy taxonomy = QCoro::waitFor(std::move(loading));

    ASSERT_EQ(taxonomy.courses.size(), 1);
    EXPECT_EQ(taxonomy.courses.first().name(), u"Tapas"_s);
    EXPECT_TRUE(taxonomy.categories.isEmpty());
}

TEST_F(LibraryScreenStateTest, ALaterSelectionDoesNotReloadAnOpenScreen)
{
    SelectedCookbook selected(u"soups"_s);
    CategoriesBrowseState browse(m_providers, selected);
    QCoro::waitFor(browse.start());
    ASSERT_EQ(browse.customCourses().size(), 1);
    EXPECT_EQ(browse.customCourses().first().name(), u"Broths"_s);

    // The state was started with "soups", and it must keep both that id and its courses when the
    // selection moves on.
    selected.setId(u"starter"_s);
    // A read the new cookbook started would have ended by now.
    settleDatabase(m_providers.database());

    EXPECT_EQ(browse.cookbookId(), u"soups"_s);
    EXPECT_EQ(browse.customCourses().first().name(), u"Broths"_s);
}

TEST_F(LibraryScreenStateTest, TheUncategorisedSelectionEndsWithItsLastRow)
{
    const SelectedCookbook none;
    UncategorizedRecipesState state(m_providers, none);
    EXPECT_FALSE(state.selectionMode());

    // A toggle alone does not begin a selection; only startSelection() does. Once begun, toggling
    // adds a row or takes it out again.
    state.toggle(u"a"_s);
    EXPECT_FALSE(state.selectionMode());
    state.startSelection(u"a"_s);
    state.toggle(u"b"_s);
    EXPECT_EQ(state.selectedIds(), (QSet<QString> { u"a"_s, u"b"_s }));
    state.toggle(u"a"_s);
    // Taking out the last row ends the mode without a separate call.
    state.toggle(u"b"_s);
    EXPECT_FALSE(state.selectionMode());
}

TEST(LibraryScreenInitialState, QuickAccessAndTheRecipeListOpenWithTheirDefaults)
{
    // Both states are built without a database, so these are purely the defaults. Quick access
    // begins as loading.
    const QuickAccessState quickAccess;
    EXPECT_EQ(quickAccess.viewSize(), ViewSize::Medium);
    EXPECT_EQ(quickAccess.filter(), QuickAccessFilter::All);
    EXPECT_EQ(quickAccess.sort(), QuickAccessSortMode::Priority);
    EXPECT_TRUE(quickAccess.isLoading());

    const RecipeListState list;
    EXPECT_EQ(list.viewSize(), ViewSize::Medium);
    EXPECT_EQ(list.sort(), RecipeSortMode::AToZ);
    EXPECT_EQ(list.filterText(), QString());
    EXPECT_TRUE(list.selectedTagIds().isEmpty());
    EXPECT_FALSE(list.selectionMode());
    EXPECT_TRUE(list.selectedIds().isEmpty());
    EXPECT_TRUE(list.shownRecipes().isEmpty());
    EXPECT_EQ(list.publishedSelectionCount(), 0);
    EXPECT_FALSE(list.isFiltered());
}

} // namespace
} // namespace bw::test
