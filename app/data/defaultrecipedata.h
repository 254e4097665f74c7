#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

// The thirteen starter recipes a new user may add to the library, and that a backup recognises by id.
namespace bw {

// One ingredient line of a starter recipe. Written together as "amount unit name", the line reads back
// through parseIngredient() into the same amount, unit and name.
struct DefaultIngredient
{
    QString name;
    // As formatAmount() writes it: "1 ½", "⅓", "12"; a line that the onboarding book shows keeps the
    // book's writing ("1.5", "1/4"), so that the added recipe reads as the page did.
    std::optional<QString> amount;
    // One of the ingredient grammar's unit words in the form it reads back: "cup", "tbsp", "cloves".
    std::optional<QString> unit;
    // A heading ("Sauce") names the group of lines below it and has neither amount nor unit.
    bool isHeading = false;
};

// The estimated nutrition of a whole starter recipe (not of one serving): energy in kcal; protein,
// fats, carbohydrates, fiber, sugar and water in grams; selenium, vitamins A, D, K and B12 and folate in
// micrograms; every other nutrient in milligrams.
struct DefaultNutritionData
{
    double calories = 0;
    double protein = 0;
    double fat = 0;
    double carbohydrates = 0;
    double fiber = 0;
    double sugar = 0;
    double saturatedFat = 0;
    double transFat = 0;
    double monounsaturatedFat = 0;
    double polyunsaturatedFat = 0;
    double cholesterol = 0;
    double sodium = 0;
    double potassium = 0;
    double calcium = 0;
    double iron = 0;
    double magnesium = 0;
    double phosphorus = 0;
    double zinc = 0;
    double copper = 0;
    double manganese = 0;
    double selenium = 0;
    double vitaminA = 0;
    double vitaminC = 0;
    double vitaminD = 0;
    double vitaminE = 0;
    double vitaminK = 0;
    double vitaminB1 = 0;
    double vitaminB2 = 0;
    double vitaminB3 = 0;
    double vitaminB5 = 0;
    double vitaminB6 = 0;
    double vitaminB12 = 0;
    double folate = 0;
    double choline = 0;
    double water = 0;
    // The number of servings the totals are shared among.
    int calculatedServings = 0;
};

// The nutrition keys from calories to water, in the order a recipe's nutrition record writes them, each
// with the field that holds its value.
struct DefaultNutrient
{
    QStringView key;
    double DefaultNutritionData::*value;
};

inline constexpr std::array<DefaultNutrient, 35> defaultNutrients = { {
    { u"calories", &DefaultNutritionData::calories },
    { u"protein", &DefaultNutritionData::protein },
    { u"fat", &DefaultNutritionData::fat },
    { u"carbohydrates", &DefaultNutritionData::carbohydrates },
    { u"fiber", &DefaultNutritionData::fiber },
    { u"sugar", &DefaultNutritionData::sugar },
    { u"saturatedFat", &DefaultNutritionData::saturatedFat },
    { u"transFat", &DefaultNutritionData::transFat },
    { u"monounsaturatedFat", &DefaultNutritionData::monounsaturatedFat },
    { u"polyunsaturatedFat", &DefaultNutritionData::polyunsaturatedFat },
    { u"cholesterol", &DefaultNutritionData::cholesterol },
    { u"sodium", &DefaultNutritionData::sodium },
    { u"potassium", &DefaultNutritionData::potassium },
    { u"calcium", &DefaultNutritionData::calcium },
    { u"iron", &DefaultNutritionData::iron },
    { u"magnesium", &DefaultNutritionData::magnesium },
    { u"phosphorus", &DefaultNutritionData::phosphorus },
    { u"zinc", &DefaultNutritionData::zinc },
    { u"copper", &DefaultNutritionData::copper },
    { u"manganese", &DefaultNutritionData::manganese },
    { u"selenium", &DefaultNutritionData::selenium },
    { u"vitaminA", &DefaultNutritionData::vitaminA },
    { u"vitaminC", &DefaultNutritionData::vitaminC },
    { u"vitaminD", &DefaultNutritionData::vitaminD },
    { u"vitaminE", &DefaultNutritionData::vitaminE },
    { u"vitaminK", &DefaultNutritionData::vitaminK },
    { u"vitaminB1", &DefaultNutritionData::vitaminB1 },
    { u"vitaminB2", &DefaultNutritionData::vitaminB2 },
    { u"vitaminB3", &DefaultNutritionData::vitaminB3 },
    { u"vitaminB5", &DefaultNutritionData::vitaminB5 },
    { u"vitaminB6", &DefaultNutritionData::vitaminB6 },
    { u"vitaminB12", &DefaultNutritionData::vitaminB12 },
    { u"folate", &DefaultNutritionData::folate },
    { u"choline", &DefaultNutritionData::choline },
    { u"water", &DefaultNutritionData::water },
} };

struct DefaultRecipeData
{
    // "default_" and a name, such as "default_korean_beef_bowls".
    QString id;
    QString title;
    QString description;
    // Free text such as "4" or "3-4".
    QString servings;
    int prepMinutes = 0;
    int cookMinutes = 0;
    // Category and course as a cook would name them ("Seafood", "Main"), not as built-in ids.
    QString category;
    QString course;
    QString notes;
    QList<DefaultIngredient> ingredients;
    QStringList steps;
    DefaultNutritionData nutrition;
};

// The starter recipes in the order they are offered. The white pizza is made with half of the pizza
// dough (its line 1) and all of the white pizza sauce (line 4); the lomo saltado is served with a quarter
// of the béarnaise sauce (line 17), lines counted from 0 with headings included.
[[nodiscard]] const QList<DefaultRecipeData> &defaultRecipes();

} // namespace bw
