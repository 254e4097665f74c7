/*
 * Checks which ingredient lines count as having no calories, and for what reason. Each test hands
 * a table of lines to expectReasons, which asks zeroCalorieReasonOf about each one and compares
 * the answer with the expected reason or with Counted. The tables set near twins side by side, one
 * zeroed and one counted, so that a rule made wider or narrower fails on a named line. The rows
 * share no state and can be added in any order.
 */
#include "app/services/nutrition/zerocalorie.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::nutrition {
namespace {

// One ingredient line and its expected reason. An empty {} gives no amount, an empty unit or empty
// notes, depending on its place in the row.
struct Case
{
    QString name;
    std::optional<QString> amount;
    QString unit;
    QString notes;
    std::optional<ZeroCalorieReason> reason;
};

// Uses expectations, not assertions, so one run reports all the rows that fail and not just the
// first.
void expectReasons(const std::vector<Case> &cases)
{
    for (const Case &c : cases) {
        // The name is passed apart from the amount, unit and notes. A phrase such as "to taste"
        // may stand in any of the texts, and the tables try it in several.
        const auto reason = zeroCalorieReasonOf({ c.amount, c.unit, c.notes }, c.name);
        EXPECT_EQ(reason, c.reason) << c.name.toStdString() << " / " << c.amount.value_or(u"-"_s).toStdString() << " / " << c.unit.toStdString() << " / "
                                    << c.notes.toStdString() << ": " << (reason ? nameOf(*reason).toString().toStdString() : "counted");
    }
}

constexpr auto Bones = ZeroCalorieReason::Bones;
constexpr auto Water = ZeroCalorieReason::Water;
constexpr auto NotEaten = ZeroCalorieReason::NotEaten;
constexpr auto ToTaste = ZeroCalorieReason::ToTaste;
constexpr auto Seasoning = ZeroCalorieReason::Seasoning;
// An empty optional: no reason applies, so the food's calories are counted. It is not one of the
// enum's values.
constexpr std::optional<ZeroCalorieReason> Counted;

TEST(ZeroCalorie, BonesAreForStockButCutsWithBonesAreMeat)
{
    // The word "bone" alone decides nothing. "chicken bones" is zeroed while "bone-in chicken
    // thighs" and "T-bone steaks" are meat. "beef bones for broth" is counted although "chicken
    // carcass for stock" is not, so take care when changing how such endings are read.
    expectReasons({
        { u"chicken bones"_s, u"2"_s, u"lb"_s, {}, Bones },
        { u"bone-in chicken thighs"_s, u"4"_s, {}, {}, Counted },
        { u"boneless chicken"_s, u"1"_s, u"lb"_s, {}, Counted },
        { u"beef bones for broth"_s, u"2"_s, u"lb"_s, {}, Counted },
        { u"chicken carcass for stock"_s, u"1"_s, {}, {}, Bones },
        { u"2 T-bone steaks"_s, {}, {}, {}, Counted },
        { u"T-bone steaks"_s, u"2"_s, {}, {}, Counted },
        { u"t bone steak"_s, u"1"_s, {}, {}, Counted },
        // Bones come first where a seasoning rule holds as well.
        { u"ham bone, to taste"_s, {}, {}, {}, Bones },
    });
}

TEST(ZeroCalorie, WaterIsWaterOnlyInWaterWords)
{
    // "rose water" does get a zero, but as NotEaten and not as Water, so the reason matters here
    // and not just the result. "club soda" is water while plain "soda" is counted.
    expectReasons({
        { u"cold water"_s, u"1"_s, u"cup"_s, {}, Water },
        { u"ice cubes"_s, u"2"_s, u"cups"_s, {}, Water },
        { u"club soda"_s, u"1"_s, u"cup"_s, {}, Water },
        { u"water chestnuts"_s, u"1"_s, u"can"_s, {}, Counted },
        { u"soda"_s, u"1"_s, u"cup"_s, {}, Counted },
        { u"rose water"_s, u"1"_s, u"tsp"_s, {}, NotEaten },
    });
}

TEST(ZeroCalorie, ToolsAndWrappersAreNotEatenButTheFoodBesideThemIs)
{
    // A tool or wrapper is zeroed when it is the ingredient itself and counted when a food stands
    // beside it: "bamboo skewers" against "chicken skewers". The last three rows keep their zero
    // even with a food word, as "olive oil cooking spray" does.
    expectReasons({
        { u"wooden skewers (soaked)"_s, u"8"_s, {}, {}, NotEaten },
        { u"bamboo skewers"_s, u"8"_s, {}, {}, NotEaten },
        { u"banana leaves"_s, u"2"_s, {}, {}, NotEaten },
        { u"parchment paper"_s, {}, {}, {}, NotEaten },
        { u"chicken skewers"_s, u"12"_s, {}, {}, Counted },
        { u"cedar plank salmon"_s, u"1"_s, u"lb"_s, {}, Counted },
        { u"charcoal grilled chicken"_s, u"1"_s, u"lb"_s, {}, Counted },
        { u"fish wrapped in banana leaves"_s, u"4"_s, {}, {}, Counted },
        // The other groups are not eaten beside any food.
        { u"red food coloring"_s, u"2"_s, u"drops"_s, {}, NotEaten },
        { u"olive oil cooking spray"_s, {}, {}, {}, NotEaten },
        { u"liquid smoke"_s, u"1"_s, u"tsp"_s, {}, NotEaten },
    });
}

TEST(ZeroCalorie, ToTasteZeroesSeasoningsButNotFoodsNamedAfterThem)
{
    // Two things must hold together: "to taste" somewhere in the line, and a seasoning as the
    // ingredient. "cumin" with 1 tsp lacks the first and "butter, to taste" the second. Names that
    // merely contain a seasoning, such as "salted butter" or "pepper jack cheese", are counted.
    expectReasons({
        { u"ground cumin"_s, {}, u"to taste"_s, {}, ToTaste },
        { u"ground cumin"_s, {}, {}, u"to taste"_s, ToTaste },
        { u"cumin"_s, u"1"_s, u"tsp"_s, {}, Counted },
        { u"salt and pepper, to taste"_s, {}, {}, {}, ToTaste },
        { u"sea salt flakes, to taste"_s, {}, {}, {}, ToTaste },
        { u"red pepper flakes, to taste"_s, {}, {}, {}, ToTaste },
        { u"garlic powder, to taste"_s, {}, {}, {}, ToTaste },
        { u"lemon pepper, to taste"_s, {}, {}, {}, ToTaste },
        { u"salted butter, to taste"_s, {}, {}, {}, Counted },
        { u"cinnamon sugar, to taste"_s, {}, {}, {}, Counted },
        { u"pepper jack cheese, to taste"_s, {}, {}, {}, Counted },
        { u"butter, to taste"_s, {}, {}, {}, Counted },
        { u"pork sausage, to taste"_s, {}, {}, {}, Counted },
    });
}

TEST(ZeroCalorie, PinchesOfSaltAndPepper)
{
    // The measure decides for salt and pepper. No amount, a blank one or a pinch gives Seasoning,
    // while 1 tsp of kosher salt is counted unless the line says it goes into pasta water or on a
    // rim. Pepper with the amount 1 and no unit is zeroed too, but 1 tsp of it is counted.
    expectReasons({
        { u"a pinch of salt"_s, {}, {}, {}, Seasoning },
        { u"salt"_s, {}, {}, {}, Seasoning },
        { u"salt"_s, u" "_s, {}, {}, Seasoning },
        { u"kosher salt"_s, u"1"_s, u"tsp"_s, {}, Counted },
        { u"kosher salt"_s, u"1"_s, u"tsp"_s, u"for the pasta water"_s, Seasoning },
        { u"coarse salt for the rim"_s, u"1"_s, u"tbsp"_s, {}, Seasoning },
        { u"sea salt"_s, u"1"_s, u"pinch"_s, {}, Seasoning },
        { u"salt"_s, u"2"_s, u"big pinch"_s, {}, Seasoning },
        { u"black pepper"_s, u"1"_s, {}, {}, Seasoning },
        { u"black pepper"_s, u"1"_s, u"tsp"_s, {}, Counted },
        { u"freshly ground black pepper (optional)"_s, u"1"_s, {}, {}, Seasoning },
        { u"dash of pepper"_s, {}, {}, {}, Seasoning },
    });
}

} // namespace
} // namespace bw::nutrition
