/*
 * Drives the publish wizard's entry points through the assembled program instead of a screen on
 * its own. The fixture signs an account in on a fake backend, starts the program and makes the
 * root objects; each case then calls the hook that a screen would call and reads where the
 * program's router ended up.
 */
#include "app/root/approot.h"
#include "app/root/rootobjects.h"
#include "app/router/approuter.h"
#include "app/router/routepaths.h"
#include "app/router/router.h"
#include "app/router/screenpages.h"
#include "app/ui/neighbours/recipeneighbours.h"
#include "app/ui/neighbours/recipeneighbourset.h"
#include "app/ui/screens/cookbooks/cookbookscreens.h"
#include "app/ui/screens/recipe/recipescreenview.h"
#include "tests/root/signedinprogram.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// The ways into the publish wizard as the program wires them: the recipe screen's menu entry and a
// cookbook's share sheet, each offered because the build has the wizard's page.
class PublishEntryPointsTest : public ::testing::Test
{
protected:
    PublishEntryPointsTest()
    {
        // The account and its consent are put in the backend before the program is built over it.
        backend.addAccount({ .id = u"u-ann"_s, .email = u"ann@example.org"_s });
        backend.setConsent({ .userId = u"u-ann"_s });
        program = std::make_unique<test::SignedInProgram>(backend);
        objects = RootObjects::create(nullptr, nullptr);
    }

    // Returns a copy of the topmost page and needs at least one page on the stack.
    [[nodiscard]] RoutePage top() const
    {
        return router().pages().last();
    }
    [[nodiscard]] Router &router() const
    {
        return program->root().router().router();
    }

    // Declared before the program so that it is destroyed after it; members go in reverse order.
    test::FakeBackend backend;
    std::unique_ptr<test::SignedInProgram> program;
    RootObjects *objects = nullptr;
};

TEST_F(PublishEntryPointsTest, TheRecipeMenusPublishOpensTheWizardForThatRecipeWithItsIdWhole)
{
    ASSERT_TRUE(hasBuiltPage(routepaths::communityPublish()));
    recipeview::RecipeScreens &screens = *objects->recipeScreens()->neighbourSet()->neighbours().screens;
    ASSERT_TRUE(screens.canPublish());

    // The second id would split into two parameters if it were not escaped, which the null
    // "cookbook" check below would catch.
    for (const QString &id : { u"soup1"_s, u"a&cookbook=b/c"_s }) {
        screens.publish(id);
        EXPECT_EQ(router().location(), routepaths::communityPublish({ .recipe = id }));
        EXPECT_EQ(top().screen, u"CommunityPublishScreen"_s);
        EXPECT_EQ(top().arguments.value(u"recipe"_s).toString(), id);
        EXPECT_TRUE(top().arguments.value(u"cookbook"_s).isNull());
        // Takes the wizard off again, so the next id starts from the same place.
        router().pop();
    }
}

TEST_F(PublishEntryPointsTest, PostToCommunityHandsTheCookbookOverAsTheWizardsExtra)
{
    const CookbookScreens::Options &options = objects->cookbookScreens()->options();
    // Stops the test here if the hook was not wired, before the call below tries to use it.
    ASSERT_TRUE(options.publishCookbook);
    options.publishCookbook(u"soups&cookbook=x"_s);
    EXPECT_EQ(router().location(), u"/community/publish"_s);
    EXPECT_EQ(top().screen, u"CommunityPublishScreen"_s);
    EXPECT_EQ(top().arguments.value(u"initialCookbookId"_s).toString(), u"soups&cookbook=x"_s);
}

} // namespace
} // namespace bw
