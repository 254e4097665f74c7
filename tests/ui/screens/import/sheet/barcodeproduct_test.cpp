/*
 * Checks how a scanned product becomes a recipe for the import preview. The serving text is first
 * read as a weight, that weight scales the nutrition values given per 100 g, and name and brand
 * are joined into a title. The last test runs the whole conversion, once with a partly filled
 * product and once with an empty one. All functions work on plain values, so nothing has to be set
 * up beyond the English texts.
 */
#include "app/l10n/applocalizations.h"
#include "app/ui/screens/import/sheet/barcodeproduct.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::barcode {
namespace {

TEST(ServingWeight, ReadsTheWeightOfOneServing)
{
    // Volumes count as the same number of grams per millilitre, so 0.5 l gives 500. A comma before
    // three digits groups thousands, "1,500 g" being 1500, but in "1,5 kg" it is a decimal sign. A
    // point is a decimal sign in "1.250 g", which gives 1.25. The unit must be a whole word, so
    // "30 grains" has no weight, and neither has a zero amount.
    const QList<std::pair<std::optional<QString>, std::optional<double>>> cases = {
        { u"1 cup (240 ml)"_s, 240 },
        { u"2 biscuits (25g)"_s, 25 },
        { u"1,5 kg"_s, 1500 },
        { u"1,500 g"_s, 1500 },
        { u"1.250 g"_s, 1.25 },
        { u"0.5 l"_s, 500 },
        { u"30 g"_s, 30 },
        { u"2 l"_s, 2000 },
        { u"500 mg"_s, 0.5 },
        { u"3 dl"_s, 300 },
        { u"25 CL"_s, 250 },
        { u"1 стакан (200 мл)"_s, 200 },
        { u"30 grains"_s, std::nullopt },
        { u"1 portion"_s, std::nullopt },
        { u"0 g"_s, std::nullopt },
        { std::nullopt, std::nullopt },
        // A bracketed part wins over the text around it.
        { u"100 g (2 pieces, 50 g)"_s, 50 },
        { QString(101, u'g'), std::nullopt },
    };
    for (const auto &[text, grams] : cases) {
        const std::optional<double> weight = servingWeight(text);
        // Stops at a mismatch, so the weight is read below only when there is one.
        ASSERT_EQ(weight.has_value(), grams.has_value()) << text.value_or(u"(none)"_s).toStdString();
        if (grams) {
            EXPECT_DOUBLE_EQ(*weight, *grams) << text->toStdString();
        }
    }
}

TEST(ProductNutrition, ScalesTheValuesPer100GramsToOneServing)
{
    ProductInfo product;
    product.servingSize = u" 30 g "_s;
    // One serving of 30 g scales by 0.3: 520 becomes 156, 30.5 becomes 9.15, and 6.667 becomes
    // 2.0001, which is rounded to 2.
    product.nutritionPer100g = NutritionPer100g { .calories = 520, .protein = 6.667, .fat = 30.5 };
    const std::optional<ProductNutrition> nutrition = productNutrition(product);
    ASSERT_TRUE(nutrition);
    EXPECT_EQ(nutrition->servings, u"1 (30 g)"_s);
    const Json json = *parseJson(nutrition->json).value;
    EXPECT_DOUBLE_EQ(json["calories"].get<double>(), 156);
    EXPECT_DOUBLE_EQ(json["fat"].get<double>(), 9.15);
    EXPECT_DOUBLE_EQ(json["protein"].get<double>(), 2);
    // A value the product does not give is left out, not written as zero.
    EXPECT_FALSE(json.contains("sugar"));
    EXPECT_EQ(json["servingSize"].get<std::string>(), "30 g");
    EXPECT_EQ(json["calculatedServings"].get<int>(), 1);

    product.servingSize = u"1 portion"_s;
    // A serving without a readable weight falls back to 100 g.
    EXPECT_EQ(productNutrition(product)->servings, u"1 (100 g)"_s);

    // A present but empty set of values is treated like a missing one.
    product.nutritionPer100g = NutritionPer100g {};
    EXPECT_FALSE(productNutrition(product));
    product.nutritionPer100g.reset();
    EXPECT_FALSE(productNutrition(product));
}

TEST(ProductName, PutsTheBrandInFrontUnlessTheNameCarriesIt)
{
    // Only the brand's part before the first comma is used. Its first word in the name is enough
    // to leave the brand out, so "Acme Best Spread" stays as it is, but "Acme's" is a different
    // word. Case, accents and hyphens do not matter: "cafe ole" is found in "Café-Olé". Blank
    // parts count as missing.
    const auto nameOf = [](std::optional<QString> name, std::optional<QString> brand) {
        ProductInfo product;
        product.name = std::move(name);
        product.brand = std::move(brand);
        return productName(product);
    };
    EXPECT_EQ(nameOf(u"Chocolate Spread"_s, u"Acme Foods, Acme Group"_s), u"Acme Foods Chocolate Spread"_s);
    EXPECT_EQ(nameOf(u"Acme Best Spread"_s, u"Acme Foods"_s), u"Acme Best Spread"_s);
    EXPECT_EQ(nameOf(u"Acme's Best Spread"_s, u"Acme Foods"_s), u"Acme Foods Acme's Best Spread"_s);
    EXPECT_EQ(nameOf(u"Crème brûlée by Café-Olé"_s, u"cafe ole"_s), u"Crème brûlée by Café-Olé"_s);
    EXPECT_EQ(nameOf(u"  Oats  "_s, std::nullopt), u"Oats"_s);
    EXPECT_EQ(nameOf(std::nullopt, u" Acme , Other"_s), u"Acme"_s);
    EXPECT_EQ(nameOf(u" "_s, u","_s), std::nullopt);
}

TEST(ProductRecipe, MakesThePreviewsRecipe)
{
    const std::unique_ptr<AppLocalizations> texts = lookupAppLocalizations(u"en");
    // The name is left unset on purpose, so the title has to come from the brand.
    ProductInfo product;
    product.brand = u"Acme"_s;
    product.imageUrl = u"https://images.example/p.jpg"_s;
    product.ingredients = QStringList { u"sugar"_s, u"cocoa"_s };
    product.servingSize = u"2 tbsp"_s;
    const ImportedRecipe recipe = productRecipe(product, *texts);
    EXPECT_EQ(recipe.title(), u"Acme"_s);
    EXPECT_EQ(recipe.description(), u"Scanned product from Acme"_s);
    EXPECT_EQ(recipe.imageUrl(), u"https://images.example/p.jpg"_s);
    EXPECT_EQ(recipe.servings(), u"2 tbsp"_s);
    EXPECT_EQ(recipe.ingredients(), (QStringList { u"sugar"_s, u"cocoa"_s }));
    EXPECT_TRUE(recipe.instructions().isEmpty());
    EXPECT_EQ(recipe.nutritionJson(), std::nullopt);

    // An empty product still gets a title, but no description, as there is no brand to mention.
    const ImportedRecipe unknown = productRecipe(ProductInfo {}, *texts);
    EXPECT_EQ(unknown.title(), u"Unknown Product"_s);
    EXPECT_EQ(unknown.description(), std::nullopt);
}

} // namespace
} // namespace bw::barcode
