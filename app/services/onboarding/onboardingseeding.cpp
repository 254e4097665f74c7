/*
 * Turns the words, nutrition and positions of a starter recipe into the values its library rows
 * hold. Both word lookups go through one template over constant tables, and the nutrition record
 * is built from a table of nutrients. No state is kept, so the same starter gives the same ids and
 * the same record on each run, and the fixed row ids in starterLinks rely on that.
 */
#include "app/services/onboarding/onboardingseeding.h"

#include "app/utils/json.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace bw::onboarding {

namespace {

// The word must be stored in lower case, because mapWord lowers only the text it is given.
struct WordMapping
{
    QStringView word;
    QStringView id;
};

// Cooks' words for the built-in categories, lower-cased.
constexpr WordMapping categoryWords[] = {
    { u"pasta", u"pasta" },
    { u"rice", u"rice" },
    { u"soup", u"soup" },
    { u"salad", u"salad" },
    { u"sandwich", u"sandwich" },
    { u"fish", u"fish" },
    { u"seafood", u"fish" },
    { u"chicken", u"chicken-steak-meat" },
    { u"steak", u"chicken-steak-meat" },
    { u"meat", u"chicken-steak-meat" },
    { u"beef", u"chicken-steak-meat" },
    { u"taco", u"burrito-taco" },
    { u"tacos", u"burrito-taco" },
    { u"burrito", u"burrito-taco" },
    { u"bread", u"bread" },
    { u"casserole", u"casserole" },
    { u"dessert", u"dessert" },
    { u"vegetable", u"vegetable" },
    { u"sauce", u"sauce" },
    { u"condiment", u"sauce" },
    { u"dressing", u"sauce" },
};

// Cooks' words for the built-in courses, lower-cased.
constexpr WordMapping courseWords[] = {
    { u"main", u"main" },
    { u"main dish", u"main" },
    { u"entree", u"main" },
    { u"entrée", u"main" },
    { u"appetizer", u"appetizer" },
    { u"breakfast", u"breakfast" },
    { u"brunch", u"brunch" },
    { u"dessert", u"dessert" },
    { u"sauce", u"sauce" },
    { u"side", u"side" },
    { u"side dish", u"side" },
    { u"snack", u"snack" },
    { u"beverage", u"beverage" },
};

// Compares the whole text, without trimming or plural rules: "Tacos" is found because it has an
// entry of its own, while "Soups" gives nothing.
template<std::size_t N>
std::optional<QString> mapWord(const WordMapping (&mappings)[N], const QString &word)
{
    const QString lowered = word.toLower();
    const auto found = std::find_if(std::begin(mappings), std::end(mappings), [&](const WordMapping &mapping) { return mapping.word == lowered; });
    if (found == std::end(mappings)) {
        return std::nullopt;
    }
    return found->id.toString();
}

} // namespace

std::optional<QString> mapCategory(const QString &category)
{
    return mapWord(categoryWords, category);
}

std::optional<QString> mapCourse(const QString &course)
{
    return mapWord(courseWords, course);
}

QString starterNutritionJson(const DefaultRecipeData &starter)
{
    // Headings carry no food, so six lines with one heading count as 5, for both the matched and
    // the total number.
    const auto lines = std::count_if(starter.ingredients.cbegin(), starter.ingredients.cend(), [](const DefaultIngredient &line) { return !line.isHeading; });
    Json nutrition = Json::object();
    for (const DefaultNutrient &nutrient : defaultNutrients) {
        // Held as a real, so the writer keeps the decimal point of a whole number.
        nutrition[nutrient.key.toString().toStdString()] = double(starter.nutrition.*nutrient.value);
    }
    nutrition["calculatedServings"] = starter.nutrition.calculatedServings;
    nutrition["isEstimated"] = true;
    nutrition["servingSize"] = "1 serving";
    nutrition["matchedIngredients"] = qint64(lines);
    nutrition["totalIngredients"] = qint64(lines);
    return toJsonText(nutrition);
}

QString ingredientRowId(const QString &recipeId, qsizetype position)
{
    // The position counts headings too. Position 1 of "default_white_pizza" gives
    // "default_white_pizza_ing_1", the text starterLinks spells out, so a change of this format
    // must be made there as well.
    return recipeId + u"_ing_"_s + QString::number(position);
}

QString stepRowId(const QString &recipeId, qsizetype position)
{
    return recipeId + u"_step_"_s + QString::number(position);
}

} // namespace bw::onboarding
