/*
 * Turns what a barcode lookup found into one recipe for the import preview. Control starts in
 * productRecipe, which gathers a name, a description, a servings text and nutrition from separate
 * helpers. Names are compared in the reduced form that plain gives, but the recipe keeps the
 * original spelling. Nutrition depends on the serving text: when a weight can be read from it, the
 * values per 100 g are scaled to it, otherwise they stay at 100 g. The functions share no changing
 * state; an absent value travels as an empty optional until productRecipe picks a fallback.
 */
#include "barcodeproduct.h"

#include "app/l10n/applocalizations.h"
#include "app/models/nutritiondata.h"
#include "app/services/import/engine/text/importtext.h"
#include "app/utils/ecmaregexp.h"
#include "app/utils/json.h"
#include "app/utils/text/textutils.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace bw {

namespace barcode {

// A list such as "Acme, Foo" gives "Acme". When the text before the first comma is blank the
// result is nothing; later brands are not tried.
std::optional<QString> brandOf(const ProductInfo &product)
{
    const QString brands = product.brand.value_or(QString());
    const QString first = fileimport::trimmed(QStringView(brands).first(brands.contains(u',') ? brands.indexOf(u',') : brands.size()));
    if (first.isEmpty()) {
        return std::nullopt;
    }
    return first;
}

// Apostrophes vanish rather than become spaces, so "Ben's" stays the one word "bens", while "M&M"
// becomes "m m". Runs of spaces are not collapsed; the final trim lets productName take the text
// before the first space as the first word.
QString plain(const QString &text)
{
    static const EcmaRegExp apostrophes(u"['’]"_s);
    static const EcmaRegExp notWord(u"[^\\p{L}\\p{N}\\s]"_s, EcmaFlag::Unicode);
    QString folded = apostrophes.replaceAll(foldAccents(text), QString());
    folded = notWord.replaceAll(folded, u" "_s);
    return fileimport::trimmed(folded);
}

std::optional<QString> productName(const ProductInfo &product)
{
    const QString name = fileimport::trimmed(product.name.value_or(QString()));
    const std::optional<QString> brand = brandOf(product);
    if (name.isEmpty()) {
        return brand;
    }
    if (!brand) {
        return name;
    }
    const QString plainName = plain(name);
    const QString plainBrand = plain(*brand);
    // A brand made of signs alone reduces to an empty string, which every string contains, so the
    // name is returned as it is.
    if (plainName.contains(plainBrand)) {
        return name;
    }
    // Brand "Acme Dairy" and name "Acme Milk" share their first word, so the name stays "Acme
    // Milk" instead of becoming "Acme Dairy Acme Milk".
    const QString brandWord = plainBrand.section(u' ', 0, 0);
    if (!brandWord.isEmpty() && brandWord == plainName.section(u' ', 0, 0)) {
        return name;
    }
    return *brand + u' ' + name;
}

// Bracketed parts are tried before the whole text, because the weight often follows a household
// measure: "2 biscuits (30 g)" gives 30 and "1 cup (0.25 l)" gives 250.
std::optional<double> servingWeight(const std::optional<QString> &servingSize)
{
    const QString text = servingSize.value_or(QString());
    if (text.size() > 100) {
        return std::nullopt;
    }
    static const EcmaRegExp bracketed(u"\\(([^()]*)\\)"_s);
    // The lookbehind keeps a match from starting in the middle of a longer number, and the
    // lookahead keeps a unit from matching the first letters of a longer word.
    static const EcmaRegExp weight(u"(?<![\\d.,])(\\d{1,6}(?:[.,]\\d{1,3})?)\\s*(kg|mg|grammes?|grams?|gr|g|ml|мл|cl|dl|l|г|л)(?![\\p{L}\\p{N}])"_s,
        EcmaFlag::IgnoreCase | EcmaFlag::Unicode);
    static const EcmaRegExp thousands(u"^\\d{1,3},\\d{3}$"_s);
    QStringList candidates;
    for (const QRegularExpressionMatch &match : bracketed.matchAll(text)) {
        candidates.append(match.captured(1));
    }
    candidates.append(text);
    for (const QString &candidate : std::as_const(candidates)) {
        const QRegularExpressionMatch match = weight.match(candidate);
        if (!match.hasMatch()) {
            continue;
        }
        QString number = match.captured(1);
        if (thousands.test(number)) {
            number.remove(u',');
        } else if (const qsizetype comma = number.indexOf(u','); comma >= 0) {
            number[comma] = u'.';
        }
        bool ok = false;
        const double value = number.toDouble(&ok);
        // A zero weight ends the search with nothing, so productNutrition falls back to 100 g
        // rather than scaling every nutrient to zero.
        if (!ok || !(value > 0)) {
            return std::nullopt;
        }
        const QString unit = match.captured(2).toLower();
        double factor = 1;
        if (unit == u"kg"_s || unit == u"l"_s || unit == u"л"_s) {
            factor = 1000;
        } else if (unit == u"dl"_s) {
            factor = 100;
        } else if (unit == u"cl"_s) {
            factor = 10;
        } else if (unit == u"mg"_s) {
            factor = 0.001;
        }
        return value * factor;
    }
    return std::nullopt;
}

std::optional<ProductNutrition> productNutrition(const ProductInfo &product)
{
    if (!product.nutritionPer100g) {
        return std::nullopt;
    }
    const std::optional<double> weight = servingWeight(product.servingSize);
    // The label and the scale must change together: without a readable weight both stand for 100
    // g, even if the serving text says something like "2 biscuits".
    const QString label = weight ? fileimport::trimmed(product.servingSize.value_or(QString())) : u"100 g"_s;
    static const std::pair<NutritionPer100g::Field, NutritionData::Nutrient> fields[] = {
        { &NutritionPer100g::calories, NutritionData::Calories },
        { &NutritionPer100g::protein, NutritionData::Protein },
        { &NutritionPer100g::carbs, NutritionData::Carbohydrates },
        { &NutritionPer100g::fat, NutritionData::Fat },
        { &NutritionPer100g::fiber, NutritionData::Fiber },
        { &NutritionPer100g::sugar, NutritionData::Sugar },
        { &NutritionPer100g::sodium, NutritionData::Sodium },
        { &NutritionPer100g::saturatedFat, NutritionData::SaturatedFat },
    };
    NutritionData data;
    bool any = false;
    for (const auto &[field, nutrient] : fields) {
        // With 12.5 per 100 g and a 30 g serving, the product 375 is rounded and then divided by
        // 100, giving 3.75. Absent and non-finite values are left unset instead of being stored as
        // zero.
        const std::optional<double> per100 = (*product.nutritionPer100g).*field;
        if (!per100 || !std::isfinite(*per100)) {
            continue;
        }
        // The value per 100 g times the serving's grams, kept to two decimals.
        data.setValue(nutrient, std::round(*per100 * weight.value_or(100)) / 100);
        any = true;
    }
    if (!any) {
        return std::nullopt;
    }
    data.servingSize = label;
    data.calculatedServings = 1;
    return ProductNutrition { toJsonText(data.toJson()), u"1 ("_s + label + u')' };
}

ImportedRecipe productRecipe(const ProductInfo &product, const AppLocalizations &texts)
{
    const std::optional<ProductNutrition> nutrition = productNutrition(product);
    const std::optional<QString> brand = brandOf(product);
    ImportedRecipeDetails details;
    if (brand) {
        details.description = texts.scanProductFrom(*brand);
    }
    details.imageUrl = product.imageUrl;
    if (nutrition) {
        details.servings = nutrition->servings;
        // Without nutrition the serving text is still shown, but bare, without the "1 (…)" form
        // that productNutrition builds.
        details.nutritionJson = nutrition->json;
    } else if (const QString serving = fileimport::trimmed(product.servingSize.value_or(QString())); !serving.isEmpty()) {
        details.servings = serving;
    }
    return ImportedRecipe(productName(product).value_or(texts.unknownProduct()), product.ingredients.value_or(QStringList()), {}, std::move(details));
}

} // namespace barcode

} // namespace bw
