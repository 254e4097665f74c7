/*
 * Checks the table that maps screen names to the URLs of their QML pages. Most rules are tested on
 * a small table made here, whose contents do not change with the program: lookup by screen name,
 * the placeholder for unknown names, and lookup by location, which goes through the route table
 * first. The last test reads the program's own table and fixes the URLs of selected screens.
 */
#include "app/router/pagetable.h"
#include "app/router/screenpages.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// Ends with a slash because the expected URLs append the relative page path directly to it.
const QString module = u"qrc:/qt/qml/Test/"_s;

// Only two screens are registered. The shopping screen has a route but is left out, and the tests
// for a screen without a page depend on that.
PageTable smallTable()
{
    return PageTable(module,
        { { u"RecipeListScreen"_s, u"area/RecipeListScreen.qml"_s }, { u"PlannerScreen"_s, u"planner/PlannerScreen.qml"_s } },
        u"router/Placeholder.qml"_s,
        u"shell/Frame.qml"_s);
}

struct PageCase
{
    const char *rule;
    QString screen;
    QString page;
    // Tells a registered page from the placeholder, which pageUrl returns without any sign that
    // the name was unknown.
    bool registered;
};

void PrintTo(const PageCase &pageCase, std::ostream *out)
{
    *out << pageCase.rule;
}

// Runs each row against a table of its own, so no row can affect another.
class PageLookup : public ::testing::TestWithParam<PageCase>
{
};

TEST_P(PageLookup, GivesTheScreensPageOrThePlaceholder)
{
    const PageCase &expected = GetParam();
    const PageTable table = smallTable();
    EXPECT_EQ(table.pageUrl(expected.screen), QUrl(module + expected.page));
    EXPECT_EQ(table.hasPage(expected.screen), expected.registered);
}

// The row with a null name shows that a missing screen is handled like an unknown one: it gets the
// placeholder and counts as not registered.
INSTANTIATE_TEST_SUITE_P(PageTable,
    PageLookup,
    ::testing::Values(PageCase { "a registered screen shows its page", u"PlannerScreen"_s, u"planner/PlannerScreen.qml"_s, true },
        PageCase { "another registered screen shows its own", u"RecipeListScreen"_s, u"area/RecipeListScreen.qml"_s, true },
        PageCase { "a screen without a page shows the placeholder", u"ShoppingScreen"_s, u"router/Placeholder.qml"_s, false },
        PageCase { "no screen at all shows the placeholder", QString(), u"router/Placeholder.qml"_s, false }));

// Two steps have to succeed here: the location must match a route, and that route's screen must
// have a page. "/shopping" fails at the second and "/no-such-place" at the first.
TEST(PageTable, TellsWhetherALocationLeadsToAScreenWithAPage)
{
    const PageTable table = smallTable();
    EXPECT_TRUE(table.hasBuiltPage(u"/recipes"_s));
    EXPECT_TRUE(table.hasBuiltPage(u"/planner"_s));
    EXPECT_FALSE(table.hasBuiltPage(u"/shopping"_s)) << "a route whose screen has no page";
    EXPECT_FALSE(table.hasBuiltPage(u"/no-such-place"_s)) << "a location that matches no route";
    EXPECT_EQ(table.builtPageUrl(u"/recipes"_s), QUrl(module + u"area/RecipeListScreen.qml"_s));
    // Unlike pageUrl, this lookup answers with an empty URL when there is no page, so a caller can
    // tell the two situations apart.
    EXPECT_TRUE(table.builtPageUrl(u"/shopping"_s).isEmpty()) << "never the placeholder";
    EXPECT_TRUE(table.builtPageUrl(u"/no-such-place"_s).isEmpty());
}

TEST(PageTable, KeepsTheShellFrame)
{
    EXPECT_EQ(smallTable().shellFrameUrl(), QUrl(module + u"shell/Frame.qml"_s));
}

// The program's table, gathered from the areas: the built screens have their pages, a screen not built
// yet the placeholder, and the shell's frame is the shell area's; home is the home screen.
TEST(ProgramPages, HoldsThePagesTheAreasRegister)
{
    // The paths below are written out in full, so moving or renaming one of these QML files has to
    // be followed here.
    const PageTable &pages = programPages();
    EXPECT_EQ(pages.pageUrl(u"PlannerScreen"_s), QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/planner/PlannerScreen.qml"_s));
    EXPECT_EQ(pages.pageUrl(u"RecipeScreen"_s), QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/recipe/RecipeScreen.qml"_s));
    EXPECT_EQ(pages.pageUrl(u"HomeScreen"_s), QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/home/HomeScreen.qml"_s));
    EXPECT_EQ(pages.pageUrl(u"HomeScreenSettingsScreen"_s), QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/home/HomeScreenSettingsScreen.qml"_s));
    // The free function takes a location and asks the program's table, so these lines check the
    // routes and the registered pages together.
    EXPECT_TRUE(hasBuiltPage(u"/settings/home-screen"_s));
    EXPECT_TRUE(hasBuiltPage(u"/settings/quick-access"_s)) << "the same screen under its second route";
    // Every screen of the route table has its page now; a name no area registers still gets the
    // placeholder.
    EXPECT_FALSE(pages.hasPage(u"NoSuchScreen"_s));
    EXPECT_EQ(pages.pageUrl(u"NoSuchScreen"_s), QUrl(u"qrc:/qt/qml/Brindlewick/router/RoutePlaceholderPage.qml"_s));
    EXPECT_TRUE(hasBuiltPage(u"/community/creator/ana"_s));
    EXPECT_TRUE(hasBuiltPage(u"/community/publish"_s));
    // The query after the path must not keep the location from matching its route.
    EXPECT_TRUE(hasBuiltPage(u"/publish-recipe?recipe=r1"_s)) << "the wizard's page also above the shell";
    EXPECT_TRUE(hasBuiltPage(u"/community/my-publications"_s));
    EXPECT_EQ(pages.pageUrl(u"TrashScreen"_s), QUrl(u"qrc:/qt/qml/Brindlewick/ui/screens/settings/trash/TrashScreen.qml"_s));
    EXPECT_EQ(pages.shellFrameUrl(), QUrl(u"qrc:/qt/qml/Brindlewick/ui/shell/ShellFrame.qml"_s));
    EXPECT_EQ(homeLocation(), u"/"_s);
    // Ties the two together: the place the program calls home has to lead to a real page and not
    // to the placeholder.
    EXPECT_TRUE(hasBuiltPage(homeLocation()));
}

} // namespace
} // namespace bw
