/*
 * Checks the request that opens the bulk sheet: it carries the cookbook passed in, fixed desktop
 * size limits, and an open action that exists only when a router was given. The action is called
 * against a live router and again after that router is destroyed, so it has to notice the router's
 * end instead of using a bare pointer.
 */
#include "app/ui/widgets/nutrition/bulk/bulknutrition.h"

#include "app/router/router.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace bw;
using namespace bw::nutrition;

TEST(BulkNutritionSheetRequest, TheSheetOpensWithItsSizeAndAnOpenActionOnlyWithARouter)
{
    const Cookbook soups(Cookbook::Fields { .id = u"soups"_s, .name = u"Soups"_s });
    const BulkNutritionSheetRequest alone = bulkNutritionSheetRequest(soups, nullptr);
    EXPECT_FALSE(alone.openRecipe);
    EXPECT_EQ(alone.cookbook, soups);
    EXPECT_EQ(alone.sheetOptions.value(u"desktopMaxWidth"_s).toDouble(), 520);
    EXPECT_EQ(alone.sheetOptions.value(u"desktopMaxHeight"_s).toDouble(), 680);

    auto router = std::make_unique<Router>(u"/cookbooks"_s);
    const BulkNutritionSheetRequest library = bulkNutritionSheetRequest(std::nullopt, router.get());
    EXPECT_FALSE(library.cookbook.has_value());
    ASSERT_TRUE(library.openRecipe);
    // The id is one path segment.
    library.openRecipe(u"a/b c"_s);
    EXPECT_EQ(router->location(), u"/recipe/a%2Fb%20c"_s);
    // A router gone with its page is not touched.
    router.reset();
    library.openRecipe(u"r1"_s);
}
