/*
 * Keeps the fixed table of nutrients and answers lookups, labels and amount texts from it. A label
 * is found in two steps: the key selects a row, then the row's enum value selects the catalogue
 * text, with English or the key itself as fallback. The table is constant and lives as long as the
 * program, so the span and row pointers handed out stay valid and are not owned by the caller.
 * Amount formatting stands apart and uses no table data.
 */
#include "app/ui/widgets/nutrition/nutrientcatalogue.h"

#include "app/l10n/applocalizations.h"
#include "app/utils/numbertext.h"

#include <array>
#include <cmath>

namespace bw::nutrition {
namespace {

using N = NutritionData;

// The rows and localizedNutrientCategory share these constants, so a group renamed here still
// matches its translation.
constexpr QStringView macros = u"Macronutrients";
constexpr QStringView minerals = u"Minerals";
constexpr QStringView vitamins = u"Vitamins";

// Row order is display order, and an indented row belongs to the nearest unindented one above it,
// so moving a row can change its parent. A nullopt daily value means there is no reference amount,
// which differs from zero. The array size must follow the number of rows: too small fails to
// compile, too large leaves blank rows with an empty key that count as Calories.
const std::array<NutrientInfo, 34> rows { {
    { u"calories", u"Calories", u"kcal", 2000, macros, false, N::Calories },
    { u"fat", u"Total Fat", u"g", 78, macros, false, N::Fat },
    { u"saturatedFat", u"Saturated Fat", u"g", 20, macros, true, N::SaturatedFat },
    { u"transFat", u"Trans Fat", u"g", std::nullopt, macros, true, N::TransFat },
    { u"monounsaturatedFat", u"Monounsaturated Fat", u"g", std::nullopt, macros, true, N::MonounsaturatedFat },
    { u"polyunsaturatedFat", u"Polyunsaturated Fat", u"g", std::nullopt, macros, true, N::PolyunsaturatedFat },
    { u"carbohydrates", u"Carbohydrates", u"g", 275, macros, false, N::Carbohydrates },
    { u"fiber", u"Dietary Fiber", u"g", 28, macros, true, N::Fiber },
    { u"sugar", u"Sugars", u"g", 50, macros, true, N::Sugar },
    { u"protein", u"Protein", u"g", 50, macros, false, N::Protein },
    { u"cholesterol", u"Cholesterol", u"mg", 300, macros, false, N::Cholesterol },
    { u"sodium", u"Sodium", u"mg", 2300, macros, false, N::Sodium },
    { u"potassium", u"Potassium", u"mg", 4700, minerals, false, N::Potassium },
    { u"calcium", u"Calcium", u"mg", 1300, minerals, false, N::Calcium },
    { u"iron", u"Iron", u"mg", 18, minerals, false, N::Iron },
    { u"magnesium", u"Magnesium", u"mg", 420, minerals, false, N::Magnesium },
    { u"phosphorus", u"Phosphorus", u"mg", 1250, minerals, false, N::Phosphorus },
    { u"zinc", u"Zinc", u"mg", 11, minerals, false, N::Zinc },
    { u"copper", u"Copper", u"mg", 0.9, minerals, false, N::Copper },
    { u"manganese", u"Manganese", u"mg", 2.3, minerals, false, N::Manganese },
    { u"selenium", u"Selenium", u"mcg", 55, minerals, false, N::Selenium },
    { u"vitaminA", u"Vitamin A", u"mcg", 900, vitamins, false, N::VitaminA },
    { u"vitaminC", u"Vitamin C", u"mg", 90, vitamins, false, N::VitaminC },
    { u"vitaminD", u"Vitamin D", u"mcg", 20, vitamins, false, N::VitaminD },
    { u"vitaminE", u"Vitamin E", u"mg", 15, vitamins, false, N::VitaminE },
    { u"vitaminK", u"Vitamin K", u"mcg", 120, vitamins, false, N::VitaminK },
    { u"vitaminB1", u"Thiamin (B1)", u"mg", 1.2, vitamins, false, N::VitaminB1 },
    { u"vitaminB2", u"Riboflavin (B2)", u"mg", 1.3, vitamins, false, N::VitaminB2 },
    { u"vitaminB3", u"Niacin (B3)", u"mg", 16, vitamins, false, N::VitaminB3 },
    { u"vitaminB5", u"Pantothenic Acid (B5)", u"mg", 5, vitamins, false, N::VitaminB5 },
    { u"vitaminB6", u"Vitamin B6", u"mg", 1.7, vitamins, false, N::VitaminB6 },
    { u"vitaminB12", u"Vitamin B12", u"mcg", 2.4, vitamins, false, N::VitaminB12 },
    { u"folate", u"Folate", u"mcg", 400, vitamins, false, N::Folate },
    { u"choline", u"Choline", u"mg", 550, vitamins, false, N::Choline },
} };

} // namespace

std::span<const NutrientInfo> nutrientCatalogue()
{
    return rows;
}

// Scans the table in order and compares case-sensitively. The result is null for an unknown key,
// so callers must check it before use.
const NutrientInfo *getNutrientInfo(QStringView key)
{
    for (const NutrientInfo &row : rows) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

QString localizedNutrientLabel(QStringView key, const AppLocalizations &l)
{
    const NutrientInfo *row = getNutrientInfo(key);
    // An unknown key has no English label either, so its own text is shown rather than nothing.
    if (!row) {
        return key.toString();
    }
    // The switch has no default, which lets a compiler warn when a new enum value is left without
    // a label.
    switch (row->nutrient) {
    case N::Calories:
        return l.nutrientCalories();
    case N::Fat:
        return l.nutrientTotalFat();
    case N::SaturatedFat:
        return l.nutrientSaturatedFat();
    case N::TransFat:
        return l.nutrientTransFat();
    case N::MonounsaturatedFat:
        return l.nutrientMonounsaturatedFat();
    case N::PolyunsaturatedFat:
        return l.nutrientPolyunsaturatedFat();
    case N::Carbohydrates:
        return l.nutrientCarbohydrates();
    case N::Fiber:
        return l.nutrientFiber();
    case N::Sugar:
        return l.nutrientSugars();
    case N::Protein:
        return l.nutrientProtein();
    case N::Cholesterol:
        return l.nutrientCholesterol();
    case N::Sodium:
        return l.nutrientSodium();
    case N::Potassium:
        return l.nutrientPotassium();
    case N::Calcium:
        return l.nutrientCalcium();
    case N::Iron:
        return l.nutrientIron();
    case N::Magnesium:
        return l.nutrientMagnesium();
    case N::Phosphorus:
        return l.nutrientPhosphorus();
    case N::Zinc:
        return l.nutrientZinc();
    case N::Copper:
        return l.nutrientCopper();
    case N::Manganese:
        return l.nutrientManganese();
    case N::Selenium:
        return l.nutrientSelenium();
    case N::VitaminA:
        return l.nutrientVitaminA();
    case N::VitaminC:
        return l.nutrientVitaminC();
    case N::VitaminD:
        return l.nutrientVitaminD();
    case N::VitaminE:
        return l.nutrientVitaminE();
    case N::VitaminK:
        return l.nutrientVitaminK();
    case N::VitaminB1:
        return l.nutrientThiaminB1();
    case N::VitaminB2:
        return l.nutrientRiboflavinB2();
    case N::VitaminB3:
        return l.nutrientNiacinB3();
    case N::VitaminB5:
        return l.nutrientPantothenicAcidB5();
    case N::VitaminB6:
        return l.nutrientVitaminB6();
    case N::VitaminB12:
        return l.nutrientVitaminB12();
    case N::Folate:
        return l.nutrientFolate();
    case N::Choline:
        return l.nutrientCholine();
    // No row carries Water, so this case only completes the switch; it would fall through to the
    // English label below.
    case N::Water:
        break;
    }
    return row->label.toString();
}

QString localizedNutrientCategory(QStringView category, const AppLocalizations &l)
{
    // Compares the text, not the pointer, so a category string from elsewhere matches as long as
    // its spelling and case are the same.
    if (category == macros) {
        return l.nutrientCategoryMacronutrients();
    }
    if (category == minerals) {
        return l.nutrientCategoryMinerals();
    }
    if (category == vitamins) {
        return l.nutrientCategoryVitamins();
    }
    return category.toString();
}

QString formatNutrientAmount(double amount)
{
    QString text;
    // std::abs applies the same limit to negative amounts, so -2.5 keeps its decimal too.
    if (std::abs(amount) < 10 && amount != std::trunc(amount)) {
        text = numbertext::toFixed(amount, 1);
        // A fraction can still round to a whole number at one decimal: 2.04 gives "2.0" and 9.96
        // gives "10.0", which are cut to "2" and "10". Likewise -0.04 gives "-0.0", cut to the
        // "-0" that the last line turns into "0".
        if (text.endsWith(u".0")) {
            text.chop(2);
        }
    } else {
        text = numbertext::toFixed(amount, 0);
    }
    // A tiny negative amount rounds to zero, which has no sign.
    return text == u"-0" ? QStringLiteral("0") : text;
}

} // namespace bw::nutrition
