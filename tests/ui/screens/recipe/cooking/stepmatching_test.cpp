/*
 * Checks how cooking mode decides which ingredients a recipe step shows. Two tables pin the
 * smaller functions, which reduce a word to its stem and score one ingredient name against one
 * step text. The later tests run matchIngredients over JSON fixtures and the starter recipes. It
 * takes the rows, the steps and a step index and answers positions in the rows, so the tests keep
 * headings in the row list and look up names or ids by position.
 */
#include "app/data/defaultrecipedata.h"
#include "app/ui/screens/recipe/cooking/stepmatching.h"
#include "app/utils/json.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace bw::cooking {
namespace {

TEST(StepMatching, StemReducesEnglishPlurals)
{
    // The endings go by rule, not by dictionary: "ves" becomes "f", so leaves gives leaf and
    // olives gives olif, while olive stays as it is. "ies" becomes "y" in berries, but the short
    // pies loses just its s. Glass and gas keep their final s. Outer blanks and capitals go too,
    // as " Peaches " shows.
    const std::pair<QString, QString> cases[] = {
        { u"tomatoes"_s, u"tomato"_s },
        { u"potatoes"_s, u"potato"_s },
        { u"berries"_s, u"berry"_s },
        { u"olives"_s, u"olif"_s },
        { u"olive"_s, u"olive"_s },
        { u"boxes"_s, u"box"_s },
        { u"dishes"_s, u"dish"_s },
        { u"grapes"_s, u"grape"_s },
        { u"glass"_s, u"glass"_s },
        { u"pies"_s, u"pie"_s },
        { u"egg"_s, u"egg"_s },
        { u"leaves"_s, u"leaf"_s },
        { u" Peaches "_s, u"peach"_s },
        { u"gas"_s, u"gas"_s },
    };
    for (const auto &[word, expected] : cases) {
        EXPECT_EQ(stem(word), expected) << word.toStdString();
    }
}

TEST(StepMatching, ScoreCountsTheNamesStemsInTheStep)
{
    struct Case
    {
        const char *name;
        QString ingredient;
        QString step;
        int score;
    };
    // A stem found in the step adds 3, and a name standing whole in it gives a flat 10. "sugar
    // brown" against "brown sugar" has both stems but not the whole name, so it gets 6. Of three
    // stems, one hit is too few and gives 0, while two give 6. A name with no stems left, because
    // it holds stop words or blanks alone, gives 0.
    const Case cases[] = {
        { "stop words leave the stem alone", u"fresh basil, chopped"_s, u"Scatter the basil over the top."_s, 3 },
        { "a name of two words found whole", u"olive oil"_s, u"Drizzle with olive oil."_s, 10 },
        { "the whole name beats its words", u"brown sugar"_s, u"Add the brown sugar and stir"_s, 10 },
        { "two of two stems", u"sugar brown"_s, u"Add the brown sugar"_s, 6 },
        { "three stems, one found", u"smoked paprika powder"_s, u"Sprinkle with paprika."_s, 0 },
        { "three stems, two found", u"smoked paprika powder"_s, u"Add the paprika powder."_s, 6 },
        { "plural meets singular", u"tomato"_s, u"Chop the tomatoes."_s, 3 },
        { "not named", u"garlic"_s, u"Simmer the sauce."_s, 0 },
        { "only stop words", u"fresh, chopped"_s, u"Add the fresh chopped herbs."_s, 0 },
        { "empty name", u"  "_s, u"Anything."_s, 0 },
        { "split at slashes in the step", u"parsley"_s, u"Garnish with dill/parsley."_s, 3 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(scoreIngredientForStep(c.ingredient, c.step), c.score) << c.name;
    }
}

// Recipes under tests/fixtures/cooking: the rows (headings and ingredients with an id), the steps and
// for each step the ids it shows.
TEST(StepMatching, FixtureRecipesShowWhatEachStepUses)
{
    const QDir folder(QStringLiteral(BRINDLEWICK_COOKING_FIXTURES_DIR));
    const QStringList files = folder.entryList({ u"*.json"_s }, QDir::Files, QDir::Name);
    // An empty folder would let the loop below pass without checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile input(folder.filePath(file));
        ASSERT_TRUE(input.open(QIODevice::ReadOnly));
        // The view points into the temporary that readAll returns, which lives until this
        // statement ends and so outlasts the parse.
        const JsonParseResult parsed = parseJson(QByteArrayView(input.readAll()));
        ASSERT_TRUE(parsed.value) << parsed.error.toStdString();
        const Json &recipe = *parsed.value;
        QList<MatchRow> rows;
        QStringList ids;
        for (const Json &row : recipe.at("ingredients")) {
            if (const std::optional<QString> heading = stringAt(row, "heading")) {
                rows.append({ *heading, true });
                // A heading gets an empty id so that ids stays parallel to rows and one position
                // indexes both. A heading shown by mistake would turn up as an empty string and
                // fail the comparison.
                ids.append(QString());
            } else {
                rows.append({ stringAt(row, "name").value_or(QString()), false });
                ids.append(stringAt(row, "id").value_or(QString()));
            }
        }
        QStringList steps;
        for (const Json &step : recipe.at("steps")) {
            steps.append(toQString(step));
        }
        const Json &shown = recipe.at("shown");
        // The lookup by step index below relies on one list of ids per step.
        ASSERT_EQ(qsizetype(shown.size()), steps.size());
        for (qsizetype s = 0; s < steps.size(); ++s) {
            QStringList expected;
            for (const Json &id : shown.at(std::size_t(s))) {
                expected.append(toQString(id));
            }
            QStringList actual;
            for (qsizetype position : matchIngredients(rows, steps, s)) {
                actual.append(ids[position]);
            }
            // The lists are compared in order, so a fixture also fixes the order in which a step
            // shows its ingredients.
            EXPECT_EQ(actual, expected) << "step " << s + 1;
        }
    }
}

// The starter recipes are a new user's first look at cooking mode: no step's pills name an ingredient
// twice, even where a recipe uses one in two of its sections (garam masala in the butter chicken's
// marinade and in its sauce: each step shows the one of its own section).
TEST(StepMatching, StarterRecipesNameNoIngredientTwiceOnAStep)
{
    for (const DefaultRecipeData &recipe : defaultRecipes()) {
        SCOPED_TRACE(recipe.id.toStdString());
        QList<MatchRow> rows;
        for (const DefaultIngredient &ingredient : recipe.ingredients) {
            rows.append({ ingredient.name, ingredient.isHeading });
        }
        for (qsizetype s = 0; s < recipe.steps.size(); ++s) {
            QStringList names;
            for (qsizetype position : matchIngredients(rows, recipe.steps, s)) {
                // Lower case makes "Salt" and "salt" count as the same name.
                const QString name = rows[position].name.toLower();
                EXPECT_FALSE(names.contains(name)) << "step " << s + 1 << " shows " << name.toStdString() << " twice";
                names.append(name);
            }
        }
    }
}

// Cooking mode is where a starter recipe is cooked from: every ingredient line shows on at least one
// step, so that none is left off the stove (the rice and toppings "to serve", a sauce's reduction).
TEST(StepMatching, StarterRecipesShowEveryIngredientOnSomeStep)
{
    for (const DefaultRecipeData &recipe : defaultRecipes()) {
        SCOPED_TRACE(recipe.id.toStdString());
        QList<MatchRow> rows;
        for (const DefaultIngredient &ingredient : recipe.ingredients) {
            rows.append({ ingredient.name, ingredient.isHeading });
        }
        // Positions from the steps pile up here, repeats included, since one ingredient may show
        // on several steps.
        QList<qsizetype> shown;
        for (qsizetype s = 0; s < recipe.steps.size(); ++s) {
            shown.append(matchIngredients(rows, recipe.steps, s));
        }
        for (qsizetype position = 0; position < rows.size(); ++position) {
            if (!rows[position].heading) {
                EXPECT_TRUE(shown.contains(position)) << "no step shows " << rows[position].name.toStdString();
            }
        }
    }
}

// The butter chicken's first step makes the marinade: its pills are the marinade's lines, the yogurt
// and the chicken among them, which the step names too loosely to score.
TEST(StepMatching, TheButterChickensFirstStepShowsItsMarinade)
{
    const QList<DefaultRecipeData> &recipes = defaultRecipes();
    const auto recipe = std::find_if(recipes.cbegin(), recipes.cend(), [](const DefaultRecipeData &r) { return r.id == u"default_butter_chicken"; });
    // The iterator is dereferenced below, so the test has to stop here when the recipe is absent.
    ASSERT_NE(recipe, recipes.cend());
    QList<MatchRow> rows;
    QStringList marinade;
    bool inMarinade = false;
    for (const DefaultIngredient &ingredient : recipe->ingredients) {
        rows.append({ ingredient.name, ingredient.isHeading });
        if (ingredient.isHeading) {
            // Any other heading switches this off again, so the expected list ends where the next
            // section starts.
            inMarinade = ingredient.name == u"Marinade";
        } else if (inMarinade) {
            marinade.append(ingredient.name);
        }
    }
    QStringList shown;
    for (qsizetype position : matchIngredients(rows, recipe->steps, 0)) {
        shown.append(rows[position].name);
    }
    EXPECT_EQ(shown, marinade);
}

TEST(StepMatching, NothingIsShownWithoutIngredientsOrSteps)
{
    // A heading is never shown as an ingredient, even when the step names it.
    EXPECT_TRUE(matchIngredients({ { u"Sauce"_s, true } }, { u"Simmer the sauce"_s }, 0).isEmpty());
    // Index 0 lies outside an empty step list, and the answer is an empty list.
    EXPECT_TRUE(matchIngredients({ { u"salt"_s, false } }, {}, 0).isEmpty());
}

TEST(StepMatching, HeaderSectionsNameEachHeadingOnceInOrder)
{
    // The second Dough heading adds no second entry, and the name keeps its first place, ahead of
    // Filling.
    const QList<MatchRow> rows = { { u"Dough"_s, true }, { u"flour"_s, false }, { u"Filling"_s, true }, { u"Dough"_s, true } };
    EXPECT_EQ(headerSections(rows), (QStringList { u"Dough"_s, u"Filling"_s }));
}

} // namespace
} // namespace bw::cooking
