/*
 * Checks the helpers that turn a recipe's rows into what the recipe view shows: sections under
 * headings, ticks, the text of an ingredient line, allergen matches, cook bar steps and the
 * allergy warning. Rows are built in memory, so no database is involved. Larger sets of examples
 * are tables of cases, where a struct carries the inputs with the expected result and one
 * parameterised test runs them all. Outside the tick marks, which keep state and send a signal,
 * the checks compare returned values.
 */
#include "app/ui/screens/recipe/recipesections.h"

#include "app/data/localizedunits.h"
#include "app/l10n/applocalizations.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace bw::recipeview {
namespace {

// Leaves the notes empty, which makes the row an ordinary item. Sort order is 0 throughout, so
// grouping can only follow the order of the list.
Ingredient row(const QString &id, const QString &name, std::optional<QString> amount = std::nullopt, std::optional<QString> unit = std::nullopt)
{
    return Ingredient(
        Ingredient::Fields { .id = id, .recipeId = u"r1"_s, .sortOrder = 0, .amount = amount, .unit = unit, .name = name, .notes = std::nullopt });
}

// Differs from a row without amount and unit in its notes alone: "__header__" is what turns an
// ingredient into a heading.
Ingredient heading(const QString &id, const QString &name)
{
    return Ingredient(Ingredient::Fields {
        .id = id, .recipeId = u"r1"_s, .sortOrder = 0, .amount = std::nullopt, .unit = std::nullopt, .name = name, .notes = u"__header__"_s });
}

// Each section as its heading's id ("-" for none) and its items' ids.
QStringList shape(const QList<Section<Ingredient>> &sections)
{
    QStringList out;
    for (const Section<Ingredient> &section : sections) {
        QStringList ids;
        for (const Ingredient &item : section.items) {
            ids.append(item.id());
        }
        // A heading without items keeps its colon with nothing after it, as in "H:", so an empty
        // section stays visible in the comparison.
        out.append((section.header ? section.header->id() : u"-"_s) + u':' + ids.join(u','));
    }
    return out;
}

// Rows before the first heading form a section without one, and two headings in a row leave the
// first section empty instead of merging. An empty list gives no section at all.
TEST(RecipeSections, CutTheRowsAtEachHeading)
{
    EXPECT_EQ(shape(groupSections(
                  QList<Ingredient> { heading(u"A"_s, u"A"_s), row(u"x"_s, u"x"_s), row(u"y"_s, u"y"_s), heading(u"B"_s, u"B"_s), row(u"z"_s, u"z"_s) })),
        (QStringList { u"A:x,y"_s, u"B:z"_s }));
    EXPECT_EQ(shape(groupSections(QList<Ingredient> { row(u"x"_s, u"x"_s), heading(u"H"_s, u"H"_s), heading(u"I"_s, u"I"_s) })),
        (QStringList { u"-:x"_s, u"H:"_s, u"I:"_s }));
    EXPECT_TRUE(groupSections(QList<Ingredient> {}).isEmpty());
}

// Being done takes a heading, at least one item, and a tick on each item.
TEST(RecipeSections, AreDoneOnlyUnderAHeadingWithEveryItemTicked)
{
    // The section is copied out by auto, so it outlives the temporary list that first() refers
    // into.
    const auto headed = groupSections(QList<Ingredient> { heading(u"A"_s, u"A"_s), row(u"x"_s, u"x"_s), row(u"y"_s, u"y"_s) }).first();
    const auto bare = groupSections(QList<Ingredient> { row(u"x"_s, u"x"_s), row(u"y"_s, u"y"_s) }).first();
    const auto empty = groupSections(QList<Ingredient> { heading(u"E"_s, u"E"_s) }).first();
    // Headings and items share one set of ids. Including "E" shows that a mark on the heading
    // itself does not make an empty section done.
    const QSet<QString> ticks { u"x"_s, u"y"_s, u"E"_s };
    EXPECT_TRUE(headed.isDone(ticks));
    EXPECT_FALSE(headed.isDone({ u"x"_s }));
    EXPECT_FALSE(bare.isDone(ticks));
    EXPECT_FALSE(empty.isDone(ticks));
    // Folding looks for the heading's own id in the set. A section without a heading therefore
    // stays open, even when one of its items is marked.
    EXPECT_FALSE(bare.isFolded({ u"x"_s }));
    EXPECT_TRUE(empty.isFolded({ u"E"_s }));
}

// Marks are kept per recipe, so "x" under r1 says nothing about r2. A second toggle removes the
// mark again.
TEST(RecipeMarks, ToggleAndPublishEachChange)
{
    RecipeMarks marks;
    QSignalSpy changes(&marks, &RecipeMarks::changed);
    marks.toggle(u"r1"_s, u"x"_s);
    EXPECT_TRUE(marks.contains(u"r1"_s, u"x"_s));
    EXPECT_FALSE(marks.contains(u"r2"_s, u"x"_s));
    marks.toggle(u"r1"_s, u"x"_s);
    EXPECT_TRUE(marks.marksOf(u"r1"_s).isEmpty());
    EXPECT_EQ(changes.size(), 2);
    // Marking what is marked already publishes nothing.
    marks.ensureMarked(u"r1"_s, u"A"_s);
    marks.ensureMarked(u"r1"_s, u"A"_s);
    // Two toggles and the first ensureMarked make three signals. The repeated call adds none.
    EXPECT_EQ(changes.size(), 3);
    // The signal carries the id of the recipe whose marks changed.
    EXPECT_EQ(changes.last().first().toString(), u"r1"_s);
}

struct LineCase
{
    // Becomes part of the test's name, with spaces turned into underscores, because GoogleTest
    // accepts only letters, digits and underscores there. Tags must be unique within their table.
    const char *tag;
    std::optional<QString> amount;
    std::optional<QString> unit;
    QString name;
    double scale;
    UnitConversion conversion;
    QString shownAmount;
    QString shownUnit;
};

class LineText : public testing::TestWithParam<LineCase>
{
};

// Scaling has to come before conversion: 2 cups at 1.5 are 3 cups, about 709.8 ml, shown as 710.
// The unit's word is chosen last, since it depends on the amount shown.
TEST_P(LineText, ScalesThenConvertsThenNamesTheUnit)
{
    // The English catalogue fixes the unit words that the expected texts contain.
    const auto catalogue = lookupAppLocalizations(u"en");
    const LocalizedUnits units(*catalogue);
    const LineCase &c = GetParam();
    const IngredientLineText text = ingredientLineText(row(u"i"_s, c.name, c.amount, c.unit), c.scale, c.conversion, units);
    EXPECT_EQ(text.amount, c.shownAmount);
    EXPECT_EQ(text.unit, c.shownUnit);
    EXPECT_EQ(text.name, c.name);
}

// The unit follows the amount, not the stored spelling: "cup" with 2 is shown as "cups". One and a
// half and one half both take the singular. A line without an amount shows empty texts, whatever
// the scale.
INSTANTIATE_TEST_SUITE_P(Lines,
    LineText,
    testing::Values(LineCase { "scaled then converted", u"2"_s, u"cups"_s, u"milk"_s, 1.5, UnitConversion::ToMetric, u"710"_s, u"ml"_s },
        LineCase { "as written", u"2"_s, u"cup"_s, u"flour"_s, 1, UnitConversion::None, u"2"_s, u"cups"_s },
        LineCase { "one", u"1"_s, u"cup"_s, u"flour"_s, 1, UnitConversion::None, u"1"_s, u"cup"_s },
        LineCase { "mixed number counts as one", u"1 1/2"_s, u"cup"_s, u"flour"_s, 1, UnitConversion::None, u"1 1/2"_s, u"cup"_s },
        LineCase { "fraction character counts as one", u"½"_s, u"cup"_s, u"flour"_s, 1, UnitConversion::None, u"½"_s, u"cup"_s },
        LineCase { "no amount", std::nullopt, std::nullopt, u"salt"_s, 2, UnitConversion::ToMetric, u""_s, u""_s }),
    [](const auto &info) { return QString::fromLatin1(info.param.tag).replace(u' ', u'_').toStdString(); });

// A made-up word matches no food and gets the general dish picture instead of an empty text.
TEST(LineText, KnowsNoPictureForAnUnknownFood)
{
    const auto catalogue = lookupAppLocalizations(u"en");
    const LocalizedUnits units(*catalogue);
    EXPECT_EQ(ingredientLineText(row(u"i"_s, u"zqxv"_s), 1, UnitConversion::None, units).emoji, u"🥘"_s);
}

TEST(LineText, MarksOnlyTheUsersAllergensInTheirOrder)
{
    // Peanut butter counts for both nut groups, while the butter in its name does not count as
    // milk. The result lists tree nuts first although the chosen keys start with peanuts, so it
    // does not follow the argument's order.
    EXPECT_EQ(allergensOfLine(u"1 tbsp peanut butter", { u"peanuts"_s, u"milk"_s, u"tree_nuts"_s }), (QStringList { u"tree_nuts"_s, u"peanuts"_s }));
    // Almond milk holds no milk.
    EXPECT_EQ(allergensOfLine(u"almond milk", { u"tree_nuts"_s, u"milk"_s }), QStringList { u"tree_nuts"_s });
    // Tree nuts are present in the line but not chosen, so they are not reported.
    EXPECT_EQ(allergensOfLine(u"almond milk", { u"eggs"_s }), QStringList());
    EXPECT_EQ(allergensOfLine(u"almond milk", {}), QStringList());
}

struct StepCase
{
    const char *tag;
    std::optional<QString> servings;
    double scale;
    // Direction of the step: 1 for plus, -1 for minus.
    int delta;
    double next;
};

class CookBarStep : public testing::TestWithParam<StepCase>
{
};

// With a base, a step is one serving: 4 servings at scale 1 go down to 3, and 3 / 4 is 0.75.
// Without a base the scale itself moves by 0.5. Results are rounded to four decimals, so 4 / 3
// becomes 1.3333.
TEST_P(CookBarStep, MovesOneServingOrHalfAFactor)
{
    const StepCase &c = GetParam();
    EXPECT_DOUBLE_EQ(cookbar::step(c.scale, cookbar::base(c.servings), c.delta), c.next);
}

// The limits are 999 servings with a base (4 x 249.75 is 999) and 0.5 to 8 without one. Stepping
// down from 20 x 100 = 2000 servings lands on the limit at once: 999 / 20 is 49.95.
INSTANTIATE_TEST_SUITE_P(Steps,
    CookBarStep,
    testing::Values(StepCase { "down a serving", u"4 servings"_s, 1, -1, 0.75 },
        StepCase { "up a serving", u"4 servings"_s, 1, 1, 1.25 },
        StepCase { "base three", u"3"_s, 1, 1, 1.3333 },
        StepCase { "no base down", std::nullopt, 1, -1, 0.5 },
        StepCase { "no base floor", std::nullopt, 0.5, -1, 0.5 },
        StepCase { "no base up to the cap", std::nullopt, 7.5, 1, 8 },
        StepCase { "no base at the cap", std::nullopt, 8, 1, 8 },
        StepCase { "999 servings", u"4"_s, 249.75, 1, 249.75 },
        // A scale set beyond the bar's range is never pulled back by a step up.
        StepCase { "beyond eight", std::nullopt, 12, 1, 12 },
        StepCase { "beyond 999 servings", u"20"_s, 100, 1, 100 },
        // Nor raised by a step down.
        StepCase { "below the floor", std::nullopt, 0.25, -1, 0.25 },
        StepCase { "beyond 999 down", u"20"_s, 100, -1, 49.95 }),
    [](const auto &info) { return QString::fromLatin1(info.param.tag).replace(u' ', u'_').toStdString(); });

// With a base of 4, a scale of 0.25 is already one serving, so minus is off, while 0.5 is two
// servings and leaves room.
TEST(CookBar, EnablesMinusAboveOneServingOrHalfAFactor)
{
    EXPECT_FALSE(cookbar::canStepDown(0.25, 4.0));
    EXPECT_TRUE(cookbar::canStepDown(0.5, 4.0));
    EXPECT_FALSE(cookbar::canStepDown(0.5, std::nullopt));
    EXPECT_TRUE(cookbar::canStepDown(1, std::nullopt));
    // A range counts by its first number, and decimals are kept. Zero gives no base, because a
    // step divides by it.
    EXPECT_EQ(cookbar::base(u"2-3 people"_s), 2);
    EXPECT_EQ(cookbar::base(u"1.5 cups"_s), 1.5);
    EXPECT_EQ(cookbar::base(u"0"_s), std::nullopt);
    // The servings text is scaled in place, 4 x 0.75 = 3. Blank or null text has nothing to scale,
    // so the factor is shown instead.
    EXPECT_EQ(cookbar::label(u"4 servings"_s, 0.75), u"3 servings"_s);
    EXPECT_EQ(cookbar::label(u" "_s, 1), u"1×"_s);
    EXPECT_EQ(cookbar::label(QString(), 0.5), u"0.5×"_s);
}

struct WarningCase
{
    const char *tag;
    QStringList chosen;
    // Holds the allergens turned off for this recipe. They are left out of the warning, but others
    // that were chosen can still raise it.
    std::optional<QList<Allergen>> dismissed;
    bool closed;
    // Matters in the cases where the card is closed: the question is shown while this is true, and
    // nothing once it is false.
    bool questionOpen;
    AllergyWarning warning;
};

class Warning : public testing::TestWithParam<WarningCase>
{
};

TEST_P(Warning, ShowsTheCardTheQuestionOrNothing)
{
    const WarningCase &c = GetParam();
    // Butter and cheese sauce both stand for milk, egg yolks for eggs and flour for wheat. Milk
    // must still be named once, and ahead of eggs, even when eggs were chosen first.
    const QStringList names { u"butter"_s, u"egg yolks"_s, u"Cheese sauce"_s, u"flour"_s };
    EXPECT_EQ(
        allergyWarning({ .chosenKeys = c.chosen, .dismissed = c.dismissed, .ingredientNames = names, .closed = c.closed, .questionOpen = c.questionOpen }),
        c.warning);
}

// The question carries no allergens. When milk is turned off and wheat is newly chosen, the card
// names wheat alone, although the recipe still contains milk.
INSTANTIATE_TEST_SUITE_P(States,
    Warning,
    testing::Values(WarningCase { "nothing chosen", {}, std::nullopt, false, false, {} },
        WarningCase {
            "each once in first order", { u"eggs"_s, u"milk"_s }, std::nullopt, false, false, { AllergyWarningShown::Card, { u"milk"_s, u"eggs"_s } } },
        WarningCase { "no match", { u"peanuts"_s }, std::nullopt, false, false, {} },
        WarningCase { "closed with the question", { u"milk"_s }, std::nullopt, true, true, { AllergyWarningShown::Question, {} } },
        WarningCase { "closed and answered no", { u"milk"_s }, std::nullopt, true, false, {} },
        // An entry whose stored names this version does not know hides nothing.
        WarningCase { "an entry naming no allergen", { u"milk"_s }, QList<Allergen> {}, false, false, { AllergyWarningShown::Card, { u"milk"_s } } },
        WarningCase { "turned off", { u"milk"_s, u"eggs"_s }, QList<Allergen> { Allergen::Milk, Allergen::Eggs }, false, false, {} },
        WarningCase {
            "turned off, another chosen later but not in the recipe", { u"milk"_s, u"peanuts"_s }, QList<Allergen> { Allergen::Milk }, false, false, {} },
        // One chosen after the others were turned off, and in the recipe, is warned about.
        WarningCase { "turned off, a new one found",
            { u"milk"_s, u"wheat"_s },
            QList<Allergen> { Allergen::Milk },
            false,
            false,
            { AllergyWarningShown::Card, { u"wheat"_s } } }),
    [](const auto &info) { return QString::fromLatin1(info.param.tag).replace(u' ', u'_').replace(u',', u'_').toStdString(); });

// Eggplant is no egg, and neither almond milk nor cream of tartar is dairy. The second check shows
// that almond milk is still read, as tree nuts.
TEST(AllergyCard, NamesNoAllergenOfAFalseFriend)
{
    const QStringList names { u"eggplant"_s, u"almond milk"_s, u"cream of tartar"_s };
    EXPECT_EQ(allergyWarning({ .chosenKeys = { u"milk"_s, u"eggs"_s }, .ingredientNames = names }), AllergyWarning {});
    EXPECT_EQ(allergyWarning({ .chosenKeys = { u"milk"_s, u"tree_nuts"_s }, .ingredientNames = names }),
        (AllergyWarning { AllergyWarningShown::Card, { u"tree_nuts"_s } }));
}

} // namespace
} // namespace bw::recipeview
