/*
 * Checks the functions that turn a query into palette rows: score() rates one text, commands()
 * lists what can be offered, and results() ranks commands and recipes into the final list. The
 * ranking tests build on the score values, since a command adds its label score to a fraction of
 * its keyword scores. With a query, the last row offers a full recipe search; without one, recent
 * recipes and the whole command list appear. The expected orders rely on whole-number division.
 */
#include "app/ui/shell/palette/paletteitems.h"

#include "app/l10n/applocalizations.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace bw::palette {
namespace {

struct ScoreCase
{
    const char *name;
    QString text;
    QString query;
    int score;
};

class Score : public testing::TestWithParam<ScoreCase>
{
};

// The strongest kind of match decides: 100 for equal text, 70 for a prefix, 50 for the start of a
// later word, 30 for anywhere else and 0 for none.
TEST_P(Score, RanksHowTheTextAnswersTheQuery)
{
    EXPECT_EQ(score(GetParam().text, GetParam().query), GetParam().score) << GetParam().name;
}

// A hyphen and a no-break space separate words just as a space does. "y pan" starts in the middle
// of "My", so it counts as an inner match, 30, even though it runs into the next word.
INSTANTIATE_TEST_SUITE_P(Cases,
    Score,
    testing::Values(ScoreCase { "an empty query matches everything a little", u"Settings"_s, u""_s, 1 },
        ScoreCase { "equal apart from case", u"Settings"_s, u"settings"_s, 100 },
        ScoreCase { "a prefix", u"Settings"_s, u"set"_s, 70 },
        ScoreCase { "a word after a space", u"My Pantry"_s, u"pantry"_s, 50 },
        ScoreCase { "a word after a hyphen", u"Quick stir-fry"_s, u"fry"_s, 50 },
        ScoreCase { "a word after a run of separators", u"Soup - \u00a0Noodles"_s, u"noo"_s, 50 },
        ScoreCase { "inside a word", u"Sunset salad"_s, u"set"_s, 30 },
        ScoreCase { "a query spanning words is found but starts no word", u"My Pantry"_s, u"y pan"_s, 30 },
        ScoreCase { "absent", u"Settings"_s, u"zzz"_s, 0 }));

class PaletteResults : public testing::Test
{
protected:
    [[nodiscard]] QList<Item> resultsFor(const QString &text, const QList<PaletteRecipe> &recipes = {}, const QList<PaletteRecipe> &recent = {}) const
    {
        return results(text, commandList, recipes, recent, *english);
    }

    [[nodiscard]] static QStringList labelsOf(const QList<Item> &rows)
    {
        QStringList labels;
        for (const Item &row : rows) {
            labels.append(row.label);
        }
        return labels;
    }

    // Every command, as once every part is built.
    static bool offersEverything(const Action &)
    {
        return true;
    }

    // Must stay above commandList, whose initialiser dereferences it. Members are initialised in
    // the order of declaration.
    std::unique_ptr<AppLocalizations> english = lookupAppLocalizations(u"en");
    QList<Item> commandList = commands(*english, offersEverything);
};

// The palette offered joining by link, which opened a placeholder dialog, and screens that are not
// built, which opened a placeholder page.
TEST_F(PaletteResults, OffersOnlyCommandsThatLeadToSomethingBuilt)
{
    QStringList keys;
    for (const Item &row : commands(*english)) {
        keys.append(row.key);
    }
    // The order matters as well as the content: rows with equal totals keep it, and other tests
    // count positions in it. The nine "goto" rows come first, then fourteen actions, 23 in all.
    EXPECT_EQ(keys,
        (QStringList { u"goto:/"_s,
            u"goto:/recipes"_s,
            u"goto:/recipes/favorites"_s,
            u"goto:/cookbooks"_s,
            u"goto:/planner"_s,
            u"goto:/shopping"_s,
            u"goto:/community"_s,
            u"goto:/settings"_s,
            u"goto:/help"_s,
            u"action:newRecipe"_s,
            u"action:import"_s,
            u"action:scanBarcode"_s,
            u"action:isbn"_s,
            u"action:join"_s,
            u"action:pantryCooking"_s,
            u"action:pantry"_s,
            u"action:search"_s,
            u"action:theme"_s,
            u"action:appearance"_s,
            u"action:sidebar"_s,
            u"action:shortcuts"_s,
            u"action:transfer"_s,
            u"action:importGuides"_s }));
    // The location is judged by whether a route matches it. No recipe with the id r1 is set up
    // here.
    EXPECT_TRUE(leadsSomewhere({ .kind = ActionKind::Push, .location = u"/recipe/r1"_s }));
    EXPECT_FALSE(leadsSomewhere({ .kind = ActionKind::Push, .location = u"/no/such/route"_s }));
}

TEST_F(PaletteResults, WithNothingTypedListsEveryCommandFromHome)
{
    // Blanks around the query are dropped, so three spaces count as nothing typed and no search
    // row is added.
    const QList<Item> rows = resultsFor(u"   "_s);
    ASSERT_EQ(rows.size(), 23);
    EXPECT_EQ(rows.constFirst().label, u"Home"_s);
    EXPECT_EQ(rows.constFirst().section, Section::GoTo);
    EXPECT_EQ(rows.constFirst().shortcut, u"Ctrl+1"_s);
    EXPECT_EQ(rows.at(7).label, u"Settings"_s);
    EXPECT_EQ(rows.at(7).shortcut, u"Ctrl+,"_s);
    EXPECT_EQ(rows.at(8).label, u"Help"_s);
    // A command without a shortcut holds no value at all, as opposed to an empty string.
    EXPECT_EQ(rows.at(8).shortcut, std::nullopt);
    EXPECT_EQ(rows.at(9).label, u"New recipe"_s);
    EXPECT_EQ(rows.at(9).section, Section::Actions);
    EXPECT_EQ(rows.constLast().label, u"Read our import guides"_s);
}

TEST_F(PaletteResults, WithNothingTypedOffersTheFiveLatestRecipesFirst)
{
    QList<PaletteRecipe> recent;
    // Seven recipes are passed and the first five are kept in the given order, so the caller has
    // to pass the latest ones first. Home then follows at row 5.
    for (int index = 1; index <= 7; ++index) {
        recent.append({ u"r%1"_s.arg(index), u"Recipe %1"_s.arg(index) });
    }
    const QList<Item> rows = resultsFor(QString(), {}, recent);
    ASSERT_EQ(rows.size(), 5 + 23);
    EXPECT_EQ(rows.at(0).label, u"Recipe 1"_s);
    EXPECT_EQ(rows.at(4).label, u"Recipe 5"_s);
    EXPECT_EQ(rows.at(4).section, Section::Recent);
    EXPECT_EQ(rows.at(5).label, u"Home"_s);
}

// "Settings" starts with "set" and scores 70, while "Sunset salad" has it inside a word and scores
// 30, so the command group goes first.
TEST_F(PaletteResults, APrefixOfACommandComesBeforeARecipeContainingTheQuery)
{
    const QList<Item> rows = resultsFor(u"set"_s, { { u"s1"_s, u"Sunset salad"_s } });
    EXPECT_EQ(labelsOf(rows), (QStringList { u"Settings"_s, u"Sunset salad"_s, u"Search all recipes for “set”"_s }));
}

TEST_F(PaletteResults, RecipesComeFirstWhenTheBestCommandOnlyMatchesAWord)
{
    // My Pantry: 50 for its label's word and 70 / 3 for its keywords; What can I make?: its keywords only.
    const QList<Item> rows = resultsFor(u"pantry"_s, { { u"p1"_s, u"Pantry pasta"_s } });
    // My Pantry totals 50 + 23 = 73, more than the 70 of the recipe's prefix match, and still
    // comes second. The order of the two groups therefore does not follow from the commands'
    // totals.
    EXPECT_EQ(labelsOf(rows), (QStringList { u"Pantry pasta"_s, u"My Pantry"_s, u"What can I make?"_s, u"Search all recipes for “pantry”"_s }));
}

TEST_F(PaletteResults, EqualTotalsKeepTheListOrder)
{
    // Scan: 50 + 50 / 4 + 50 / 3 = 78, Cookbooks 70, then Join and What can I make? both 12 + 16 = 28.
    const QList<Item> rows = resultsFor(u"cook"_s);
    // Each division is rounded down before adding: 50 / 4 gives 12 and 50 / 3 gives 16. Scan
    // overtakes Cookbooks through its keywords, although its label alone scores just 50.
    EXPECT_EQ(labelsOf(rows),
        (QStringList { u"Scan a cookbook barcode"_s, u"Cookbooks"_s, u"Join with invite link"_s, u"What can I make?"_s, u"Search all recipes for “cook”"_s }));
}

TEST_F(PaletteResults, AQueryThatMatchesNothingOffersOnlyTheSearch)
{
    const QList<Item> rows = resultsFor(u"  Crème brûlée & co "_s, { { u"s1"_s, u"Sunset salad"_s } });
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.constFirst().section, Section::Search);
    // The label keeps the case the user typed; the location carries it percent-encoded.
    EXPECT_EQ(rows.constFirst().label, u"Search all recipes for “Crème brûlée & co”"_s);
    EXPECT_EQ(rows.constFirst().action.kind, ActionKind::GuardedGo);
    // Without the encoding the ampersand would end the q parameter and the rest of the text would
    // be lost. Accented letters are encoded as their UTF-8 bytes, so "è" becomes %C3%A8.
    EXPECT_EQ(rows.constFirst().action.location, u"/search?q=Cr%C3%A8me%20br%C3%BBl%C3%A9e%20%26%20co"_s);
}

TEST_F(PaletteResults, ListsOnlyTheEightBestRecipes)
{
    QList<PaletteRecipe> recipes;
    for (int index = 1; index <= 10; ++index) {
        // These ten match at the start of a later word and score 50 each, already more than the
        // limit of eight.
        recipes.append({ u"mid%1"_s.arg(index), u"Leftover zucchini %1"_s.arg(index) });
    }
    // The two best matches, 70 for the prefix and 100 for the equal title, come last in the input.
    // They can lead the list only if ranking happens before the cut to eight, which then leaves
    // room for six of the others.
    recipes.append({ u"prefix"_s, u"Zucchini fritters"_s });
    recipes.append({ u"exact"_s, u"zucchini"_s });
    const QList<Item> rows = resultsFor(u"zucchini"_s, recipes);
    ASSERT_EQ(rows.size(), 8 + 1);
    EXPECT_EQ(rows.at(0).key, u"recipe:exact"_s);
    EXPECT_EQ(rows.at(1).key, u"recipe:prefix"_s);
    EXPECT_EQ(rows.at(7).section, Section::Recipes);
    EXPECT_EQ(rows.at(8).section, Section::Search);
}

// The bracketed tag is left out of the label. In the id, a raw slash would add a path segment, a
// question mark would start a query and a hash a fragment, so they become %2F, %3F and %23.
TEST_F(PaletteResults, RecipeRowsShowTheTidiedTitleAndEncodeTheId)
{
    const QList<Item> rows = resultsFor(u"soup"_s, { { u"a/b?c#d"_s, u"[Winter] Soup"_s } });
    ASSERT_GE(rows.size(), 1);
    EXPECT_EQ(rows.constFirst().label, u"Soup"_s);
    EXPECT_EQ(rows.constFirst().action.kind, ActionKind::Push);
    EXPECT_EQ(rows.constFirst().action.location, u"/recipe/a%2Fb%3Fc%23d"_s);
}

TEST_F(PaletteResults, ShortcutsUseTheLanguagesModifierName)
{
    const auto german = lookupAppLocalizations(u"de");
    // Calls commands() directly because resultsFor() is tied to the English texts. Row 9 is New
    // recipe, the first action after the nine places to go.
    const QList<Item> rows = commands(*german, offersEverything);
    EXPECT_EQ(rows.constFirst().shortcut, u"Strg+1"_s);
    EXPECT_EQ(rows.at(9).shortcut, u"Strg+N"_s);
}

} // namespace
} // namespace bw::palette
