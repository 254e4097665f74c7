/*
 * Checks that the line under a search result joins cookbook name, total time and servings with
 * middle dots, leaving out whatever is absent.
 */
#include "app/ui/widgets/recipecards/searchtexts.h"

#include "tests/support/englishcatalogue.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(SearchMetaLine, NamesTheCookbookOnlyInALibraryOfSeveral)
{
    const QHash<QString, QString> one { { u"starter"_s, u"My Recipes"_s } };
    const QHash<QString, QString> two { { u"starter"_s, u"My Recipes"_s }, { u"soups"_s, u"Soups"_s } };
    const RecipeSummary timed { .prepTimeMinutes = 10, .cookTimeMinutes = 20, .servings = u"4"_s };
    const RecipeSummary bare;

    // Preparation and cooking are added, 10 + 20 = 30 min; "My Recipes" is found but dropped
    // because the map has one entry.
    EXPECT_EQ(searchMetaLine(test::englishCatalogue(), u"starter"_s, timed, one), u"30 min \u00B7 4 servings"_s);
    EXPECT_EQ(searchMetaLine(test::englishCatalogue(), u"starter"_s, bare, one), QString());
    EXPECT_EQ(searchMetaLine(test::englishCatalogue(), u"soups"_s, timed, two), u"Soups \u00B7 30 min \u00B7 4 servings"_s);
    // With neither times nor servings the name stands alone, without a trailing dot.
    EXPECT_EQ(searchMetaLine(test::englishCatalogue(), u"soups"_s, bare, two), u"Soups"_s);
    // A recipe whose cookbook is not among them has no name to show.
    EXPECT_EQ(searchMetaLine(test::englishCatalogue(), u"gone"_s, timed, two), u"30 min \u00B7 4 servings"_s);
}

} // namespace
} // namespace bw
