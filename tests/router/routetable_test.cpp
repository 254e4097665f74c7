/*
 * Checks the standard route table from both ends: locations are matched to a route, a screen and
 * its arguments, and the routepaths builders must produce locations that survive that matching.
 * Most single-route rules are rows of one parameterized table, where each row names just the
 * arguments it is about. The plain tests below cover what rows can't: locations without a route,
 * the table's order and presentations, percent-encoding and immersive locations. The extra handed
 * to a match travels beside the location and can change the arguments or even the screen.
 */
#include "app/router/routepaths.h"
#include "app/router/routetable.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

// One row of the table: the location and extra to match, and the route, screen and arguments they
// must give. The rule is the text shown when the row fails, so it should say what is being
// decided, not repeat the location.
struct RouteCase
{
    const char *rule;
    QString location;
    QString routeName;
    QString screen;
    QVariantMap arguments; // only the arguments the case is about
    QVariant extra = {};
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay beside
// RouteCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const RouteCase &routeCase, std::ostream *out)
{
    *out << routeCase.rule;
}

// Stands for an argument that is present but has no value. The matching test accepts any null
// variant for it, whatever its type, but a missing key still fails.
QVariant none()
{
    return QVariant::fromValue(nullptr);
}

// Needs no state of its own; it exists to give the rows a suite name and GetParam.
class RouteMatching : public ::testing::TestWithParam<RouteCase>
{
};

// The optional is asserted before anything is read through it, so a row whose location has no
// route stops here instead of reading an empty match.
TEST_P(RouteMatching, BuildsTheScreenWithItsArguments)
{
    const RouteCase &expected = GetParam();
    const std::optional<RouteMatch> match = RouteTable::standard().match(expected.location, expected.extra);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->route->name, expected.routeName);
    EXPECT_EQ(match->screen.screen, expected.screen);
    // Walks the expected arguments only. Others that the screen receives go unnoticed, so a row
    // must list an argument as none() if its absence of value matters.
    for (auto argument = expected.arguments.cbegin(); argument != expected.arguments.cend(); ++argument) {
        // This has to come before the value is read: value() gives a null variant for an unknown
        // key, and a misspelt or dropped argument would otherwise pass as none().
        ASSERT_TRUE(match->screen.arguments.contains(argument.key())) << argument.key().toStdString();
        const QVariant actual = match->screen.arguments.value(argument.key());
        if (argument->isNull()) {
            EXPECT_TRUE(actual.isNull()) << argument.key().toStdString() << " is " << actual.toString().toStdString();
        } else {
            // Variants of different types are unequal unless both are numbers, so this checks the
            // type too: a servings argument of the text "250" would not equal the number 250.
            EXPECT_EQ(actual, *argument) << argument.key().toStdString();
        }
    }
}

// The flag says that the recipe is whole, so the route can show it at once on the full screen
// without loading.
QVariant completeRecipe()
{
    return QVariant::fromValue(CommunityRecipeRouteExtra { u"the recipe"_s, true });
}

// The same extra with the flag off. The loader screen is chosen, yet it still receives the recipe
// as something to show meanwhile.
QVariant incompleteRecipe()
{
    return QVariant::fromValue(CommunityRecipeRouteExtra { u"a preview"_s, false });
}

// Path segments are split before they are decoded, so "a%2Fb%20c" stays one id and arrives as "a/b
// c". In a query a plain plus is a space ("Pasta+night") while "%2B" stays a plus ("c%2B1" gives
// "c+1"). Numbers that can't be used become null instead of failing the match: 99999999999 is
// beyond the largest 32-bit integer, 2147483647. A recipe segment of "3" gives both the position 3
// and the id "3", but "soup" gives the id alone. "/community/publish" would also fit a
// publication's pattern, so the fixed route has to win.
INSTANTIATE_TEST_SUITE_P(RouteTable,
    RouteMatching,
    ::testing::Values(RouteCase { "servings 250 are planned servings",
                          u"/recipe/r1?servings=250"_s,
                          u"recipe"_s,
                          u"RecipeScreen"_s,
                          { { u"id"_s, u"r1"_s }, { u"servings"_s, 250 }, { u"embedded"_s, false } } },
        RouteCase { "servings 0 are none", u"/recipe/r1?servings=0"_s, u"recipe"_s, u"RecipeScreen"_s, { { u"servings"_s, none() } } },
        RouteCase { "negative servings are none", u"/recipe/r1?servings=-2"_s, u"recipe"_s, u"RecipeScreen"_s, { { u"servings"_s, none() } } },
        RouteCase { "servings that are no number are none", u"/recipe/r1?servings=four"_s, u"recipe"_s, u"RecipeScreen"_s, { { u"servings"_s, none() } } },
        RouteCase {
            "servings beyond the integer range are none", u"/recipe/r1?servings=99999999999"_s, u"recipe"_s, u"RecipeScreen"_s, { { u"servings"_s, none() } } },
        RouteCase { "an encoded id is decoded", u"/recipe/a%2Fb%20c"_s, u"recipe"_s, u"RecipeScreen"_s, { { u"id"_s, u"a/b c"_s } } },
        RouteCase { "the editor route comes before the recipe",
            u"/recipe/r1/edit"_s,
            u"recipe-edit"_s,
            u"RecipeEditScreen"_s,
            { { u"id"_s, u"r1"_s }, { u"cookbookId"_s, none() } } },
        RouteCase { "the enhance screen names its recipe", u"/recipe/r1/enhance"_s, u"recipe-enhance"_s, u"RecipeEnhanceScreen"_s, { { u"id"_s, u"r1"_s } } },
        RouteCase { "a new recipe takes a map extra as initial data",
            u"/cookbook/c1/new-recipe"_s,
            u"new-recipe"_s,
            u"RecipeEditScreen"_s,
            { { u"cookbookId"_s, u"c1"_s }, { u"id"_s, none() }, { u"initialData"_s, QVariantMap { { u"title"_s, u"Soup"_s } } } },
            QVariantMap { { u"title"_s, u"Soup"_s } } },
        RouteCase { "a new recipe ignores an extra that is no map",
            u"/cookbook/c1/new-recipe"_s,
            u"new-recipe"_s,
            u"RecipeEditScreen"_s,
            { { u"initialData"_s, none() } },
            u"text"_s },
        RouteCase { "the recipe list without a query lists the selected cookbook",
            u"/recipes"_s,
            u"recipe-list"_s,
            u"RecipeListScreen"_s,
            { { u"cookbookId"_s, QString() }, { u"title"_s, none() }, { u"titleKey"_s, u"navAllRecipes"_s } } },
        RouteCase { "a course alone titles the list Recipes",
            u"/recipes?course=c2"_s,
            u"recipe-list"_s,
            u"RecipeListScreen"_s,
            { { u"courseId"_s, u"c2"_s }, { u"categoryId"_s, none() }, { u"titleKey"_s, u"recipesTitle"_s } } },
        RouteCase { "a given title wins",
            u"/recipes?category=x&title=Pasta+night"_s,
            u"recipe-list"_s,
            u"RecipeListScreen"_s,
            { { u"title"_s, u"Pasta night"_s }, { u"titleKey"_s, none() } } },
        RouteCase { "all recipes default to the starter cookbook",
            u"/recipes/all"_s,
            u"all-recipes"_s,
            u"RecipeListScreen"_s,
            { { u"cookbookId"_s, u"starter"_s }, { u"titleKey"_s, u"browseViewAll"_s } } },
        RouteCase {
            "all recipes of a given cookbook", u"/recipes/all?cookbook=b7"_s, u"all-recipes"_s, u"RecipeListScreen"_s, { { u"cookbookId"_s, u"b7"_s } } },
        RouteCase { "the list from an extra map",
            u"/recipes/list"_s,
            u"recipes-list-extra"_s,
            u"RecipeListScreen"_s,
            { { u"cookbookId"_s, u"b1"_s }, { u"courseId"_s, u"c1"_s }, { u"categoryId"_s, none() }, { u"title"_s, u"Mine"_s } },
            QVariantMap { { u"cookbookId"_s, u"b1"_s }, { u"courseId"_s, u"c1"_s }, { u"title"_s, u"Mine"_s } } },
        RouteCase { "the list without an extra",
            u"/recipes/list"_s,
            u"recipes-list-extra"_s,
            u"RecipeListScreen"_s,
            { { u"cookbookId"_s, u"starter"_s }, { u"title"_s, none() }, { u"titleKey"_s, u"recipesTitle"_s } } },
        RouteCase { "a community recipe by position opens the loader",
            u"/community/p/recipe/3"_s,
            u"community-recipe"_s,
            u"CommunityRecipeLoaderScreen"_s,
            { { u"id"_s, u"p"_s }, { u"position"_s, 3 }, { u"recipeId"_s, u"3"_s }, { u"recipe"_s, none() } } },
        RouteCase { "a community recipe by id opens the loader",
            u"/community/p/recipe/soup"_s,
            u"community-recipe"_s,
            u"CommunityRecipeLoaderScreen"_s,
            { { u"recipeId"_s, u"soup"_s }, { u"position"_s, none() } } },
        RouteCase { "an encoded recipe id arrives decoded and is no position",
            u"/community/p/recipe/a%20b%2Fc"_s,
            u"community-recipe"_s,
            u"CommunityRecipeLoaderScreen"_s,
            { { u"recipeId"_s, u"a b/c"_s }, { u"position"_s, none() } } },
        RouteCase { "an incomplete recipe goes to the loader",
            u"/community/p/recipe/1"_s,
            u"community-recipe"_s,
            u"CommunityRecipeLoaderScreen"_s,
            { { u"position"_s, 1 }, { u"recipe"_s, u"a preview"_s } },
            incompleteRecipe() },
        RouteCase { "a complete recipe opens at once",
            u"/community/p/recipe/3"_s,
            u"community-recipe"_s,
            u"CommunityRecipeFullScreen"_s,
            { { u"id"_s, u"p"_s }, { u"recipe"_s, u"the recipe"_s } },
            completeRecipe() },
        RouteCase { "publish is a route of its own",
            u"/community/publish?recipe=r1"_s,
            u"community-publish"_s,
            u"CommunityPublishScreen"_s,
            { { u"recipe"_s, u"r1"_s }, { u"republish"_s, none() }, { u"initialCookbookId"_s, none() } } },
        RouteCase { "a share sheet's cookbook travels beside the query's",
            u"/community/publish?cookbook=q1"_s,
            u"community-publish"_s,
            u"CommunityPublishScreen"_s,
            { { u"cookbook"_s, u"q1"_s }, { u"initialCookbookId"_s, u"c&1"_s } },
            QVariant::fromValue(CommunityPublishRouteExtra { u"c&1"_s }) },
        RouteCase { "a share-sheet cookbook pushed from a page comes as a map",
            u"/community/publish"_s,
            u"community-publish"_s,
            u"CommunityPublishScreen"_s,
            { { u"initialCookbookId"_s, u"c2"_s } },
            QVariantMap { { u"initialCookbookId"_s, u"c2"_s } } },
        RouteCase { "an empty share-sheet cookbook is none",
            u"/community/publish"_s,
            u"community-publish"_s,
            u"CommunityPublishScreen"_s,
            { { u"initialCookbookId"_s, none() } },
            QVariant::fromValue(CommunityPublishRouteExtra {}) },
        RouteCase { "creator profiles come before publications",
            u"/community/creator/u9"_s,
            u"creator-profile"_s,
            u"CreatorProfileScreen"_s,
            { { u"userId"_s, u"u9"_s } } },
        RouteCase { "a publication", u"/community/x1"_s, u"community-detail"_s, u"CommunityDetailScreen"_s, { { u"id"_s, u"x1"_s } } },
        RouteCase {
            "quick-access settings show the home-screen settings", u"/settings/quick-access"_s, u"quick-access-settings"_s, u"HomeScreenSettingsScreen"_s, {} },
        RouteCase { "courses browse in their mode", u"/courses"_s, u"courses"_s, u"CategoriesBrowseScreen"_s, { { u"mode"_s, u"courses"_s } } },
        RouteCase { "a clip keeps its query",
            u"/clip?url=https%3A%2F%2Fexample.org&z=1"_s,
            u"clip"_s,
            u"ClipImportScreen"_s,
            { { u"url"_s, u"https://example.org"_s }, { u"z"_s, u"1"_s }, { u"title"_s, none() } } },
        RouteCase { "the craving wizard", u"/craving"_s, u"craving"_s, u"CravingScreen"_s, {} },
        RouteCase { "the barcode scanner", u"/scan-barcode"_s, u"barcode-scanner"_s, u"BarcodeScannerScreen"_s, {} },
        RouteCase { "the printed cookbook of a scanned ISBN",
            routepaths::cookbookAddBook(u"978-0306406157"_s),
            u"cookbook-add-book"_s,
            u"CookbookIsbnScreen"_s,
            { { u"isbn"_s, u"978-0306406157"_s } } },
        RouteCase { "the grocery callback passes its code, error and state",
            u"/kroger-callback?code=c%2B1&state=s9"_s,
            u"kroger-callback"_s,
            u"KrogerCallbackScreen"_s,
            { { u"code"_s, u"c+1"_s }, { u"error"_s, none() }, { u"state"_s, u"s9"_s } } },
        RouteCase { "the FAQ lists everything", u"/faq"_s, u"faq"_s, u"FaqScreen"_s, { { u"howTo"_s, none() } } },
        RouteCase { "the FAQ opens one how-to alone", u"/faq?howTo=pantry"_s, u"faq"_s, u"FaqScreen"_s, { { u"howTo"_s, u"pantry"_s } } },
        RouteCase { "a trailing slash is ignored", u"/shopping/"_s, u"shopping"_s, u"ShoppingScreen"_s, {} },
        RouteCase { "the fragment is not part of the path", u"/search?q=soup#top"_s, u"search"_s, u"SearchScreen"_s, { { u"q"_s, u"soup"_s } } }));

// An unmatched location gives an empty optional, not a fallback screen. An id may not be empty,
// neither at the end ("/recipe/") nor in the middle ("/recipe//edit"); the leading slash is
// required, and letter case counts, so "/Shopping" is not "/shopping".
TEST(RouteTable, NoRouteForUnknownOrEmptySegments)
{
    for (const QString &location : { u"/nowhere"_s, u"/recipe/"_s, u"/recipe//edit"_s, u"recipe/r1"_s, u"/Shopping"_s }) {
        EXPECT_FALSE(RouteTable::standard().match(location)) << location.toStdString();
    }
}

// The six top-level routes of the window, the import preview's, the craving wizard's, the barcode
// scanner's and the onboarding book's.
TEST(RouteTable, ElevenTopLevelRoutesThenTheShells)
{
    const QList<RouteDefinition> &routes = RouteTable::standard().routes();
    // Adding or removing a route means changing this number, and the boundary of 11 in the loop as
    // well if the route belongs to the root navigator.
    ASSERT_EQ(routes.size(), 61);
    QSet<QString> names;
    for (qsizetype i = 0; i < routes.size(); ++i) {
        // The position in the table decides the expected navigator: indexes 0 to 10 are root
        // routes and 11 to 60 shell routes. A root route added among the shell ones fails here
        // even when its own definition is right.
        EXPECT_EQ(routes[i].navigator, i < 11 ? RouteNavigator::Root : RouteNavigator::Shell) << routes[i].pattern.toStdString();
        names.insert(routes[i].name);
    }
    // The set swallows duplicates, so two routes sharing a name would leave it smaller than the
    // table.
    EXPECT_EQ(names.size(), routes.size()) << "route names are unique";

    QStringList noTransition;
    for (const RouteDefinition &route : routes) {
        if (route.presentation == PagePresentation::NoTransition) {
            noTransition.append(route.pattern);
        }
    }
    // The patterns were gathered in table order, so this fixes their order as well as which routes
    // appear without a transition.
    EXPECT_EQ(noTransition, (QStringList { u"/onboarding"_s, u"/"_s, u"/shopping"_s, u"/cookbooks"_s, u"/planner"_s, u"/more"_s, u"/community"_s }));
    for (const QString &location : { u"/clip"_s, u"/craving"_s, u"/scan-barcode"_s, u"/publish-recipe"_s }) {
        EXPECT_EQ(RouteTable::standard().match(location)->route->presentation, PagePresentation::FullScreenDialog) << location.toStdString();
    }
}

// The builders encode an id before placing it in a path or query, so that its characters can't be
// taken for the location's own separators.
TEST(RoutePaths, IdsArePercentEncoded)
{
    // Unencoded, the slash would start another segment, the question mark a query and the number
    // sign a fragment, and the route would see the id "a" at most.
    EXPECT_EQ(routepaths::recipe(u"a/b?c#d e"_s), u"/recipe/a%2Fb%3Fc%23d%20e"_s);
    // The servings become a query parameter, and the call above shows that the parameter is left
    // out when none are given.
    EXPECT_EQ(routepaths::recipe(u"r1"_s, 4), u"/recipe/r1?servings=4"_s);
    EXPECT_EQ(routepaths::recipeEdit(u"x/y"_s), u"/recipe/x%2Fy/edit"_s);
    EXPECT_EQ(routepaths::recipeEnhance(u"x/y"_s), u"/recipe/x%2Fy/enhance"_s);
    EXPECT_EQ(routepaths::newRecipe(u"my book"_s), u"/cookbook/my%20book/new-recipe"_s);
    // Letters outside ASCII are encoded by their UTF-8 bytes, so this one character becomes two
    // escapes.
    EXPECT_EQ(routepaths::cookbookEdit(u"é"_s), u"/cookbook/%C3%A9/edit"_s);
    EXPECT_EQ(routepaths::communityRecipe(u"p 1"_s, u"3"_s), u"/community/p%201/recipe/3"_s);
    EXPECT_EQ(routepaths::creatorProfile(u"u+1"_s), u"/community/creator/u%2B1"_s);
    // These marks have no meaning as separators within a segment and stay readable. A change of
    // the encoder that escapes them would alter the links built here, even if they still matched.
    EXPECT_EQ(routepaths::shareViewer(u"it's(ok)!*~"_s), u"/s/it's(ok)!*~"_s);
    EXPECT_EQ(routepaths::familyJoin(u"a&b"_s), u"/family/join/a%26b"_s);
    // A scanned code is outside text: one query value, whatever it holds.
    EXPECT_EQ(routepaths::cookbookAddBook(u"978 0&x=1#y"_s), u"/cookbooks/add-book?isbn=978%200%26x%3D1%23y"_s);

    // A built path reaches its route with the id as it was.
    const std::optional<RouteMatch> match = RouteTable::standard().match(routepaths::recipeEdit(u"a/b?c"_s));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->route->name, u"recipe-edit"_s);
    EXPECT_EQ(match->screen.arguments.value(u"id"_s), u"a/b?c"_s);
}

// Checks the built text and then the match, because an encoding mistake could be hidden if builder
// and matcher both made it.
TEST(RoutePaths, ThePublishWizardsQueryKeepsEveryIdWhole)
{
    // With no ids there is no question mark either; ids that aren't given are left out of the
    // query.
    EXPECT_EQ(routepaths::communityPublish(), u"/community/publish"_s);
    EXPECT_EQ(routepaths::communityPublish({ .recipe = u"r/1"_s }), u"/community/publish?recipe=r%2F1"_s);
    // The republish id is shaped like a second parameter on purpose. Encoded as "x%26cookbook%3Dy"
    // it can't compete with the real cookbook parameter that follows it, and both come back whole
    // below.
    const QString location = routepaths::communityPublish({ .republish = u"x&cookbook=y"_s, .cookbook = u"c 1"_s });
    EXPECT_EQ(location, u"/community/publish?republish=x%26cookbook%3Dy&cookbook=c%201"_s);
    const std::optional<RouteMatch> match = RouteTable::standard().match(location);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->screen.arguments.value(u"republish"_s), u"x&cookbook=y"_s);
    EXPECT_EQ(match->screen.arguments.value(u"cookbook"_s), u"c 1"_s);

    // The single-recipe wizard above the shell takes the recipe alone.
    const QString single = routepaths::publishRecipe(u"a&cookbook=b/c"_s);
    EXPECT_EQ(single, u"/publish-recipe?recipe=a%26cookbook%3Db%2Fc"_s);
    const std::optional<RouteMatch> picked = RouteTable::standard().match(single);
    ASSERT_TRUE(picked);
    // A route of its own, but the same screen as the wizard in the shell, so both must pass the
    // recipe under the same argument name.
    EXPECT_EQ(picked->screen.screen, u"CommunityPublishScreen"_s);
    EXPECT_EQ(picked->screen.arguments.value(u"recipe"_s), u"a&cookbook=b/c"_s);
}

// The path alone decides, with the query set aside first: "new-recipe?x=1" still counts as an
// editor, whereas "/search?q=/edit" doesn't, though its text ends like one. A recipe that is only
// being read isn't immersive.
TEST(RouteTable, EditorsAreImmersive)
{
    EXPECT_TRUE(isImmersiveLocation(u"/recipe/r1/edit"_s));
    EXPECT_TRUE(isImmersiveLocation(u"/cookbook/c1/edit"_s));
    EXPECT_TRUE(isImmersiveLocation(u"/cookbook/c1/new-recipe?x=1"_s));
    EXPECT_FALSE(isImmersiveLocation(u"/recipe/r1"_s));
    EXPECT_FALSE(isImmersiveLocation(u"/search?q=/edit"_s));
}

} // namespace
} // namespace bw
