#include "app/database/appdatabase.h"
#include "app/database/executor.h"
#include "app/database/tables/recipes.h"
#include "app/platform/fakeclock.h"
#include "app/platform/memorypreferences.h"
#include "app/providers/databaseproviders.h"
#include "app/services/pantryservice.h"
#include "app/ui/screens/shopping/shoppinglistgeneratorlauncher.h"
#include "app/ui/screens/shopping/shoppinglistgeneratorviewmodel.h"
#include "tests/support/testfolders.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

class GeneratorLauncher : public testing::Test
{
protected:
    // 2024-03-10 12:00:00 UTC.
    FakeClock clock { 1710072000000 };
    test::TestFolders folders;
    DatabaseProviders databases { folders.folders(), clock };
    MemoryPreferences preferences;
    EmptyPantryService pantry;
    ShoppingListGeneratorLauncher launcher { { databases, preferences, clock, pantry } };

    void SetUp() override
    {
        const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.nowMillis(), Qt::UTC);
        QCoro::waitFor(databases.database().run([now](Executor &executor) {
            RecipesTable::insert(executor, { .id = u"soup"_s, .cookbookId = u"starter"_s, .title = u"Soup"_s, .createdAt = now, .updatedAt = now });
        }));
    }

    void waitUntilLoaded()
    {
        QSignalSpy loading(&launcher, &ShoppingListGeneratorLauncher::loadingChanged);
        while (launcher.isLoading()) {
            ASSERT_TRUE(loading.wait(5000));
        }
    }
};

TEST_F(GeneratorLauncher, OpensTheGeneratorOnceTheRecipesAreResolved)
{
    QObject caller;
    launcher.launchShoppingListGenerator(u"soup"_s, 1, &caller);
    EXPECT_TRUE(launcher.isLoading());
    waitUntilLoaded();

    ASSERT_NE(launcher.generator(), nullptr);
    EXPECT_EQ(launcher.generator()->result().nodes.size(), 1);
    QSignalSpy changed(&launcher, &ShoppingListGeneratorLauncher::generatorChanged);
    launcher.generator()->exit();
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_EQ(launcher.generator(), nullptr);
}

TEST_F(GeneratorLauncher, ACallerGoneMeanwhileOpensNothing)
{
    auto caller = std::make_unique<QObject>();
    QSignalSpy failed(&launcher, &ShoppingListGeneratorLauncher::failed);
    launcher.launchShoppingListGenerator(u"soup"_s, 1, caller.get());
    caller.reset();
    waitUntilLoaded();

    EXPECT_FALSE(launcher.isLoading()) << "no overlay is left";
    EXPECT_EQ(launcher.generator(), nullptr);
    EXPECT_TRUE(failed.isEmpty());
}

} // namespace
} // namespace bw
