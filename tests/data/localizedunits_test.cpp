/*
 * Checks that unit words and aisle keys turn into the English catalogue's texts, and that text
 * without a match comes back unchanged. Each table row names its expected text as a pointer to a
 * catalogue member, and the loops call it on the same AppLocalizationsEn object the tested class
 * was built with, so a changed wording needs no change here. A null pointer makes the input itself
 * the expected result. The last test takes the list of built-in aisles and asks for a name for
 * each id, which ties the list to the names.
 */
#include "app/data/localizedunits.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace bw {
namespace {

using Message = QString (AppLocalizations::*)() const;

struct UnitCase
{
    QString unit;
    double amount;
    Message expected; // null: the unit comes back unchanged
};

// The amount matters only for units with two forms: "cup" gives unitCup at 1 and unitCups at 0,
// 0.5 and 2. A plural typed by the user stays plural, so "cups" with 1 still gives unitCups. Case
// and surrounding blanks do not hinder a match, as "\tFL OZ\n" shows.
TEST(LocalizedUnitsTest, LocalizeUnitPicksThePluralUnlessTheAmountIsOne)
{
    const AppLocalizationsEn english;
    const LocalizedUnits units(english);
    // NaN is unequal to every number, so it is not "one" and has to end at the plural.
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
    const UnitCase cases[] = {
        { u"Cup"_s, 2, &AppLocalizations::unitCups },
        { u"Cup"_s, 1, &AppLocalizations::unitCup },
        { u"cup"_s, 0.5, &AppLocalizations::unitCups },
        { u"cup"_s, 0, &AppLocalizations::unitCups },
        { u"cup"_s, notANumber, &AppLocalizations::unitCups },
        { u"cups"_s, 1, &AppLocalizations::unitCups },
        { u"tbsp"_s, 1, &AppLocalizations::unitTablespoonAbbrev },
        { u"Tablespoon"_s, 3, &AppLocalizations::unitTablespoonAbbrev },
        { u" ml "_s, 2, &AppLocalizations::unitMilliliterAbbrev },
        { u"\tFL OZ\n"_s, 8, &AppLocalizations::unitFluidOunceAbbrev },
        { u"lbs"_s, 1, &AppLocalizations::unitPoundAbbrev },
        { u"in"_s, 1, &AppLocalizations::unitInch },
        { u"inch"_s, 2, &AppLocalizations::unitInches },
        { u"Clove"_s, 3, &AppLocalizations::unitCloves },
        { u"slice"_s, 1, &AppLocalizations::unitSlice },
        { u"pieces"_s, 1, &AppLocalizations::unitPieces },
        { u"pkg"_s, 2, &AppLocalizations::unitPackage },
        { u"small"_s, 2, &AppLocalizations::unitSmall },
        // Unknown units come back exactly, blanks and capitals included.
        { u" Handful "_s, 2, nullptr },
        { u"fl. oz"_s, 2, nullptr },
        { u""_s, 1, nullptr },
    };
    for (const UnitCase &testCase : cases) {
        // The quotes make leading and trailing blanks of the unit visible when a case fails.
        SCOPED_TRACE(testing::Message() << '"' << testCase.unit.toStdString() << "\" " << testCase.amount);
        // The parentheses around the member access are needed, because a call binds tighter than
        // ".*".
        const QString expected = testCase.expected ? (english.*testCase.expected)() : testCase.unit;
        EXPECT_EQ(units.localizeUnit(testCase.unit, testCase.amount), expected);
    }
}

struct AisleCase
{
    QString key;
    // Null has the same meaning as in UnitCase: the key comes back as it was given.
    Message expected;
};

// Unlike units, aisle keys are neither trimmed nor lower-cased: "Produce", " produce" and
// "cannedgoods" all miss and come back unchanged.
TEST(LocalizedDefaultsTest, NamesEveryBuiltInAisleByItsExactKey)
{
    const AppLocalizationsEn english;
    const LocalizedDefaults defaults(english);
    const AisleCase cases[] = {
        { u"produce"_s, &AppLocalizations::shoppingProduce },
        { u"dairy"_s, &AppLocalizations::shoppingDairy },
        { u"meat"_s, &AppLocalizations::shoppingMeat },
        { u"seafood"_s, &AppLocalizations::shoppingSeafood },
        { u"deli"_s, &AppLocalizations::shoppingDeli },
        { u"bakery"_s, &AppLocalizations::shoppingBakery },
        { u"frozen"_s, &AppLocalizations::shoppingFrozen },
        { u"pantry"_s, &AppLocalizations::shoppingPantry },
        { u"cannedGoods"_s, &AppLocalizations::shoppingCannedGoods },
        { u"condiments"_s, &AppLocalizations::shoppingCondiments },
        { u"spices"_s, &AppLocalizations::shoppingSpices },
        { u"grainsAndPasta"_s, &AppLocalizations::shoppingGrainsAndPasta },
        { u"cookingAndBaking"_s, &AppLocalizations::shoppingCookingAndBaking },
        { u"breakfastCereal"_s, &AppLocalizations::shoppingBreakfastCereal },
        { u"snacks"_s, &AppLocalizations::shoppingSnacks },
        { u"beverages"_s, &AppLocalizations::shoppingBeverages },
        { u"beerWineSpirits"_s, &AppLocalizations::shoppingBeerWineSpirits },
        { u"international"_s, &AppLocalizations::shoppingInternational },
        { u"baby"_s, &AppLocalizations::shoppingBaby },
        { u"pet"_s, &AppLocalizations::shoppingPet },
        { u"household"_s, &AppLocalizations::shoppingHousehold },
        { u"personalCare"_s, &AppLocalizations::shoppingPersonalCare },
        { u"other"_s, &AppLocalizations::shoppingOther },
        { u"Produce"_s, nullptr },
        { u" produce"_s, nullptr },
        { u"cannedgoods"_s, nullptr },
        { u"Costco run"_s, nullptr },
    };
    for (const AisleCase &testCase : cases) {
        SCOPED_TRACE(testCase.key.toStdString());
        const QString expected = testCase.expected ? (english.*testCase.expected)() : testCase.key;
        EXPECT_EQ(defaults.getShoppingCategoryDisplayName(testCase.key), expected);
    }
}

TEST(LocalizedDefaultsTest, SortedShoppingCategoriesListsThe23AislesByTheirOrder)
{
    const QList<ShoppingCategoryData> aisles = LocalizedDefaults::sortedShoppingCategories();
    // This has to stop the test on failure, since first(), at(21) and last() below need the
    // entries to be there.
    ASSERT_EQ(aisles.size(), 23);
    // Neighbours with an equal sortOrder would pass too; only a falling order fails.
    EXPECT_TRUE(
        std::is_sorted(aisles.begin(), aisles.end(), [](const ShoppingCategoryData &a, const ShoppingCategoryData &b) { return a.sortOrder < b.sortOrder; }));
    EXPECT_EQ(aisles.first().id, u"produce");
    // Index 21 is the last but one of 23, so pantry comes directly before "other".
    EXPECT_EQ(aisles.at(21).id, u"pantry");
    EXPECT_EQ(aisles.last().id, u"other");
    EXPECT_EQ(aisles.last().sortOrder, 99);
    // Every listed aisle has a name of its own.
    const AppLocalizationsEn english;
    const LocalizedDefaults defaults(english);
    for (const ShoppingCategoryData &aisle : aisles) {
        SCOPED_TRACE(aisle.id.toString().toStdString());
        // An unknown key comes back unchanged, so getting the id back would mean that a listed
        // aisle has no name.
        EXPECT_NE(defaults.getShoppingCategoryDisplayName(aisle.id.toString()), aisle.id.toString());
    }
}

} // namespace
} // namespace bw
