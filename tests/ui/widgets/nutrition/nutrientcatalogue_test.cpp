/*
 * Checks the table of nutrients, the lookup by key, the localized names and the format of amounts.
 * The table carries its own English labels, while the localized functions take theirs from the
 * message catalogue, so the two can differ for one key. A key unknown to the table gives a null
 * pointer from the lookup, but comes back unchanged as a localized label.
 */
#include "app/ui/widgets/nutrition/nutrientcatalogue.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace bw;
using namespace bw::nutrition;

namespace {

// Built on the first call and kept for the rest of the run, so the reference stays valid across
// tests.
const AppLocalizations &englishCatalogue()
{
    static const std::unique_ptr<AppLocalizations> catalogue = lookupAppLocalizations(u"en");
    return *catalogue;
}

} // namespace

TEST(NutrientCatalogue, ListsEveryNutrientButWaterOnceInItsFieldsOrderOfDisplay)
{
    const auto rows = nutrientCatalogue();
    // Stops the test here on a wrong size, since the lines below index into the rows.
    ASSERT_EQ(rows.size(), 34U);
    EXPECT_EQ(rows.front().key, u"calories");
    EXPECT_EQ(rows[11].key, u"sodium");
    EXPECT_EQ(rows.back().key, u"choline");
    for (const NutrientInfo &row : rows) {
        // Each key is the JSON key of the field it reads.
        EXPECT_EQ(NutritionData::keyOf(row.nutrient), row.key) << row.key.toString().toStdString();
    }
    const NutrientInfo *fiber = getNutrientInfo(u"fiber");
    ASSERT_NE(fiber, nullptr);
    EXPECT_EQ(fiber->label, u"Dietary Fiber");
    EXPECT_EQ(fiber->dailyValue, 28);
    EXPECT_TRUE(fiber->isSub);
    EXPECT_FALSE(getNutrientInfo(u"transFat")->dailyValue.has_value());
    EXPECT_EQ(getNutrientInfo(u"selenium")->unit, u"mcg");
    EXPECT_EQ(getNutrientInfo(u"vitaminA")->category, u"Vitamins");
    EXPECT_EQ(getNutrientInfo(u"water"), nullptr);
    // Keys match by exact case.
    EXPECT_EQ(getNutrientInfo(u"Calories"), nullptr);
}

TEST(NutrientCatalogue, LabelsAndCategoriesComeFromTheMessages)
{
    const AppLocalizations &en = englishCatalogue();
    // The message says "Fiber" where the table's own label is "Dietary Fiber".
    EXPECT_EQ(localizedNutrientLabel(u"fiber", en), u"Fiber"_s);
    EXPECT_EQ(localizedNutrientLabel(u"vitaminB1", en), u"Thiamin (B1)"_s);
    EXPECT_EQ(localizedNutrientLabel(u"water", en), u"water"_s);
    const std::unique_ptr<AppLocalizations> german = lookupAppLocalizations(u"de");
    // Compared with the message itself, so rewording the translation does not break the test.
    EXPECT_EQ(localizedNutrientLabel(u"sodium", *german), german->nutrientSodium());
    EXPECT_EQ(localizedNutrientCategory(u"Minerals", en), u"Minerals"_s);
    // A category without a message is returned as it was given, like the "water" label above.
    EXPECT_EQ(localizedNutrientCategory(u"Other", en), u"Other"_s);
}

struct AmountCase
{
    double amount;
    const char16_t *text;
};

class NutrientAmount : public testing::TestWithParam<AmountCase>
{
};

TEST_P(NutrientAmount, HasOneDecimalBelowTenElseNone)
{
    EXPECT_EQ(formatNutrientAmount(GetParam().amount), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Amounts,
    NutrientAmount,
    testing::Values(AmountCase { 2.46, u"2.5" },
        AmountCase { 9.96, u"10" },
        AmountCase { 0.04, u"0" },
        AmountCase { 3.0, u"3" },
        AmountCase { 12.6, u"13" },
        AmountCase { 250, u"250" },
        // Halves go away from zero.
        AmountCase { 12.5, u"13" },
        AmountCase { 0.25, u"0.3" },
        AmountCase { -0.04, u"0" },
        AmountCase { 0, u"0" }));
