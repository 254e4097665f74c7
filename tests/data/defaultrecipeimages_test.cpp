/*
 * Checks that each starter recipe id leads to a picture that can be read from the assets, and that
 * other ids lead to none.
 */
#include "app/data/defaultrecipeimages.h"

#include "app/data/defaultrecipedata.h"
#include "app/platform/assets.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

TEST(DefaultRecipeImagesTest, EveryStarterRecipeHasAShippedPicture)
{
    QSet<QString> paths;
    for (const DefaultRecipeData &recipe : defaultRecipes()) {
        SCOPED_TRACE(recipe.id.toStdString());
        const std::optional<QString> path = defaultRecipeImageAsset(recipe.id);
        ASSERT_TRUE(path.has_value());
        EXPECT_TRUE(path->startsWith(u"assets/images/default_recipes/"));
        const std::optional<QByteArray> bytes = assets::readBytes(*path);
        ASSERT_TRUE(bytes.has_value());
        // The eight-byte signature that opens a PNG file, so the content is checked and not just
        // the name.
        EXPECT_TRUE(bytes->startsWith("\x89PNG\r\n\x1a\n"));
        paths.insert(*path);
    }
    // Thirteen distinct paths for thirteen recipes: no two share a picture.
    EXPECT_EQ(paths.size(), 13);
}

TEST(DefaultRecipeImagesTest, NamesFilesAfterTheDishNotAlwaysTheId)
{
    // Dropping "default_" would give gnocchi_soup.png, so the path cannot be derived from the id.
    EXPECT_EQ(defaultRecipeImageAsset(u"default_gnocchi_soup"), u"assets/images/default_recipes/chicken_gnocchi.png"_s);
    EXPECT_EQ(defaultRecipeImageAsset(u"default_carbonara"), u"assets/images/default_recipes/carbonara.png"_s);
}

TEST(DefaultRecipeImagesTest, KnowsOnlyTheExactStarterIds)
{
    for (QStringView id : { u"carbonara", u"gnocchi_soup", u"DEFAULT_CARBONARA", u" default_carbonara", u"default_", u"" }) {
        SCOPED_TRACE(id.toString().toStdString());
        EXPECT_EQ(defaultRecipeImageAsset(id), std::nullopt);
    }
}

} // namespace
} // namespace bw
